#!/usr/bin/env bash
# cs48210 update CONF_DIR --ip ADDRESS: with a copy of cs48210 in a program
# folder of its own beside a stand-in updater; the device is 127.0.0.1 (and,
# as root, 127.0.0.1 of a private network namespace that ignores echo
# requests). Images, job, updater run in the working folder, exit codes.
source "$(dirname "$0")/cli_test_support.bash"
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
exit 7
UPDATER
chmod 755 "$dir/prog/Ethernet_Update"
printf '<Par_Gen><IEC61850_Server_IP1>192</IEC61850_Server_IP1><IEC61850_Server_IP2>168</IEC61850_Server_IP2><IEC61850_Server_IP3>0</IEC61850_Server_IP3><IEC61850_Server_IP4>10</IEC61850_Server_IP4></Par_Gen><!--SW_VERSION = 1.003-->' \
  >"$dir/plant/ParGen.xml"

# A device that answers: images, job, updater; the command exits with the updater's status.
(cd "$dir/work" && "$cli" update ../plant --ip 127.0.0.001 --option 2 --no-read-back >"$dir/stdout" 2>"$dir/stderr")
rc=$?
[[ $rc == 7 ]] || fail "answering device: exit $rc: $(cat "$dir/stderr")"
[[ -f "$dir/plant/bin/bank1.bin" && -f "$dir/plant/bin/bank2.bin" ]] || fail "images not written"
cmp -s "$dir/prog/Ethernet_Update.xml" "$dir/prog/job-seen.xml" || fail "job not complete before the updater started"
job="$(cat "$dir/prog/Ethernet_Update.xml" 2>/dev/null)"
[[ "$job" == *"<IP_Address_Dev>127.0.0.001</IP_Address_Dev>"* ]] || fail "address as typed: $job"
[[ "$job" == *"<Ope_FileName>$dir/plant/bin/bank1.bin</Ope_FileName>"* ]] || fail "bank 1 path: $job"
[[ "$job" == *"<Ope_FileName>$dir/plant/bin/bank2.bin</Ope_FileName>"* ]] || fail "bank 2 path: $job"
[[ "$job" != *"Dod48210.sim"* ]] || fail "option 2 writes no firmware"
[[ "$(grep -o '<Ope_Read_Back>0</Ope_Read_Back>' <<<"$job" | wc -l)" == 2 ]] || fail "read-back off: $job"
[[ "$(cat "$dir/prog/cwd.txt" 2>/dev/null)" == "$dir/work" ]] || fail "updater not run in the working folder"
[[ "$(cat "$dir/prog/argc.txt" 2>/dev/null)" == 0 ]] || fail "updater given arguments"
[[ "$(grep -c 'reply, 1024 bytes' "$dir/stdout")" == 2 ]] || fail "progress: $(cat "$dir/stdout")"

# Option 1 with read-back: one firmware operation from the program folder's MASTER.
"$cli" update "$dir/plant" --ip 127.0.0.1 --option 1 >/dev/null 2>&1
job="$(cat "$dir/prog/Ethernet_Update.xml")"
[[ "$job" == *"<Ope_FileName>$dir/prog/MASTER/Dod48210.sim</Ope_FileName>"* ]] || fail "firmware path: $job"
[[ "$job" != *"bank1.bin"* && "$job" == *"<Ope_Read_Back>1</Ope_Read_Back>"* ]] || fail "option 1: $job"

# An address that is not one: exit 4, nothing written or run.
rm -f "$dir/prog/Ethernet_Update.xml" "$dir/prog/job-seen.xml"
"$cli" update "$dir/plant" --ip 192.168..50 >/dev/null 2>"$dir/stderr"
rc=$?
[[ $rc == 4 ]] || fail "bad address: exit $rc"
grep -q "Error!!! Check the Ip Address" "$dir/stderr" || fail "bad address: $(cat "$dir/stderr")"
[[ ! -e "$dir/prog/Ethernet_Update.xml" && ! -e "$dir/prog/job-seen.xml" ]] || fail "bad address: job written"

# No ParGen.xml: refused before compiling when the configuration is to be written ...
mkdir -p "$dir/new"
"$cli" update "$dir/new" --ip 127.0.0.1 >/dev/null 2>"$dir/stderr"
rc=$?
[[ $rc == 1 ]] || fail "no ParGen.xml: exit $rc"
grep -q "ParGen.xml is missing" "$dir/stderr" || fail "no ParGen.xml: $(cat "$dir/stderr")"
[[ ! -e "$dir/new/bin/bank1.bin" ]] || fail "no ParGen.xml: images written"
# ... but the firmware alone may still be written.
"$cli" update "$dir/new" --ip 127.0.0.1 --option 1 >/dev/null 2>"$dir/stderr"
rc=$?
[[ $rc == 7 ]] || fail "no ParGen.xml, firmware only: exit $rc: $(cat "$dir/stderr")"
[[ "$(cat "$dir/prog/Ethernet_Update.xml")" == *"Dod48210.sim"* ]] || fail "no ParGen.xml, firmware only: no firmware job"

# A missing updater is reported with its name and reason.
mv "$dir/prog/Ethernet_Update" "$dir/prog/away"
"$cli" update "$dir/plant" --ip 127.0.0.1 >/dev/null 2>"$dir/stderr"
rc=$?
[[ $rc == 1 ]] || fail "missing updater: exit $rc"
grep -q "$dir/prog/Ethernet_Update: No such file or directory" "$dir/stderr" || fail "missing updater: $(cat "$dir/stderr")"
mv "$dir/prog/away" "$dir/prog/Ethernet_Update"

# Usage errors.
for args in "$dir/plant" "$dir/plant --ip 127.0.0.1 --option 3" "--ip 127.0.0.1" "$dir/nowhere --ip 127.0.0.1"; do
  # shellcheck disable=SC2086
  "$cli" update $args >/dev/null 2>&1
  rc=$?
  [[ $rc == 2 ]] || fail "usage '$args': exit $rc"
done

# A device that does not answer: about 5 s of requests, then exit 3.
if [[ "$(id -u)" == 0 ]] && unshare -n true 2>/dev/null; then
  start=$(date +%s%N)
  unshare -n sh -c 'ip link set lo up && echo 1 >/proc/sys/net/ipv4/icmp_echo_ignore_all && exec "$0" update "$1" --ip 127.0.0.1' \
    "$cli" "$dir/plant" >"$dir/stdout" 2>"$dir/stderr"
  rc=$?
  ms=$((($(date +%s%N) - start) / 1000000))
  [[ $rc == 3 ]] || fail "silent device: exit $rc: $(cat "$dir/stderr")"
  grep -q "Device Not Found!" "$dir/stderr" || fail "silent device: $(cat "$dir/stderr")"
  ((ms >= 5000 && ms < 6500)) || fail "silent device: gave up after $ms ms"
else
  echo "SKIP silent device: needs root to make a private network namespace"
fi

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "update: all passed"
