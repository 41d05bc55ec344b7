#!/usr/bin/env bash
# cs48210 update CONF_DIR --ip ADDRESS: with a copy of cs48210 in a program
# folder of its own beside a stand-in updater; the device is 127.0.0.1.
# Images, job, updater run in the working folder, the images kept after an
# update that ended well, exit codes. (A device that does not answer:
# update_silent_device.sh.)
source "$(dirname "$0")/update_test_support.bash"
kept="$dir/plant/last_update"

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
[[ ! -e "$kept" ]] || fail "failed update: images kept"

# An update of the configuration that ends well keeps the images it was
# handed, with the address as typed and the time, as the update dialog does.
echo 0 >"$dir/prog/status"
"$cli" update "$dir/plant" --ip 127.0.0.001 --option 2 >"$dir/stdout" 2>"$dir/stderr"
rc=$?
[[ $rc == 0 ]] || fail "successful update: exit $rc: $(cat "$dir/stderr")"
[[ ! -s "$dir/stderr" ]] || fail "successful update: $(cat "$dir/stderr")"
cmp -s "$dir/plant/bin/bank1.bin" "$kept/bank1.bin" || fail "successful update: bank 1 not kept"
cmp -s "$dir/plant/bin/bank2.bin" "$kept/bank2.bin" || fail "successful update: bank 2 not kept"
record="$(cat "$kept/Last_Update.xml" 2>/dev/null)"
[[ "$record" =~ ^'<Last_Update><IP_Address_Dev>127.0.0.001</IP_Address_Dev><Time>'[0-9]{4}-[0-9]{2}-[0-9]{2}' '[0-9]{2}:[0-9]{2}'</Time></Last_Update>'$ ]] ||
  fail "successful update: record $record"

# Neither a failed update nor one of the firmware alone replaces what was kept.
cp -r "$kept" "$dir/kept-before"
sed -i 's/<IEC61850_Server_IP4>10</<IEC61850_Server_IP4>11</' "$dir/plant/ParGen.xml"
for run in "7 2" "0 1"; do
  read -r status option <<<"$run"
  echo "$status" >"$dir/prog/status"
  "$cli" update "$dir/plant" --ip 127.0.0.1 --option "$option" >/dev/null 2>"$dir/stderr"
  rc=$?
  [[ $rc == "$status" ]] || fail "status $status, option $option: exit $rc: $(cat "$dir/stderr")"
  diff -r "$dir/kept-before" "$kept" >/dev/null || fail "status $status, option $option: kept images replaced"
done

# Images that cannot be kept are warned about; the update stands.
echo 0 >"$dir/prog/status"
rm -rf "$kept"
echo "not a folder" >"$kept"
"$cli" update "$dir/plant" --ip 127.0.0.1 --option 2 >/dev/null 2>"$dir/stderr"
rc=$?
[[ $rc == 0 ]] || fail "images not kept: exit $rc"
grep -q "^cs48210: The update succeeded, but its images could not be kept for the next comparison: .*last_update" \
  "$dir/stderr" || fail "images not kept: $(cat "$dir/stderr")"
rm -f "$kept" "$dir/prog/status"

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

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "update: all passed"
