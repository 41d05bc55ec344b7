#!/usr/bin/env bash
# cs48210 export-table / import-table: the exit codes (0 done, 1 check fault,
# 2 usage or unreadable input), the file left untouched on any refusal, the
# round trip through a CSV file, and NAME.bak before replacing an unreadable file.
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
[[ "$err" == "cs48210: IEC61850_Variables.xml: Error row 1!! Position must be between 0 and 1437" ]] || fail "check fault: $err"
cmp -s "$dir/before.xml" "$conf/IEC61850_Variables.xml" || fail "a refused import changed the file"

# an unreadable table: export refuses, import keeps it as NAME.bak
printf '<TLS_Server_Known_Cert><row' >"$conf/TLS_Known_Cert.xml"
run export-table "$conf" certificates
expect_rc 2 "unreadable table"
printf 'Certificate\r\nABC\r\n' >"$dir/certs.csv"
run import-table "$conf" certificates "$dir/certs.csv"
expect_rc 0 "import over an unreadable table"
[[ "$(cat "$conf/TLS_Known_Cert.xml.bak")" == '<TLS_Server_Known_Cert><row' ]] || fail "no NAME.bak"

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "all table exchange tests passed"
