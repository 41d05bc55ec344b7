#!/usr/bin/env bash
# cs48210 tls CONF_DIR [--format text|json]: the report's summary line and
# finding lines, its exit codes (0 nothing found, 1 findings, 2 unreadable
# file or usage error), the JSON form and the messages on stderr. The keys
# and certificates themselves are made by the inspection's own tests.
source "$(dirname "$0")/cli_test_support.bash"

run() { out="$("$cli" tls "$@" 2>"$dir/stderr")"; rc=$?; err="$(cat "$dir/stderr")"; }
has() { grep -qxF -- "$1" <<<"$out" || fail "$2: missing line '$1' in: $out"; }

mkdir -p "$dir/empty"
run "$dir/empty"
[[ $rc == 0 ]] || fail "empty configuration: exit $rc"
[[ "$(tail -n 1 <<<"$out")" == "0 error(s), 0 warning(s)" ]] || fail "empty configuration: $out"
has "  empty" "empty configuration"

mkdir -p "$dir/pasted"
printf '<Par_Gen><TLS_Server_Key>key copied from the wrong window</TLS_Server_Key><TLS_Server_Key_Password>pw</TLS_Server_Key_Password></Par_Gen>' \
  >"$dir/pasted/ParGen.xml"
printf '<TLS_Server_Known_Cert><row Enable="Y" Certificate="-----BEGIN CERTIFICATE-----&#10;AAAA&#10;" Mnemonic="cut short"/><row Enable="N" Certificate="off" Mnemonic=""/></TLS_Server_Known_Cert>' \
  >"$dir/pasted/TLS_Known_Cert.xml"
run "$dir/pasted"
[[ $rc == 1 ]] || fail "findings: exit $rc"
has "error: key is not in PEM form (no BEGIN line)" "key not PEM"
grep -q '^error: known certificate row 1 does not parse: .' <<<"$out" || fail "cut short: $out"
grep -q 'row 2' <<<"$out" && fail "a disabled row was inspected: $out"
has "2 error(s), 0 warning(s)" "findings summary"

run "$dir/pasted" --format json
[[ $rc == 1 ]] || fail "json: exit $rc"
grep -qF '"problem": "not_pem"' <<<"$out" || fail "json problem code: $out"
grep -qF '"errors": 2,' <<<"$out" || fail "json count: $out"
[[ "${out:0:1}" == "{" && "${out: -1}" == "}" ]] || fail "json is one object: $out"

mkdir -p "$dir/broken"
printf '<TLS_Server_Known_Cert><row' >"$dir/broken/TLS_Known_Cert.xml"
run "$dir/broken"
[[ $rc == 2 ]] || fail "unreadable file: exit $rc"
grep -q '^cs48210: TLS_Known_Cert.xml: not readable: .' <<<"$err" || fail "unreadable message: $err"

for args in "" "$dir/empty --format xml" "$dir/empty --format" "$dir/missing" "$dir/empty $dir/empty"; do
  # shellcheck disable=SC2086
  run $args
  [[ $rc == 2 ]] || fail "usage '$args': exit $rc"
  grep -q '^cs48210: ' <<<"$err" || fail "usage '$args': no message"
done

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "all tls tests passed"
