#!/usr/bin/env bash
# cs48210 simulate CONF_DIR: usage errors, nothing to serve, the slaves
# served where the rules and --map/--port-offset say, a values file read
# back through the probe, a write logged as text and as JSON, a slave ID
# not served left without an answer, a port in use refused naming the
# slave, the monitor of the same configuration answered and asking only
# reads, and the two ends: --seconds and SIGTERM, each with the summary and
# the port closed. Everything on 127.0.0.0/8, on ports picked at run time.
source "$(dirname "$0")/cli_test_support.bash"

row() {   # row IP PORT TYPE ADDRESS NPOINT: an enabled read rule
  printf '<row Enable="Y" IP_Address="%s" Port="%s" Slave_ID="1" Type="%s" Address="%s" NPoint="%s" PollTime="1000" MaxError="0" Position="0" Bit="0" Swap="N" SwapWord="N" Index_Topic="-1" Mnemonic=""/>' "$@"
}
write_row() {   # write_row IP PORT: an enabled write rule of HR 200-201
  printf '<row Enable="Y" IP_Address="%s" Port="%s" Slave_ID="1" Type="Holding Register" Address="200" NPoint="2" PollTime="0" OnChange="Y" OnCMD="N" MaxError="0" Position="0" Bit="0" Swap="N" SwapWord="N" Mnemonic=""/>' "$@"
}
rules() {   # rules FOLDER IP PORT
  mkdir -p "$1"
  printf '<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read>%s%s</Modbus_Read><Modbus_Write>%s</Modbus_Write></PROFINET_Master_to_Modbus_TCP_Master>' \
    "$(row "$2" "$3" 'Holding Register' 100 4)" "$(row "$2" "$3" 'Coil Status' 0 8)" "$(write_row "$2" "$3")" \
    >"$1/ModbusTCPM_SetAccess.xml"
}

# Waits until FILE holds a line matching PATTERN, or the process PID ended.
wait_for() {   # wait_for FILE PATTERN PID
  for _ in $(seq 100); do
    grep -q "$2" "$1" 2>/dev/null && return 0
    kill -0 "$3" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Starts the simulator on a free port (the rules of $dir/plant on it):
# sets port and pid; tries a few ports in case one is taken meanwhile.
start_simulator() {   # start_simulator ARGS...
  for _ in 1 2 3 4 5 6 7 8; do
    port=$((20000 + RANDOM % 40000))
    rules "$dir/plant" 127.0.0.1 "$port"
    "$cli" simulate "$dir/plant" "$@" >"$dir/out" 2>"$dir/err" &
    pid=$!
    wait_for "$dir/out" 'served' "$pid" && return 0
    kill -TERM "$pid" 2>/dev/null
    wait "$pid"
    grep -q 'in use' "$dir/err" || break
  done
  fail "the simulator did not start: $(cat "$dir/err")"
  return 1
}

for args in "" "$dir/none" "$dir --bind 300.1.1.1" "$dir --map 192.0.2.1" "$dir --map 192.0.2.1=x" \
  "$dir --port-offset x" "$dir --port-offset 70000" "$dir --seconds 0" "$dir --format xml" "$dir --bogus"; do
  # shellcheck disable=SC2086
  "$cli" simulate $args >/dev/null 2>"$dir/stderr"
  rc=$?
  [[ $rc == 2 ]] || fail "'simulate $args': exit $rc, not 2"
  grep -q '^cs48210: ' "$dir/stderr" || fail "'simulate $args': no message on stderr"
done

mkdir -p "$dir/empty"
"$cli" simulate "$dir/empty" --seconds 1 >/dev/null 2>"$dir/stderr"
rc=$?
[[ $rc == 1 ]] || fail "nothing to serve: exit $rc"
grep -q '^cs48210: no enabled rule names a slave' "$dir/stderr" || fail "nothing to serve: $(cat "$dir/stderr")"

rules "$dir/plant" 127.0.0.1 1502
printf 'slave,table,address,value\n127.0.0.1:1502:1,HR,105,1\n' >"$dir/values.csv"
"$cli" simulate "$dir/plant" --values "$dir/values.csv" >/dev/null 2>"$dir/stderr"
rc=$?
[[ $rc == 2 ]] || fail "bad values file: exit $rc"
grep -q 'values.csv, line 2: no rule asks HR 105 of 127.0.0.1:1502 id 1' "$dir/stderr" ||
  fail "bad values file: $(cat "$dir/stderr")"

# A run of 3 seconds: served, read through the probe, written, ended.
if start_simulator --seconds 3; then
  printf '127.0.0.1:%s:1,HR,101,4321\n' "$port" >"$dir/values.csv"
  kill -TERM "$pid"; wait "$pid"
  "$cli" simulate "$dir/plant" --seconds 3 --values "$dir/values.csv" >"$dir/out" 2>"$dir/err" &
  pid=$!
  wait_for "$dir/out" 'served on' "$pid" || fail "second start: $(cat "$dir/err")"
  grep -qx "127.0.0.1:$port id 1 served on 127.0.0.1:$port: CS 0-7; HR 100-103, 200-201" "$dir/out" ||
    fail "served line: $(cat "$dir/out")"
  probe="$("$cli" probe "$dir/plant" --read 1 --timeout 2000)"
  grep -q '^read 1 .*: OK .* 0x10E1 ' <<<"$probe" || fail "value of the file not served: $probe"
  # Write HR 200-201 (function 16), then ask slave ID 9, which is not served.
  exec 3<>"/dev/tcp/127.0.0.1/$port"
  printf '\x00\x07\x00\x00\x00\x0b\x01\x10\x00\xc8\x00\x02\x04\x00\x2a\xff\xff' >&3
  answer="$(timeout 2 head -c 12 <&3 | od -An -tx1 | tr -d ' \n')"
  [[ "$answer" == 000700000006011000c80002 ]] || fail "answer to the write: $answer"
  printf '\x00\x08\x00\x00\x00\x06\x09\x03\x00\x64\x00\x01' >&3
  answer="$(timeout 1 head -c 1 <&3 | od -An -tx1)"
  [[ -z "$answer" ]] || fail "slave ID 9 answered: $answer"
  exec 3<&-
  wait_for "$dir/out" 'write to' "$pid" || true
  grep -q "Z write to 127.0.0.1:$port id 1: function 16, HR 200: 42 65535$" "$dir/out" ||
    fail "write not logged: $(cat "$dir/out")"
  wait "$pid"
  rc=$?
  [[ $rc == 0 ]] || fail "--seconds: exit $rc"
  tail -1 "$dir/out" | grep -q '^Slaves: 1 on 1 addresses, requests: [0-9]*, exceptions: 0, writes: 1$' ||
    fail "summary: $(tail -1 "$dir/out")"
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && fail "port $port still open after the run"
fi

# SIGTERM ends a run without --seconds; JSON lines; a second simulator on
# the same port is refused naming the slave.
if start_simulator --format json; then
  "$cli" simulate "$dir/plant" --seconds 1 >/dev/null 2>"$dir/stderr"
  rc=$?
  [[ $rc == 1 ]] || fail "port in use: exit $rc"
  grep -qx "cs48210: 127.0.0.1:$port id 1 cannot be served on 127.0.0.1:$port: the port is in use by another program" \
    "$dir/stderr" || fail "port in use: $(cat "$dir/stderr")"
  exec 3<>"/dev/tcp/127.0.0.1/$port"
  printf '\x00\x01\x00\x00\x00\x06\x01\x06\x00\xc9\x00\x05' >&3
  timeout 2 head -c 12 <&3 >/dev/null
  exec 3<&-
  wait_for "$dir/out" '"event":"write"' "$pid" || true
  kill -TERM "$pid"
  wait "$pid"
  rc=$?
  [[ $rc == 0 ]] || fail "SIGTERM: exit $rc"
  grep -q '^{"event":"served","slave":{"ip":"127.0.0.1","port":'"$port"',"slave_id":1},"local_ip":"127.0.0.1","local_port":'"$port"',"addresses":{"CS":\[\[0,7\]\],"HR":\[\[100,103\],\[200,201\]\]}}$' "$dir/out" ||
    fail "JSON served: $(cat "$dir/out")"
  grep -q '"event":"write","time":"[0-9T:.-]*Z","slave":{"ip":"127.0.0.1","port":'"$port"',"slave_id":1},"function":6,"table":"HR","address":201,"values":\[5\]}$' "$dir/out" ||
    fail "JSON write: $(cat "$dir/out")"
  tail -1 "$dir/out" | grep -q '^{"event":"summary","slaves":1,"addresses":1,.*"writes":1,.*"requests_by_function":{"6":1}}$' ||
    fail "JSON summary: $(tail -1 "$dir/out")"
fi

# The monitor of the same configuration against it: every read rule
# answers, the record has a line per poll, and only reads reached the
# simulator (its summary counts requests by function).
if start_simulator --seconds 3 --format json; then
  "$cli" monitor "$dir/plant" --seconds 1 --csv "$dir/record.csv" >"$dir/monitor.out" 2>&1
  rc=$?
  [[ $rc == 0 ]] || fail "monitor against the simulator: exit $rc: $(cat "$dir/monitor.out")"
  grep -Eq $',read 1,OK [^,]*,[0-9.]+,[0-9]+( [0-9]+){3}\r$' "$dir/record.csv" || fail "monitor record: $(cat "$dir/record.csv")"
  grep -Eq $',read 2,OK [^,]*,[0-9.]+,[01]( [01]){7}\r$' "$dir/record.csv" || fail "monitor record: $(cat "$dir/record.csv")"
  wait "$pid"
  tail -1 "$dir/out" | grep -q '"writes":0,.*"requests_by_function":{"1":[1-9][0-9]*,"3":[1-9][0-9]*}}$' ||
    fail "requests from the monitor: $(tail -1 "$dir/out")"
fi

# A slave address mapped to another loopback address, ports shifted.
offset=$((20000 + RANDOM % 20000))
rules "$dir/mapped" 192.0.2.10 502
"$cli" simulate "$dir/mapped" --map 192.0.2.10=127.0.0.2 --port-offset "$offset" --seconds 2 >"$dir/out" 2>"$dir/err" &
pid=$!
if wait_for "$dir/out" 'served on' "$pid"; then
  grep -qx "192.0.2.10:502 id 1 served on 127.0.0.2:$((502 + offset)): CS 0-7; HR 100-103, 200-201" "$dir/out" ||
    fail "mapped: $(cat "$dir/out")"
  (exec 3<>"/dev/tcp/127.0.0.2/$((502 + offset))") || fail "nothing listens on 127.0.0.2:$((502 + offset))"
fi
wait "$pid"

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "all simulate tests passed"
