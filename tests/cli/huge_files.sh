#!/usr/bin/env bash
# Files far larger than their format can hold are refused by their size,
# before they are read: inspect and diff over bank files, diff over a
# configuration's XML file, import-table over a CSV file, each with exit 2
# and a message naming the file and its size. The files are sparse (they
# take no room on the disk) and the commands run with their memory bounded,
# so that reading one whole would fail instead of filling the machine.
source "$(dirname "$0")/cli_test_support.bash"

run() { out="$(ulimit -v 2000000; timeout 60 "$cli" "$@" 2>"$dir/stderr")"; rc=$?; err="$(cat "$dir/stderr")"; }
expect_refused() {   # expect_refused WHAT FILE SIZE
  [[ $rc == 2 ]] || fail "$1: exit $rc: $err"
  grep -qF "$2" <<<"$err" || fail "$1: the file is not named: $err"
  grep -qF "the file is $3 bytes long, more than the" <<<"$err" || fail "$1: no size in: $err"
}

mkdir -p "$dir/conf"
printf '<T><Modbus_Read><row Enable="Y" IP_Address="192.168.0.20" Port="502" Slave_ID="1" Type="Holding Register" Address="0" NPoint="2" PollTime="1000" MaxError="3" Position="0" Bit="0" Mnemonic="Flow"/></Modbus_Read><Modbus_Write/></T><!--SW_VERSION = 1.003-->' \
  >"$dir/conf/ModbusTCPM_SetAccess.xml"
"$cli" compile "$dir/conf" 2>/dev/null || fail "compile"
cp -r "$dir/conf/bin" "$dir/huge_bank2"
truncate -s 8G "$dir/huge_bank2/bank2.bin"
cp -r "$dir/conf/bin" "$dir/huge_bank1"
truncate -s 1G "$dir/huge_bank1/bank1.bin"

run inspect "$dir/huge_bank2"
expect_refused "inspect, 8 GiB bank2.bin" "huge_bank2/bank2.bin" 8589934592
run inspect "$dir/huge_bank1" --format json
expect_refused "inspect, 1 GiB bank1.bin" "huge_bank1/bank1.bin" 1073741824
run diff "$dir/conf" "$dir/huge_bank2"
expect_refused "diff, 8 GiB bank2.bin" "huge_bank2/bank2.bin" 8589934592

cp -r "$dir/conf" "$dir/huge_xml"
rm -r "$dir/huge_xml/bin"
truncate -s 8G "$dir/huge_xml/IEC61850_Variables.xml"
run diff "$dir/conf" "$dir/huge_xml"
expect_refused "diff, 8 GiB XML file" "IEC61850_Variables.xml" 8589934592

truncate -s 8G "$dir/huge.csv"
cp "$dir/conf/ModbusTCPM_SetAccess.xml" "$dir/before.xml"
run import-table "$dir/conf" modbus "$dir/huge.csv"
expect_refused "import-table, 8 GiB CSV" "huge.csv" 8589934592
cmp -s "$dir/conf/ModbusTCPM_SetAccess.xml" "$dir/before.xml" || fail "import-table: the table changed"

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "all huge file cases passed"
