#!/usr/bin/env bash
# cs48210 check CONF_DIR on ParGen.xml: a configuration without the file,
# a valid file, a fault with its message, an ill-formed file, usage errors.
source "$(dirname "$0")/cli_test_support.bash"

# expect NAME EXIT_CODE EXPECTED_STDOUT -- ARGS...
expect() {
  local name="$1" code="$2" want="$3"
  shift 4
  local out rc
  out="$("$cli" "$@" 2>"$dir/stderr")"
  rc=$?
  out="$(grep '^ParGen.xml: ' <<<"$out")"   # the table files have lines of their own
  if [[ "$rc" != "$code" || "$out" != "$want" ]]; then
    echo "FAIL $name: exit $rc (want $code), stdout '$out' (want '$want')"
    failures=$((failures + 1))
  fi
}

pargen() {   # writes ParGen.xml into $dir/$1 with the given elements
  mkdir -p "$dir/$1"
  printf '<Par_Gen>%s</Par_Gen><!--SW_VERSION = 1.003-->' "$2" >"$dir/$1/ParGen.xml"
}

mkdir -p "$dir/new"
expect "no file: the poll time starts empty" 1 \
  "ParGen.xml: Error NTP!! Poll Time must be between 0 and 10000000 seconds" -- check "$dir/new"

pargen valid "<NTP_Poll_Time>60</NTP_Poll_Time>"
expect "valid file" 0 "ParGen.xml: OK" -- check "$dir/valid"

pargen port "<IEC61850_Server_Port>10000</IEC61850_Server_Port><NTP_Poll_Time>x</NTP_Poll_Time>"
expect "first fault only" 1 \
  "ParGen.xml: Error IEC61850 Server!! Port must be between 0 and 65535, and different from 10000" -- check "$dir/port"

pargen dns "<Eth_Conn_Enable_DNS>1</Eth_Conn_Enable_DNS><Eth_Conn_Secondary_DNS2>256</Eth_Conn_Secondary_DNS2><NTP_Poll_Time>1</NTP_Poll_Time>"
expect "dns on" 1 "ParGen.xml: Error Secondary DNS!! DNS 2 must be between 0 and 255" -- check "$dir/dns"

mkdir -p "$dir/broken"
printf '<Par_Gen><NTP_Poll_Time>1</NTP_Poll></Par_Gen>' >"$dir/broken/ParGen.xml"
out="$("$cli" check "$dir/broken" 2>/dev/null)"
rc=$?
out="$(grep '^ParGen.xml: ' <<<"$out")"
if [[ "$rc" != 2 || "$out" != "ParGen.xml: not readable: "?* || "$out" == *$'\n'* ]]; then
  echo "FAIL ill-formed file: exit $rc, stdout '$out'"
  failures=$((failures + 1))
fi
cmp -s "$dir/broken/ParGen.xml" <(printf '<Par_Gen><NTP_Poll_Time>1</NTP_Poll></Par_Gen>') \
  || { echo "FAIL check changed the ill-formed file"; failures=$((failures + 1)); }

for args in "check" "check $dir/valid $dir/valid" "check $dir/nothing-here"; do
  # shellcheck disable=SC2086
  out="$("$cli" $args 2>"$dir/stderr")"
  rc=$?
  if [[ "$rc" != 2 || -n "$out" ]] || ! grep -q "usage:" "$dir/stderr"; then
    echo "FAIL usage error for '$args': exit $rc, stdout '$out'"
    failures=$((failures + 1))
  fi
done

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "all check tests passed"
