#!/usr/bin/env bash
# cs48210 inspect and diff: the fields of written images by name, as text and
# JSON; diff between configuration and bank folders with diff(1)'s exit
# codes; images that do not decode and folders that hold nothing are errors.
source "$(dirname "$0")/cli_test_support.bash"

mkdir -p "$dir/a" "$dir/empty"
printf '<Par_Gen><IEC61850_Server_IP1>192</IEC61850_Server_IP1><IEC61850_Server_IP2>168</IEC61850_Server_IP2><IEC61850_Server_IP3>0</IEC61850_Server_IP3><IEC61850_Server_IP4>10</IEC61850_Server_IP4><IEC61850_Server_Password>secret</IEC61850_Server_Password></Par_Gen><!--SW_VERSION = 1.003-->' \
  >"$dir/a/ParGen.xml"
printf '<T><Modbus_Read><row Enable="Y" IP_Address="192.168.0.20" Port="502" Slave_ID="1" Type="Holding Register" Address="0" NPoint="10" PollTime="1000" MaxError="3" Position="0" Bit="0" Mnemonic="Flow"/></Modbus_Read><Modbus_Write/></T><!--SW_VERSION = 1.003-->' \
  >"$dir/a/ModbusTCPM_SetAccess.xml"
cp -r "$dir/a" "$dir/b"
sed -i 's/PollTime="1000"/PollTime="500"/' "$dir/b/ModbusTCPM_SetAccess.xml"
"$cli" compile "$dir/a" 2>/dev/null || fail "compile a"

"$cli" inspect "$dir/a" >"$dir/out" 2>"$dir/err"
rc=$?
[[ $rc == 0 ]] || fail "inspect: exit $rc: $(cat "$dir/err")"
grep -qx '  IEC 61850 address: 192.168.0.10' "$dir/out" || fail "inspect: no dotted IEC 61850 address"
grep -qx '  PollTime: 1000' "$dir/out" || fail "inspect: no PollTime"
grep -qx '  Function_Code: 3 (read holding registers)' "$dir/out" || fail "inspect: function code not named"
grep -qx '  Password: set, 6 bytes' "$dir/out" || fail "inspect: password not summarised"
grep -q 'secret' "$dir/out" && fail "inspect shows the password"
[[ "$(tail -n 1 "$dir/out")" == summary:* ]] || fail "inspect: summary not last"

"$cli" inspect "$dir/a/bin" --format json >"$dir/json" || fail "inspect json: exit $?"
grep -q '"IEC61850_Server_IP": "192.168.0.10"' "$dir/json" || fail "inspect json: address"
[[ "$(head -c 1 "$dir/json")" == "{" && "$(tail -n 1 "$dir/json")" == "]}" ]] || fail "inspect json: not one object"

"$cli" diff "$dir/a" "$dir/a/bin" >"$dir/out"
rc=$?
[[ $rc == 0 ]] || fail "diff of a configuration and its images: exit $rc: $(cat "$dir/out")"

"$cli" diff "$dir/a/bin" "$dir/b" >"$dir/out"
rc=$?
[[ $rc == 1 ]] || fail "diff of different configurations: exit $rc"
[[ "$(head -n 1 "$dir/out")" == "read rule 1 (Flow): PollTime 1000 -> 500" ]] || fail "diff line: $(head -n 1 "$dir/out")"
"$cli" diff "$dir/a" "$dir/b" --format json | grep -q '"from": "1000", "to": "500"' || fail "diff json"

cp -r "$dir/a/bin" "$dir/broken"
printf 'x' >>"$dir/broken/bank1.bin"
"$cli" inspect "$dir/broken" >/dev/null 2>"$dir/err"
rc=$?
[[ $rc == 2 ]] || fail "inspect of a broken image: exit $rc"
grep -q 'bank1.bin, offset 2048 (Par_Block)' "$dir/err" || fail "inspect error: $(cat "$dir/err")"
"$cli" diff "$dir/a" "$dir/broken" >/dev/null 2>&1
[[ $? == 2 ]] || fail "diff with a broken image: not exit 2"
"$cli" diff "$dir/a" "$dir/empty" >/dev/null 2>"$dir/err"
[[ $? == 2 ]] || fail "diff with an empty folder: not exit 2"
grep -q 'holds neither' "$dir/err" || fail "empty folder message: $(cat "$dir/err")"
"$cli" diff "$dir/a" >/dev/null 2>&1
[[ $? == 2 ]] || fail "diff with one folder: not a usage error"
"$cli" inspect "$dir/a" --format xml >/dev/null 2>&1
[[ $? == 2 ]] || fail "inspect --format xml: not a usage error"

[[ $failures == 0 ]] || exit 1
echo "inspect and diff: all checks passed"
