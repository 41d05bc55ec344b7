#!/usr/bin/env bash
# cs48210 probe CONF_DIR: usage errors, an unreadable rules file, one line
# per rule and the summary, a rule that cannot be asked, a single rule, the
# JSON form, and the exit codes. The slaves are addresses on 127.0.0.1 where
# nothing listens (port 1), so every asked rule is refused at once; the
# answering slave is covered by the probe's own tests.
source "$(dirname "$0")/cli_test_support.bash"

row() {   # row ENABLE IP TYPE: a read rule on port 1 of the address
  printf '<row Enable="%s" IP_Address="%s" Port="1" Slave_ID="1" Type="%s" Address="0" NPoint="10" PollTime="1000" MaxError="0" Position="0" Bit="0" Swap="N" SwapWord="N" Index_Topic="-1" Mnemonic=""/>' "$1" "$2" "$3"
}
write_row() {   # write_row IP TYPE: an enabled write rule on port 1
  printf '<row Enable="Y" IP_Address="%s" Port="1" Slave_ID="1" Type="%s" Address="0" NPoint="10" PollTime="0" OnChange="Y" OnCMD="N" MaxError="0" Position="0" Bit="0" Swap="N" SwapWord="N" Mnemonic=""/>' "$1" "$2"
}
mkdir -p "$dir/plant"
printf '<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read>%s%s%s</Modbus_Read><Modbus_Write>%s</Modbus_Write></PROFINET_Master_to_Modbus_TCP_Master>' \
  "$(row Y 127.0.0.1 'Holding Register')" "$(row N 1.2.3 'Coil Status')" "$(row Y 127.0.0.300 'Input Register')" \
  "$(write_row 127.0.0.001 'Coil Status')" >"$dir/plant/ModbusTCPM_SetAccess.xml"

for args in "" "$dir/none" "$dir/plant --read 0" "$dir/plant --read 2 --write 1" "$dir/plant --timeout 0" \
  "$dir/plant --format xml" "$dir/plant --bogus" "$dir/plant --write 3"; do
  # shellcheck disable=SC2086
  "$cli" probe $args >/dev/null 2>"$dir/stderr"
  rc=$?
  [[ $rc == 2 ]] || fail "'probe $args': exit $rc, not 2"
  grep -q '^cs48210: ' "$dir/stderr" || fail "'probe $args': no message on stderr"
done

# Two choices of the rules asked: the message says they exclude each other.
for args in "--read 1 --write 1" "--all --read 1" "--write 2 --all"; do
  # shellcheck disable=SC2086
  "$cli" probe "$dir/plant" $args >/dev/null 2>"$dir/stderr"
  rc=$?
  [[ $rc == 2 ]] || fail "'probe $args': exit $rc, not 2"
  grep -q '^cs48210: --[a-z]* and --[a-z]* exclude each other' "$dir/stderr" || fail "'probe $args': $(head -1 "$dir/stderr")"
done

# The shortest time-out is a real wait: the refusal arrives within it.
out="$("$cli" probe "$dir/plant" --read 1 --timeout 1 2>"$dir/stderr")"
[[ "$out" == "read 1 127.0.0.1:1 id 1 HR 0+10: no connection: Connection refused"* ]] || fail "--timeout 1: $out"

out="$("$cli" probe "$dir/plant" --timeout 500 2>"$dir/stderr")"
rc=$?
[[ $rc == 1 ]] || fail "refused rules: exit $rc"
expected="read 1 127.0.0.1:1 id 1 HR 0+10: no connection: Connection refused
read 3 127.0.0.300:1 id 1 IR 0+10: not asked: Error row 3!! [Modbus Read] Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)
write 1 127.0.0.1:1 id 1 CS 0+10: no connection: Connection refused
Rules: 3, OK: 0, failed: 2, not asked: 1"
[[ "$out" == "$expected" ]] || fail "sweep lines: $out"

out="$("$cli" probe "$dir/plant" --write 1 --format json 2>/dev/null)"
rc=$?
[[ $rc == 1 ]] || fail "one rule as JSON: exit $rc"
grep -q '"page":"write","row":1,"ip":"127.0.0.1","port":1,"slave_id":1,"function":1' <<<"$out" || fail "JSON rule: $out"
grep -q '"outcome":"no_answer"' <<<"$out" || fail "JSON outcome: $out"
grep -q '"summary":{"rules":1,"ok":0,"failed":1,"not_asked":0}' <<<"$out" || fail "JSON summary: $out"

mkdir -p "$dir/empty"
out="$("$cli" probe "$dir/empty")"
rc=$?
[[ $rc == 0 && "$out" == "Rules: 0, OK: 0, failed: 0, not asked: 0" ]] || fail "no rules: exit $rc: $out"

mkdir -p "$dir/broken"
printf '<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read>' >"$dir/broken/ModbusTCPM_SetAccess.xml"
"$cli" probe "$dir/broken" >/dev/null 2>"$dir/stderr"
rc=$?
[[ $rc == 2 ]] || fail "unreadable rules: exit $rc"
grep -q 'not readable' "$dir/stderr" || fail "unreadable rules: $(cat "$dir/stderr")"

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "all probe tests passed"
