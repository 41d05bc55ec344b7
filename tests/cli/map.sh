#!/usr/bin/env bash
# cs48210 map CONF_DIR: the findings one per line and the counts last, the
# JSON for other tools, and the exit codes: 0 without errors or warnings
# (notes count only with --strict), 1 with them, 2 for usage errors and files
# that cannot be read.
source "$(dirname "$0")/cli_test_support.bash"

rule() {   # rule TYPE POSITION NPOINT BIT MNEMONIC
  printf '<row Enable="Y" IP_Address="127.0.0.1" Port="502" Slave_ID="1" Type="%s" Address="0" NPoint="%s" PollTime="100" OnChange="N" MaxError="0" Position="%s" Bit="%s" Mnemonic="%s"/>' \
    "$1" "$3" "$2" "$4" "$5"
}
variable() {   # variable TYPE LENGTH POSITION NAME
  printf '<row Enable="Y" Name="%s" Type="%s" Length="%s" Position="%s" StartBit="0" Conversion="None" MultiplicationFactor="None"/>' \
    "$4" "$1" "$2" "$3"
}
conf() {   # conf NAME READ_ROWS WRITE_ROWS VARIABLE_ROWS
  mkdir -p "$dir/$1"
  printf '<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read>%s</Modbus_Read><Modbus_Write>%s</Modbus_Write></PROFINET_Master_to_Modbus_TCP_Master>' \
    "$2" "$3" >"$dir/$1/ModbusTCPM_SetAccess.xml"
  printf '<IEC61850_Variables>%s</IEC61850_Variables>' "$4" >"$dir/$1/IEC61850_Variables.xml"
}
run() { out="$("$cli" map "$@" 2>"$dir/stderr")"; rc=$?; err="$(cat "$dir/stderr")"; }
expect() {   # expect WHAT RC OUTPUT
  [[ $rc == "$2" ]] || fail "$1: exit $rc, expected $2"
  [[ "$out" == "$3" ]] || fail "$1: output '$out'"
}

conf clean "$(rule 'Holding Register' 20 2 '' Flow)" "" "$(variable Float 4 20 Flow)"
run "$dir/clean"
expect "clean" 0 "0 errors, 0 warnings, 0 notes"

conf overlap "$(rule 'Holding Register' 20 2 '' Flow)$(rule 'Holding Register' 22 2 '' Pressure)" "" \
  "$(variable Int 4 20 A)$(variable Int 2 24 B)"
run "$dir/overlap"
expect "overlap" 1 $'warning: read rules 1 and 2 both fill bytes 22-23 (Flow, Pressure)\n0 errors, 1 warnings, 0 notes'

# The edges of the overlap comparison: spans that only meet (bytes 20-23 and
# 24-25; bits 0-3 and 4-7 of byte 40) are no overlap, spans that share their
# last and first byte, or bit, are.
conf edges "$(rule 'Holding Register' 20 2 '' Flow)$(rule 'Holding Register' 24 1 '' Next)$(rule 'Holding Register' 25 1 '' Edge)$(rule 'Coil Status' 40 4 0 C1)$(rule 'Coil Status' 40 4 4 C2)$(rule 'Coil Status' 40 1 7 C3)" "" \
  "$(variable Int 4 20 A)$(variable Int 2 24 B)$(variable Int 2 25 C)$(variable Int 1 40 D)"
run "$dir/edges"
expect "edges" 1 $'warning: read rules 2 and 3 both fill byte 25 (Next, Edge)\nwarning: read rules 5 and 6 both fill bit 7 of byte 40 (C2, C3)\nwarning: variables 2 and 3 both use byte 25 (B, C)\n0 errors, 3 warnings, 0 notes'

conf notes "$(rule 'Holding Register' 20 1 '' Reg)" "$(rule 'Coil Status' 100 8 0 Spare)" "$(variable Int 2 20 A)"
run "$dir/notes"
expect "notes alone" 0 $'note: write rule 1 is unused: no variable uses byte 100 (Spare)\n0 errors, 0 warnings, 1 notes'
run "$dir/notes" --strict
[[ $rc == 1 ]] || fail "notes with --strict: exit $rc"

conf outside "$(rule 'Input Register' 1499 1 '' Edge)" "" "$(variable Int 1 1499 Top)"
run --format text "$dir/outside"
expect "past the end" 1 $'error: read rule 1 runs past the end of the data array (bytes 1499-1500) (Edge)\n1 errors, 0 warnings, 0 notes'

run "$dir/overlap" --format json
[[ $rc == 1 ]] || fail "json: exit $rc"
grep -q '^{"array_bytes": 1500,$' <<<"$out" || fail "json: no array size in: $out"
grep -qF '"read": [' <<<"$out" || fail "json: no read lane"
grep -qF '{"kind": "read_overlap", "severity": "warning", "rows": [{"lane": "read", "row": 1, "name": "Flow"}, {"lane": "read", "row": 2, "name": "Pressure"}]' <<<"$out" \
  || fail "json: finding"
grep -qF '"summary": {"errors": 0, "warnings": 1, "notes": 0}}' <<<"$out" || fail "json: summary"

mkdir -p "$dir/broken"
printf '<IEC61850_Variables><row' >"$dir/broken/IEC61850_Variables.xml"
run "$dir/broken"
[[ $rc == 2 ]] || fail "unreadable: exit $rc"
grep -q '^cs48210: .*IEC61850_Variables.xml: not readable: ' <<<"$err" || fail "unreadable: stderr '$err'"
[[ -z "$out" ]] || fail "unreadable: output '$out'"

for usage in "" "--format" "$dir/clean --format xml" "$dir/clean $dir/clean" "$dir/clean --bogus" "$dir/missing"; do
  # shellcheck disable=SC2086
  run $usage
  [[ $rc == 2 ]] || fail "usage '$usage': exit $rc"
  grep -q '^cs48210: ' <<<"$err" || fail "usage '$usage': no message"
done

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "all map tests passed"
