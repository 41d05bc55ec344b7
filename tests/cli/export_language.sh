#!/usr/bin/env bash
# cs48210 export-language: the written file, --from, and the error paths.
set -euo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cli" export-language "$work/all.lng"
[ "$(head -c 3 "$work/all.lng" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "no byte-order mark"
[ "$(grep -c 'STR[0-9]* = ' "$work/all.lng")" = 4100 ] || fail "not 4100 entries"
grep -q $'^STR18 = \xc2\xb6Error! Project not Valid\xc2\xb6\r$' "$work/all.lng" || fail "entry 18"
grep -q $'^STR31 = \xc2\xb6 \xc2\xb6\r$' "$work/all.lng" || fail "blank entry 31"

printf 'STR18 = Fehler\nSTR0 = \xc2\xb6 Anfang \xc2\xb6\n' > "$work/old.lng"
"$cli" export-language "$work/de.lng" --from "$work/old.lng"
grep -q $'^STR18 = \xc2\xb6Fehler\xc2\xb6\r$' "$work/de.lng" || fail "translated entry"
grep -q $'^\xef\xbb\xbfSTR0 = \xc2\xb6 Anfang \xc2\xb6\r$' "$work/de.lng" || fail "blanks kept"
grep -q $'^STR15 = \xc2\xb6New Configuration\xc2\xb6\r$' "$work/de.lng" || fail "missing entry not completed"

set +e
"$cli" export-language "$work/x.lng" --from "$work/none.lng" 2>/dev/null; [ $? = 1 ] || fail "unreadable --from"
"$cli" export-language 2>/dev/null; [ $? = 2 ] || fail "missing FILE"
"$cli" frobnicate 2>/dev/null; [ $? = 2 ] || fail "unknown command"
"$cli" --help | grep -q export-language || fail "help"
echo ok
