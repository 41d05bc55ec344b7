#!/usr/bin/env bash
# Texts from hand-edited files never drive the terminal: the text output of
# check, map, inspect, diff and tls, and export-table's CSV when it goes to a
# terminal, show control characters as escapes (\x1b, \u009b); a CSV written
# into a pipe or a file stays byte for byte what import reads, and JSON
# escapes them itself.
source "$(dirname "$0")/cli_test_support.bash"

esc=$'\e'
csi=$'\xc2\x9b'   # U+009B, the one-character CSI
raw() { grep -c -- "$esc\|$csi\|"$'\a' <<<"$1"; }   # lines holding a raw control character

mkdir -p "$dir/a"
printf '<T><Modbus_Read><row Enable="Y" IP_Address="192.168.0.20" Port="502" Slave_ID="1" Type="Holding Register" Address="0" NPoint="2" PollTime="1000" MaxError="3" Position="0" Bit="0" Mnemonic="Flow%s[2J"/></Modbus_Read><Modbus_Write/></T><!--SW_VERSION = 1.003-->' \
  "$esc" >"$dir/a/ModbusTCPM_SetAccess.xml"
printf '<IEC61850_Variables><row Enable="Y" Name="Level%s]0;title\a" Type="Int" Length="2" Position="10" StartBit="0" Conversion="None" MultiplicationFactor="None"/></IEC61850_Variables><!--SW_VERSION = 1.003-->' \
  "$esc" >"$dir/a/IEC61850_Variables.xml"
cp -r "$dir/a" "$dir/b"
sed -i 's/PollTime="1000"/PollTime="500"/' "$dir/b/ModbusTCPM_SetAccess.xml"
"$cli" compile "$dir/a" 2>/dev/null || fail "compile"

out="$("$cli" map "$dir/a" 2>&1)"
[[ $(raw "$out") == 0 ]] || fail "map: raw control characters in: $out"
grep -qF 'note: read rule 1 is unused: no variable uses bytes 0-3 (Flow\x1b[2J)' <<<"$out" || fail "map: $out"
grep -qF '(Level\x1b]0;title\x07)' <<<"$out" || fail "map variable: $out"

out="$("$cli" inspect "$dir/a" 2>&1)"
[[ $(raw "$out") == 0 ]] || fail "inspect: raw control characters in: $out"
grep -qxF 'variable 1 (Level\x1b]0;title\x07):' <<<"$out" || fail "inspect: $out"

out="$("$cli" diff "$dir/a" "$dir/b" 2>&1)"
[[ $(raw "$out") == 0 ]] || fail "diff: raw control characters in: $out"
grep -qxF 'read rule 1 (Flow\x1b[2J): PollTime 1000 -> 500' <<<"$out" || fail "diff: $out"
"$cli" diff "$dir/a" "$dir/b" --format json | grep -qF 'Flow\u001B[2J' || fail "diff json escapes its own way"

# A second top-level element named with a C1 CSI: check quotes its name.
mkdir -p "$dir/c"
printf '<IEC61850_Variables/><x%s2J/>' "$csi" >"$dir/c/IEC61850_Variables.xml"
out="$("$cli" check "$dir/c" 2>&1)"
[[ $(raw "$out") == 0 ]] || fail "check: raw control characters in: $out"
grep -qxF 'IEC61850_Variables.xml: not readable: a second top-level element <x\u009b2J>' <<<"$out" || fail "check: $out"

mkdir -p "$dir/t"
printf '<Par_Gen><TLS_Server_Key>-----BEGIN EVIL%s[2J-----&#10;AAAA&#10;-----END EVIL%s[2J-----&#10;</TLS_Server_Key></Par_Gen>' \
  "$esc" "$esc" >"$dir/t/ParGen.xml"
out="$("$cli" tls "$dir/t" 2>&1)"
[[ $(raw "$out") == 0 ]] || fail "tls: raw control characters in: $out"
grep -qF 'EVIL\x1b[2J' <<<"$out" || fail "tls: the label is not shown: $out"

# export-table: byte-exact into a pipe and a file, visible on a terminal.
"$cli" export-table "$dir/a" variables >"$dir/piped.csv" || fail "export to a pipe"
"$cli" export-table "$dir/a" variables "$dir/written.csv" >/dev/null || fail "export to a file"
cmp -s "$dir/piped.csv" "$dir/written.csv" || fail "the piped CSV differs from the written one"
grep -qF "Level$esc]0;title"$'\a' "$dir/piped.csv" || fail "the piped CSV lost its bytes"
script -qec "'$cli' export-table '$dir/a' variables" /dev/null >"$dir/terminal" </dev/null \
  || fail "export to a terminal: exit $?"
[[ $(raw "$(cat "$dir/terminal")") == 0 ]] || fail "export to a terminal shows raw control characters"
grep -qF 'Level\x1b]0;title\x07' "$dir/terminal" || fail "export to a terminal: $(cat -A "$dir/terminal")"

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "all control character cases passed"
