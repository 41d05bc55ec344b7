# What the tests of cs48210 update share: a copy of cs48210 in a program
# folder of its own ("$dir/prog") beside a stand-in updater, and a
# configuration "$dir/plant" with its communication parameters. The stand-in
# updater keeps the job it was handed, its working folder and its number of
# arguments beside itself, and exits with the status written in
# "$dir/prog/status" (7 without it).
# Sourced, not run: its name does not end in .sh, so it is no test itself.
source "$(dirname "${BASH_SOURCE[0]}")/cli_test_support.bash"
cli_built="$cli"

mkdir -p "$dir/prog" "$dir/work" "$dir/plant"
cp "$cli_built" "$dir/prog/cs48210"
cli="$dir/prog/cs48210"
cat >"$dir/prog/Ethernet_Update" <<'UPDATER'
#!/bin/sh
here="$(dirname "$0")"
cp "$here/Ethernet_Update.xml" "$here/job-seen.xml"
pwd >"$here/cwd.txt"
echo "$#" >"$here/argc.txt"
exit "$(cat "$here/status" 2>/dev/null || echo 7)"
UPDATER
chmod 755 "$dir/prog/Ethernet_Update"
printf '<Par_Gen><IEC61850_Server_IP1>192</IEC61850_Server_IP1><IEC61850_Server_IP2>168</IEC61850_Server_IP2><IEC61850_Server_IP3>0</IEC61850_Server_IP3><IEC61850_Server_IP4>10</IEC61850_Server_IP4></Par_Gen><!--SW_VERSION = 1.003-->' \
  >"$dir/plant/ParGen.xml"
