#!/usr/bin/env bash
# cs48210 export-table / import-table: the exit codes (0 done, 1 check fault,
# 2 usage or unreadable input), the file left untouched on any refusal (also
# of characters an XML file cannot hold), the round trip through a CSV file,
# the formula guard, a page the file holds no rows of kept, other programs'
# files left alone, and a new backup copy before replacing an unreadable file.
source "$(dirname "$0")/cli_test_support.bash"
run() { out="$("$cli" "$@" 2>"$dir/err")"; rc=$?; err="$(cat "$dir/err")"; }
expect_rc() { [[ $rc == "$1" ]] || fail "$2: exit $rc (want $1): $err"; }

conf="$dir/conf"
mkdir -p "$conf"
bom=$'\xEF\xBB\xBF'

# usage errors
for args in "" "export-table" "export-table $conf" "export-table $conf tables" "export-table $dir/none variables" \
            "import-table $conf variables" "export-table $conf variables a b"; do
  run $args
  expect_rc 2 "usage '$args'"
done

# a missing table exports its header only
run export-table "$conf" certificates
expect_rc 0 "empty export"
[[ "$out" == "${bom}Enable,Certificate,Mnemonic"$'\r' ]] || fail "empty export: $out"

# import, then export gives the file back
printf 'Name;Type;Length;Position;Conversion;MultiplicationFactor\r\nPressure_7;Float;4;10;None;'"'"'0,001\r\n' >"$dir/vars.csv"
run import-table "$conf" variables "$dir/vars.csv"
expect_rc 0 "import"
grep -q 'Name="Pressure_7".*MultiplicationFactor="0,001"' "$conf/IEC61850_Variables.xml" || fail "import wrote: $(cat "$conf/IEC61850_Variables.xml")"
run export-table "$conf" variables "$dir/out.csv"
expect_rc 0 "export to a file"
run import-table "$conf" variables "$dir/out.csv"
expect_rc 0 "import of the export"
cp "$conf/IEC61850_Variables.xml" "$dir/before.xml"

# refusals leave the file untouched
printf 'Name,Position\r\nA,"1\r\n' >"$dir/broken.csv"
run import-table "$conf" variables "$dir/broken.csv"
expect_rc 2 "unreadable CSV"
[[ "$err" == "cs48210: $dir/broken.csv: Line 2, column 2: a quoted field is not closed" ]] || fail "unreadable CSV: $err"
run import-table "$conf" variables "$dir/missing.csv"
expect_rc 2 "missing CSV"
printf 'Name,Length,Position,Conversion\r\nA,4,1438,None\r\n' >"$dir/fault.csv"
run import-table "$conf" variables "$dir/fault.csv"
expect_rc 1 "check fault"
[[ "$err" == "cs48210: $dir/fault.csv: Line 2, column 3: Error row 1!! Position must be between 0 and 1437" ]] || fail "check fault: $err"
cmp -s "$dir/before.xml" "$conf/IEC61850_Variables.xml" || fail "a refused import changed the file"

# characters an XML file cannot hold are refused by line and column, in every table
esc=$'\x1b'
refused() {   # TABLE CSV-FILE EXPECTED-STDERR
  local xml="$conf/$4"
  [[ -e "$xml" ]] && cp "$xml" "$dir/kept.xml" || rm -f "$dir/kept.xml"
  run import-table "$conf" "$1" "$2"
  expect_rc 2 "refused $2"
  [[ "$err" == "$3" ]] || fail "refused $2: $err"
  if [[ -e "$dir/kept.xml" ]]; then cmp -s "$dir/kept.xml" "$xml" || fail "refused $2 changed $4"; else [[ ! -e "$xml" ]] || fail "refused $2 made $4"; fi
}
printf 'Name,Mnemonic\r\nA,x%s[2Jy\r\n' "$esc" >"$dir/esc.csv"
refused variables "$dir/esc.csv" "cs48210: $dir/esc.csv: Line 2, column 2: a character that the table's XML file cannot hold: U+001B" IEC61850_Variables.xml
printf 'Name,Mnemonic\r\nA,A\0B\r\n' >"$dir/nul.csv"
refused variables "$dir/nul.csv" "cs48210: $dir/nul.csv: Line 2, column 2: a character that the table's XML file cannot hold: U+0000" IEC61850_Variables.xml
printf 'Certificate\r\nC\001\r\n' >"$dir/soh.csv"
refused certificates "$dir/soh.csv" "cs48210: $dir/soh.csv: Line 2, column 1: a character that the table's XML file cannot hold: U+0001" TLS_Known_Cert.xml
modbus_header='Section,Enable,IP_Address,Port,Slave_ID,Type,Address,NPoint,PollTime,OnChange,OnCMD,MaxError,Position,Bit,Swap,SwapWord,Index_Topic,Mnemonic'
printf '%s\r\nWrite,Y,10.0.0.1,502,1,Coil Status,0,1,0,,,0,0,0,N,N,,%s]0;t\a\r\n' "$modbus_header" "$esc" >"$dir/osc.csv"
refused modbus "$dir/osc.csv" "cs48210: $dir/osc.csv: Line 2, column 18: a character that the table's XML file cannot hold: U+001B" ModbusTCPM_SetAccess.xml
printf 'N\0a\0m\0e\0\r\0\n\0' >"$dir/utf16.csv"
refused variables "$dir/utf16.csv" "cs48210: $dir/utf16.csv: Line 1: the file is UTF-16 without a byte-order mark: save it as UTF-8, or as UTF-16 with a byte-order mark" IEC61850_Variables.xml
# tabs and line breaks stay welcome
printf 'Name,Type,Length,Position,Conversion,MultiplicationFactor,Mnemonic\r\nTabbed,Float,4,0,None,1,"a\tb\r\nc"\r\n' >"$dir/tab.csv"
run import-table "$conf" variables "$dir/tab.csv"
expect_rc 0 "tab and line break"
grep -q 'Mnemonic="a&#09;b&#13;&#10;c"' "$conf/IEC61850_Variables.xml" || fail "tab and line break: $(cat "$conf/IEC61850_Variables.xml")"
cp "$conf/IEC61850_Variables.xml" "$dir/before.xml"

# a hand-edited table with a raw ESC: exported as it is, refused on the way back
printf '<IEC61850_Variables><row Name="A" Mnemonic="%s[2J"/></IEC61850_Variables>' "$esc" >"$conf/IEC61850_Variables.xml"
cp "$conf/IEC61850_Variables.xml" "$dir/edited.xml"
run export-table "$conf" variables "$dir/edited.csv"
expect_rc 0 "export of a hand-edited table"
refused variables "$dir/edited.csv" "cs48210: $dir/edited.csv: Line 2, column 12: a character that the table's XML file cannot hold: U+001B" IEC61850_Variables.xml
cp "$dir/before.xml" "$conf/IEC61850_Variables.xml"

# an unknown column is quoted up to its 60th character
{ printf 'Name,'; head -c 100000 /dev/zero | tr '\0' 'x'; printf '\r\n'; } >"$dir/wide.csv"
run import-table "$conf" variables "$dir/wide.csv"
expect_rc 2 "wide header"
[[ "$err" == "cs48210: $dir/wide.csv: Line 1, column 2: unknown column \"$(printf 'x%.0s' $(seq 1 60))…\"" ]] || fail "wide header: ${err:0:300}"

# the spreadsheet formula guard: whatever follows ; or tab is guarded too
{ printf 'Name,Type,Length,Position,Conversion,MultiplicationFactor,Mnemonic\r\n'
  printf 'A,Float,4,0,None,1,"x;=1+1"\r\nB,Float,4,4,None,1,"x\t=1+1"\r\nC,Float,4,8,None,1,-2+3\r\nD,Float,4,12,None,1,"a;b"\r\n'; } >"$dir/formula.csv"
run import-table "$conf" variables "$dir/formula.csv"
expect_rc 0 "formula texts"
run export-table "$conf" variables
for row in $'A,Float,4,N,0,,None,1,N,N,"\'x;=1+1"' $'B,Float,4,N,4,,None,1,N,N,"\'x\t=1+1"' \
           $'C,Float,4,N,8,,None,1,N,N,\'-2+3' 'D,Float,4,N,12,,None,1,N,N,"a;b"'; do
  grep -qF "Y,$row"$'\r' <<<"$out" || fail "formula guard, $row: $out"
done
cp "$dir/before.xml" "$conf/IEC61850_Variables.xml"

# a file of Read rules alone leaves the Write rules
printf '%s\r\nRead,Y,10.0.0.1,502,1,Coil Status,0,1,1000,,,0,0,0,N,N,,r1\r\nWrite,Y,10.0.0.2,502,1,Coil Status,0,1,0,,,0,0,0,N,N,,w1\r\n' "$modbus_header" >"$dir/rules.csv"
run import-table "$conf" modbus "$dir/rules.csv"
expect_rc 0 "both pages"
[[ "$out" == "ModbusTCPM_SetAccess.xml: 2 rows imported from $dir/rules.csv" ]] || fail "both pages: $out"
printf '%s\r\nRead,Y,10.0.0.3,502,1,Coil Status,0,1,1000,,,0,0,0,N,N,,r2\r\n' "$modbus_header" >"$dir/read.csv"
run import-table "$conf" modbus "$dir/read.csv"
expect_rc 0 "read page only"
[[ "$out" == "ModbusTCPM_SetAccess.xml: 1 rows imported from $dir/read.csv (Write rows kept as they were)" ]] || fail "read page only: $out"
grep -q 'IP_Address="10.0.0.3".*Mnemonic="r2".*IP_Address="10.0.0.2".*Mnemonic="w1"' "$conf/ModbusTCPM_SetAccess.xml" \
  || fail "read page only wrote: $(cat "$conf/ModbusTCPM_SetAccess.xml")"
grep -q '10.0.0.1' "$conf/ModbusTCPM_SetAccess.xml" && fail "read page only kept the old read rule"
printf '%s\r\nRead,Y,10.0.0.1,502,1,Holding Register,0,abc,1000,,,0,0,,N,N,-1,m\r\n' "$modbus_header" >"$dir/npoint.csv"
cp "$conf/ModbusTCPM_SetAccess.xml" "$dir/rules.xml"
run import-table "$conf" modbus "$dir/npoint.csv"
expect_rc 1 "NPoint abc"
[[ "$err" == "cs48210: $dir/npoint.csv: Line 2, column 8: "* ]] || fail "NPoint abc: $err"
cmp -s "$dir/rules.xml" "$conf/ModbusTCPM_SetAccess.xml" || fail "NPoint abc changed the file"

# writing removes no file of another program, whatever its name looks like
mkdir -p "$dir/out"
for name in report.tmp-a1B2c3 data.csv.tmp-XyZ789; do printf 'theirs' >"$dir/out/$name"; printf 'theirs' >"$conf/$name"; done
run export-table "$conf" variables "$dir/out/vars.csv"
expect_rc 0 "export beside other temporaries"
run import-table "$conf" variables "$dir/out/vars.csv"
expect_rc 0 "import beside other temporaries"
for name in report.tmp-a1B2c3 data.csv.tmp-XyZ789; do
  [[ "$(cat "$dir/out/$name")" == theirs && "$(cat "$conf/$name")" == theirs ]] || fail "$name was removed"
done

# an unreadable table: export refuses, import keeps it as NAME.bak
printf '<TLS_Server_Known_Cert><row' >"$conf/TLS_Known_Cert.xml"
run export-table "$conf" certificates
expect_rc 2 "unreadable table"
printf 'Certificate\r\nABC\r\n' >"$dir/certs.csv"
run import-table "$conf" certificates "$dir/certs.csv"
expect_rc 0 "import over an unreadable table"
[[ "$(cat "$conf/TLS_Known_Cert.xml.bak")" == '<TLS_Server_Known_Cert><row' ]] || fail "no NAME.bak"
[[ "$err" == "cs48210: $conf/TLS_Known_Cert.xml: was not readable; kept as $conf/TLS_Known_Cert.xml.bak" ]] || fail "where the copy is: $err"
[[ "$out" == "TLS_Known_Cert.xml: 1 rows imported from $dir/certs.csv" ]] || fail "rows imported: $out"
# a second unreadable file does not replace the first copy
printf '<TLS_Server_Known_Cert><second' >"$conf/TLS_Known_Cert.xml"
run import-table "$conf" certificates "$dir/certs.csv"
expect_rc 0 "import over a second unreadable table"
[[ "$(cat "$conf/TLS_Known_Cert.xml.bak")" == '<TLS_Server_Known_Cert><row' ]] || fail "NAME.bak replaced"
[[ "$(cat "$conf/TLS_Known_Cert.xml.2.bak")" == '<TLS_Server_Known_Cert><second' ]] || fail "no NAME.2.bak"
[[ "$err" == "cs48210: $conf/TLS_Known_Cert.xml: was not readable; kept as $conf/TLS_Known_Cert.xml.2.bak" ]] || fail "where the second copy is: $err"

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "all table exchange tests passed"
