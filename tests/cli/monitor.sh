#!/usr/bin/env bash
# cs48210 monitor CONF_DIR --seconds S: usage errors, an unreadable rules
# file, no read rule, the per-rule lines and the summary, the JSON form, the
# CSV record (a line per poll, each rule at its own poll time) and the exit
# codes. The slaves are on port 1 of 127.0.0.1 where nothing listens, so
# every poll is refused at once; answering slaves are covered by the
# monitor's own tests.
source "$(dirname "$0")/cli_test_support.bash"

row() {   # row ENABLE TYPE POLL_TIME: a read rule on 127.0.0.1 port 1
  printf '<row Enable="%s" IP_Address="127.0.0.1" Port="1" Slave_ID="1" Type="%s" Address="0" NPoint="2" PollTime="%s" MaxError="0" Position="0" Bit="0" Swap="N" SwapWord="N" Index_Topic="-1" Mnemonic=""/>' "$1" "$2" "$3"
}
mkdir -p "$dir/plant"
printf '<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read>%s%s%s</Modbus_Read><Modbus_Write></Modbus_Write></PROFINET_Master_to_Modbus_TCP_Master>' \
  "$(row Y 'Holding Register' 250)" "$(row N 'Coil Status' 100)" "$(row Y 'Input Register' 1)" >"$dir/plant/ModbusTCPM_SetAccess.xml"

for args in "" "$dir/none --seconds 1" "$dir/plant" "$dir/plant --seconds 0" "$dir/plant --seconds x" \
  "$dir/plant --seconds 1 --format xml" "$dir/plant --seconds 1 --csv" "$dir/plant --seconds 1 --bogus"; do
  # shellcheck disable=SC2086
  "$cli" monitor $args >/dev/null 2>"$dir/stderr"
  rc=$?
  [[ $rc == 2 ]] || fail "'monitor $args': exit $rc, not 2"
  grep -q '^cs48210: ' "$dir/stderr" || fail "'monitor $args': no message on stderr"
done

out="$("$cli" monitor "$dir/plant" --seconds 1 --csv "$dir/record.csv" 2>"$dir/stderr")"
rc=$?
[[ $rc == 1 ]] || fail "refused rules: exit $rc"
grep -q '^read 1 127.0.0.1:1 id 1 HR 0+2: polls [0-9]*, answers 0, .*; last: no connection: Connection refused$' <<<"$out" \
  || fail "rule line: $out"
[[ "$(tail -1 <<<"$out")" == "Polls: "*", answers: 0, exceptions: 0, time-outs: 0, other failures: "* ]] || fail "summary: $out"
grep -q '^read 2' <<<"$out" && fail "a disabled rule was polled: $out"
[[ "$(head -1 "$dir/record.csv")" == $'time,rule,result,round_trip_ms,registers\r' ]] || fail "CSV header: $(head -1 "$dir/record.csv")"
grep -q $'^20[0-9-]* [0-9:.]*,read 3,no connection: Connection refused,,\r$' "$dir/record.csv" || fail "CSV line: $(sed -n 2p "$dir/record.csv")"
# Rule 1 every 250 ms, rule 3 at the floor of 50 ms: about 4 and 20 polls.
slow=$(grep -c ',read 1,' "$dir/record.csv")
fast=$(grep -c ',read 3,' "$dir/record.csv")
((slow >= 3 && slow <= 5 && fast >= 14 && fast <= 21)) || fail "polls in the record: read 1 $slow, read 3 $fast"
[[ ! -e "$dir/record.csv.recording" ]] || fail "the partial recording was left behind"

# Ctrl+C ends a long run at once, and the recording is complete.
"$cli" monitor "$dir/plant" --seconds 60 --csv "$dir/interrupted.csv" >"$dir/interrupted.out" 2>&1 &
pid=$!
sleep 0.5
start=$SECONDS
kill -INT "$pid"
wait "$pid"
rc=$?
((SECONDS - start <= 2)) || fail "Ctrl+C: the run went on for $((SECONDS - start)) s"
[[ $rc == 1 ]] || fail "Ctrl+C: exit $rc"
grep -q '^Polls: ' "$dir/interrupted.out" || fail "Ctrl+C: no summary: $(cat "$dir/interrupted.out")"
grep -q ',read 3,' "$dir/interrupted.csv" || fail "Ctrl+C: the recording is missing"

out="$("$cli" monitor "$dir/plant" --seconds 1 --format json 2>/dev/null)"
grep -q '^{"rule":"read 1","slave":"127.0.0.1:1 id 1 HR 0+2","poll_ms":250,' <<<"$out" || fail "JSON rule: $out"
grep -q '^{"summary":{"rules":2,"polls":[0-9]*,"answers":0,"exceptions":0,"timeouts":0,"failures":[0-9]*}}$' <<<"$out" \
  || fail "JSON summary: $out"

mkdir -p "$dir/empty"
"$cli" monitor "$dir/empty" --seconds 1 >/dev/null 2>"$dir/stderr"
rc=$?
[[ $rc == 1 ]] || fail "no rules: exit $rc"
grep -q 'no enabled read rule' "$dir/stderr" || fail "no rules: $(cat "$dir/stderr")"

mkdir -p "$dir/broken"
printf '<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read>' >"$dir/broken/ModbusTCPM_SetAccess.xml"
"$cli" monitor "$dir/broken" --seconds 1 >/dev/null 2>"$dir/stderr"
rc=$?
[[ $rc == 2 ]] || fail "unreadable rules: exit $rc"
grep -q 'not readable' "$dir/stderr" || fail "unreadable rules: $(cat "$dir/stderr")"

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "all monitor tests passed"
