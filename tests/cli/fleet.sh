#!/usr/bin/env bash
# cs48210 fleet: over a folder of configurations each one's exit code is the
# single command's, in the order of their names, whatever the number of
# jobs; a broken configuration stops none; JSON Lines are one object a
# line; planted conflicts give the fleet findings; the inventory is written
# once and never replaced.
source "$(dirname "$0")/cli_test_support.bash"

conf() {   # conf NAME IEC_ADDRESS MODBUS_ADDRESS SLAVE_ADDRESS
  mkdir -p "$dir/P/$1"
  local xml="<Par_Gen>" i=1 octet
  for octet in ${2//./ }; do xml+="<IEC61850_Server_IP$i>$octet</IEC61850_Server_IP$i>"; i=$((i + 1)); done
  i=1
  for octet in ${3//./ }; do xml+="<Modbus_TCP_Master_IP$i>$octet</Modbus_TCP_Master_IP$i>"; i=$((i + 1)); done
  printf '%s<NTP_Poll_Time>60</NTP_Poll_Time></Par_Gen>' "$xml" >"$dir/P/$1/ParGen.xml"
  printf '<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read><row Enable="Y" IP_Address="%s" Port="502" Slave_ID="1" Type="Holding Register" Address="0" NPoint="2" PollTime="100" OnChange="N" MaxError="0" Position="20" Bit="" Mnemonic="Flow"/></Modbus_Read><Modbus_Write></Modbus_Write></PROFINET_Master_to_Modbus_TCP_Master>' \
    "$4" >"$dir/P/$1/ModbusTCPM_SetAccess.xml"
  printf '<IEC61850_Variables><row Enable="Y" Name="Flow" Type="Float" Length="4" Position="20" StartBit="0" Conversion="None" MultiplicationFactor="None"/></IEC61850_Variables>' \
    >"$dir/P/$1/IEC61850_Variables.xml"
}

conf north 10.0.0.1 10.1.0.1 10.2.0.1
conf south 10.0.0.1 10.1.0.2 10.2.0.1   # north's IEC 61850 address, and north's slave
conf east 10.0.0.3 10.1.0.3 10.2.0.3
mkdir -p "$dir/P/broken"
printf '<Par_Gen><NTP_Poll_Time>1</NTP</Par_Gen>' >"$dir/P/broken/ParGen.xml"
"$cli" compile "$dir/P/east" || fail "compile east"

# Each configuration's exit code in the JSON Lines is the single command's.
for command in check map tls inspect; do
  for jobs in 1 3; do
    out="$("$cli" fleet "$command" "$dir/P" --jobs "$jobs" --format json 2>/dev/null)"
    names="$(sed -n 's/^{"configuration": "\([a-z]*\)".*/\1/p' <<<"$out" | tr '\n' ' ')"
    [[ "$names" == "broken east north south " ]] || fail "$command --jobs $jobs: order '$names'"
    for name in broken east north south; do
      "$cli" "$command" "$dir/P/$name" >/dev/null 2>&1
      single=$?
      grep -q "^{\"configuration\": \"$name\", \"exit\": $single, \"result\": " <<<"$out" \
        || fail "$command --jobs $jobs: $name should exit $single like the single command"
    done
    bad="$(grep -vc '^{.*}$' <<<"$out")"
    [[ "$bad" == 0 ]] || fail "$command: $bad lines are no JSON object"
    tail -n 1 <<<"$out" | grep -q '^{"summary": {"configurations": 4, ' || fail "$command: summary last"
  done
done

# Text: the single check's lines are what the batch counts; findings; the exit is the worst.
out="$("$cli" fleet check "$dir/P" 2>"$dir/stderr")"
rc=$?
[[ $rc == 2 ]] || fail "check: exit $rc, want 2 (broken is not readable)"
grep -qx 'north: passed (0 of 4 lines at fault)' <<<"$out" || fail "check: north line in: $out"
grep -qx 'warning: the IEC 61850 address 10.0.0.1 is used by north, south' <<<"$out" || fail "check: address conflict"
grep -q '^note: slave 10.2.0.1 port 502 ID 1 is polled by north, south: 20.0 requests per second over 2 connections' \
  <<<"$out" || fail "check: shared slave"
grep -qx 'warning: north has no images in bin: it was never compiled' <<<"$out" || fail "check: bin missing"
grep -q 'east has no images' <<<"$out" && fail "check: east was compiled"
grep -qx 'broken: not readable (1 of 4 lines at fault)' <<<"$out" || fail "check: broken line"
"$cli" fleet check "$dir/P/north" "$dir/P/east" --format json --slave-connections 1 >"$dir/two" 2>/dev/null
[[ $? == 1 ]] || fail "two configurations: exit 1 for north's missing images"
grep -q '"finding": "bin_not_current"' "$dir/two" || fail "two: bin finding"
"$cli" fleet check "$dir/P/east" >/dev/null 2>&1 || fail "east alone passes"

# Usage errors and folders that hold nothing.
for args in "fleet" "fleet frobnicate $dir/P" "fleet check" "fleet check $dir/P --jobs 0" "fleet check $dir/P --format xml"; do
  $cli $args >/dev/null 2>&1
  [[ $? == 2 ]] || fail "usage: '$args' should exit 2"
done
mkdir -p "$dir/empty"
"$cli" fleet check "$dir/empty" >/dev/null 2>"$dir/stderr"
[[ $? == 2 ]] || fail "empty folder: exit 2"
grep -q "^cs48210: no configuration found in " "$dir/stderr" || fail "empty folder: message"

# The inventory: addresses from the parameters, or from the last update; never replaces a file.
out="$("$cli" fleet inventory "$dir/P" 2>/dev/null)"
[[ "$(head -n 1 <<<"$out")" == $'configuration,address,option,wave,note\r' ]] || fail "inventory header: $out"
grep -q $'^north,10.0.0.1,0,,IEC 61850 address of the parameters: review\r$' <<<"$out" || fail "inventory row: $out"
"$cli" fleet inventory "$dir/P" --out "$dir/inventory.csv" 2>/dev/null || fail "inventory --out"
echo kept >"$dir/inventory.csv"
"$cli" fleet inventory "$dir/P" --out "$dir/inventory.csv" 2>/dev/null
[[ $? == 2 && "$(cat "$dir/inventory.csv")" == kept ]] || fail "inventory replaced a file"

exit $failures
