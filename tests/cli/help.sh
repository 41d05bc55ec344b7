#!/usr/bin/env bash
# Every subcommand of the command table answers `COMMAND --help`, `COMMAND -h`
# and `help COMMAND` with its usage line and options, exit 0; `help` with an
# unknown command is a usage error; --version names the version and the data
# folder; the bash completion made from the table offers every command and
# the options its usage names.
source "$(dirname "$0")/cli_test_support.bash"

commands=$("$cli" --list-commands)
[[ $(wc -l <<<"$commands") -ge 11 ]] || fail "--list-commands: $commands"
for command in $commands; do
  for ask in "$command --help" "$command -h" "help $command" "$command CONF --help"; do
    out=$("$cli" $ask 2>"$dir/err"); rc=$?
    [[ $rc == 0 && -s "$dir/err" ]] && fail "$ask: stderr: $(cat "$dir/err")"
    [[ $rc == 0 ]] || fail "$ask: exit $rc"
    grep -q "^usage: cs48210 $command" <<<"$out" || fail "$ask: no usage line: $out"
    grep -q -- "--help" <<<"$out" || fail "$ask: no options"
  done
done
"$cli" help compile | grep -q -- "--out DIR" || fail "compile's options not shown"

"$cli" help no-such-command >"$dir/out" 2>"$dir/err"; rc=$?
[[ $rc == 2 && ! -s "$dir/out" ]] || fail "help of an unknown command: exit $rc"
grep -q "^cs48210: unknown command 'no-such-command'" "$dir/err" || fail "help unknown: $(cat "$dir/err")"
"$cli" help check map >/dev/null 2>&1; [[ $? == 2 ]] || fail "help with two commands is no usage error"
"$cli" help | grep -q "^usage: cs48210 COMMAND" || fail "help alone"

version=$("$cli" --version) || fail "--version exit $?"
grep -Eq "^cs48210 [0-9]+\.[0-9]+" <<<"$version" || fail "--version: $version"
grep -q "^data folder: $(dirname "$(readlink -f "$cli")")" <<<"$version" || fail "--version of a build: $version"

"$cli" --completion >"$dir/completion" || fail "--completion exit $?"
bash -n "$dir/completion" || fail "completion script does not parse"
complete_words() {   # complete_words WORD...: what Tab offers after them
  bash -c 'source "$1"; shift; COMP_WORDS=(cs48210 "$@"); COMP_CWORD=$#; _cs48210; printf "%s\n" "${COMPREPLY[@]}"' \
    _ "$dir/completion" "$@"
}
for command in $commands; do
  complete_words "" | grep -qx "$command" || fail "completion lacks $command"
done
[[ $(complete_words ex) == $'export-language\nexport-table' ]] || fail "completion of ex: $(complete_words ex)"
[[ $(complete_words probe CONF --t) == "--timeout" ]] || fail "completion of probe --t: $(complete_words probe CONF --t)"
[[ $(complete_words help ma) == "map" ]] || fail "completion of help ma"

exit $failures
