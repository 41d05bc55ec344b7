#!/usr/bin/env bash
# cs48210 compile CONF_DIR [--out DIR]: the images written where asked, with
# their lengths and a few known bytes; a configuration without ParGen.xml
# compiles with a warning; a refused compilation writes nothing; usage errors.
source "$(dirname "$0")/cli_test_support.bash"

# bytes FILE OFFSET COUNT: the bytes as lower-case hex pairs separated by blanks
bytes() {
  od -An -tx1 -v -j "$2" -N "$3" "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}

size() { stat -c %s "$1"; }

mkdir -p "$dir/plant"
printf '<Par_Gen><IEC61850_Server_IP1>192</IEC61850_Server_IP1><IEC61850_Server_IP2>168</IEC61850_Server_IP2><IEC61850_Server_IP3>0</IEC61850_Server_IP3><IEC61850_Server_IP4>10</IEC61850_Server_IP4><IEC61850_Server_EN_GAT>1</IEC61850_Server_EN_GAT><NTP_Server_URL>ntp</NTP_Server_URL></Par_Gen><!--SW_VERSION = 1.003-->' \
  >"$dir/plant/ParGen.xml"
printf '<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read><row Enable="Y" IP_Address="192.168.0.20" Port="502" Slave_ID="1" Type="Holding Register" Address="0" NPoint="10" PollTime="1000" MaxError="3" Position="0" Bit="0" Swap="N" SwapWord="N" Index_Topic="-1" Mnemonic=""/></Modbus_Read><Modbus_Write/></PROFINET_Master_to_Modbus_TCP_Master><!--SW_VERSION = 1.003-->' \
  >"$dir/plant/ModbusTCPM_SetAccess.xml"

"$cli" compile "$dir/plant" 2>"$dir/stderr"
rc=$?
[[ $rc == 0 ]] || fail "compile: exit $rc: $(cat "$dir/stderr")"
[[ ! -s "$dir/stderr" ]] || fail "compile: unexpected stderr: $(cat "$dir/stderr")"
[[ -f "$dir/plant/bin/bank1.bin" && "$(size "$dir/plant/bin/bank1.bin")" == 2048 ]] || fail "bank1.bin missing or not 2048 bytes"
[[ -f "$dir/plant/bin/bank2.bin" && "$(size "$dir/plant/bin/bank2.bin")" == 33847 ]] || fail "bank2.bin missing or not 33847 bytes"
[[ "$(bytes "$dir/plant/bin/bank1.bin" 388 12)" == "c0 a8 00 0a ff ff ff 00 c0 a8 00 01" ]] \
  || fail "IEC 61850 side: $(bytes "$dir/plant/bin/bank1.bin" 388 12)"
[[ "$(bytes "$dir/plant/bin/bank1.bin" 72 4)" == "01 00 00 00" ]] || fail "rule count"
[[ "$(bytes "$dir/plant/bin/bank2.bin" 0 4)" == "6e 74 70 00" ]] || fail "NTP name"
[[ "$(bytes "$dir/plant/bin/bank2.bin" 1024 32)" == "00 00 00 00 e8 03 00 00 01 03 00 00 0a 00 f6 01 14 00 a8 c0 00 00 00 00 03 00 00 00 00 00 14 00" ]] \
  || fail "rule record: $(bytes "$dir/plant/bin/bank2.bin" 1024 32)"

"$cli" compile "$dir/plant" --out "$dir/images/deep" 2>/dev/null || fail "--out: exit $?"
cmp -s "$dir/plant/bin/bank1.bin" "$dir/images/deep/bank1.bin" || fail "--out: bank1.bin differs"
cmp -s "$dir/plant/bin/bank2.bin" "$dir/images/deep/bank2.bin" || fail "--out: bank2.bin differs"

mkdir -p "$dir/new"
"$cli" compile "$dir/new" 2>"$dir/stderr"
rc=$?
[[ $rc == 0 ]] || fail "no ParGen.xml: exit $rc"
grep -q "warning" "$dir/stderr" || fail "no ParGen.xml: no warning on stderr"
[[ "$(bytes "$dir/new/bin/bank1.bin" 40 4)" == "c0 a8 02 cd" ]] || fail "no ParGen.xml: initial Modbus side"

mkdir -p "$dir/bad"
printf '<Par_Gen/>' >"$dir/bad/ParGen.xml"
printf '<T><Modbus_Read><row IP_Address="192.168.1" Slave_ID="1" Type="Coil Status" NPoint="1" Address="0" PollTime="1" MaxError="0"/></Modbus_Read></T>' \
  >"$dir/bad/ModbusTCPM_SetAccess.xml"
"$cli" compile "$dir/bad" >"$dir/stdout" 2>"$dir/stderr"
rc=$?
[[ $rc == 1 ]] || fail "refused: exit $rc"
grep -q 'row 1 of Modbus_Read, attribute "IP_Address"' "$dir/stderr" || fail "refused: message '$(cat "$dir/stderr")'"
[[ ! -e "$dir/bad/bin" ]] || fail "refused: something was written"

# A file the dialogs cannot read (here a row lacking an attribute) still
# compiles as today, to the same images, with the warning check gives for it.
cp -r "$dir/plant" "$dir/unreadable"
rm -r "$dir/unreadable/bin"
sed -i 's/ Mnemonic=""//' "$dir/unreadable/ModbusTCPM_SetAccess.xml"
"$cli" compile "$dir/plant" --out "$dir/readable_bin" 2>/dev/null || fail "compile the readable twin"
"$cli" compile "$dir/unreadable" 2>"$dir/stderr"
rc=$?
[[ $rc == 0 ]] || fail "not readable: exit $rc"
while read -r line; do
  [[ $line == *"not readable"* ]] || continue
  grep -qxF "cs48210: warning: $line" "$dir/stderr" || fail "not readable: no warning '$line' in: $(cat "$dir/stderr")"
done < <("$cli" check "$dir/unreadable")
[[ $(grep -c 'not readable' "$dir/stderr") == 1 ]] || fail "not readable: warnings: $(cat "$dir/stderr")"
cmp -s "$dir/unreadable/bin/bank2.bin" "$dir/readable_bin/bank2.bin" || fail "not readable: the images changed"

for args in "" "--out" "$dir/plant --out" "$dir/plant --bogus" "$dir/nowhere" "$dir/plant $dir/new"; do
  # shellcheck disable=SC2086
  "$cli" compile $args >/dev/null 2>&1
  rc=$?
  [[ $rc == 2 ]] || fail "usage '$args': exit $rc"
done

exit $((failures > 0))
