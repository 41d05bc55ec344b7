#!/usr/bin/env bash
# cs48210 against files that cannot be reached or are not XML: check says
# "not readable" (exit 2) and compile refuses naming the file, leaving the
# images it would have replaced; a FIFO never hangs either; check reads the
# certificates file too, reports what the compiler would refuse and warns
# about rows the dialogs never show; long names and stale temporaries.
source "$(dirname "$0")/cli_test_support.bash"

conf() {   # conf NAME: a configuration that passes and compiles, with images from an earlier compile
  mkdir -p "$dir/$1/bin"
  printf '<Par_Gen><NTP_Poll_Time>60</NTP_Poll_Time></Par_Gen>' >"$dir/$1/ParGen.xml"
  printf 'old one' >"$dir/$1/bin/bank1.bin"
  printf 'old two' >"$dir/$1/bin/bank2.bin"
}
run() { out="$(timeout 20 "$cli" "$@" 2>"$dir/stderr")"; rc=$?; err="$(cat "$dir/stderr")"; }
untouched() { [[ "$(cat "$dir/$1/bin/bank1.bin")" == "old one" && "$(cat "$dir/$1/bin/bank2.bin")" == "old two" ]]; }

files=(ParGen.xml IEC61850_Variables.xml ModbusTCPM_SetAccess.xml TLS_Known_Cert.xml)
n=0
for file in "${files[@]}"; do
  for kind in loop fifo folder conflict reference twice; do
    n=$((n + 1)); c="c$n"; conf "$c"; rm -f "$dir/$c/$file"
    case $kind in
      loop) ln -s "$file" "$dir/$c/$file" ;;
      fifo) mkfifo "$dir/$c/$file" ;;
      folder) mkdir "$dir/$c/$file" ;;
      conflict) printf '<T/>\n=======\n<T/>\n>>>>>>> other\n' >"$dir/$c/$file" ;;
      reference) printf '<T><NTP_Server_URL>&#&#48;</NTP_Server_URL></T>' >"$dir/$c/$file" ;;
      twice) printf '<T><row Enable="Y" Enable="N"/></T>' >"$dir/$c/$file" ;;
    esac
    run check "$dir/$c"
    [[ $rc == 2 ]] || fail "check, $kind $file: exit $rc"
    grep -q "^$file: not readable: ." <<<"$out" || fail "check, $kind $file: $out"
    run compile "$dir/$c"
    [[ $rc == 1 ]] || fail "compile, $kind $file: exit $rc"
    grep -q "$file: cannot be read" <<<"$err" || fail "compile, $kind $file: $err"
    untouched "$c" || fail "compile, $kind $file: the images were replaced"
  done
done

# The compiler's own refusal: a TLS key that overflows bank 2.
conf big
{ printf '<Par_Gen><NTP_Poll_Time>60</NTP_Poll_Time><TLS_Server_Enable>1</TLS_Server_Enable><TLS_Server_Key>'
  head -c 600000 /dev/zero | tr '\0' 'K'
  printf '</TLS_Server_Key></Par_Gen>'; } >"$dir/big/ParGen.xml"
run check "$dir/big"
[[ $rc == 1 ]] || fail "key over the bank's limit: exit $rc: $out"
grep -q '^ParGen.xml: OK$' <<<"$out" || fail "key over the bank's limit, ParGen line: $out"
grep -q '^compile: .' <<<"$out" || fail "key over the bank's limit, no refusal: $out"

# Rows the compiler takes beyond the 50 the variables dialog shows.
conf many
{ printf '<IEC61850_Variables>'
  for i in $(seq 0 59); do
    printf '<row Enable="Y" Name="V%d" Type="Integer 16 Bit" Length="2" Position="%d" Conversion="None" MultiplicationFactor="1"/>' $i $((i * 2))
  done
  printf '</IEC61850_Variables>'; } >"$dir/many/IEC61850_Variables.xml"
run check "$dir/many"
[[ $rc == 1 ]] || fail "60 variables: exit $rc: $out"
grep -q '^IEC61850_Variables.xml: OK$' <<<"$out" || fail "60 variables, dialog line: $out"
grep -q '^IEC61850_Variables.xml: warning: 10 enabled rows after row 50 ' <<<"$out" || fail "60 variables, warning: $out"

# A temporary left by a killed compile goes with the next one; a file of
# another program stays, whatever its name looks like.
conf stale
printf 'left over' >"$dir/stale/bin/.cs48210-0123456789abcdef.tmp"
printf 'not ours' >"$dir/stale/bin/bank1.bin.tmp-Ab12Cd"
run compile "$dir/stale"
[[ $rc == 0 ]] || fail "compile after a kill: exit $rc: $err"
[[ "$(ls -A "$dir/stale/bin" | tr '\n' ' ')" == "bank1.bin bank1.bin.tmp-Ab12Cd bank2.bin " ]] || fail "stale temporary: $(ls -A "$dir/stale/bin")"
[[ "$(ls -A "$dir/stale" | tr '\n' ' ')" == "ParGen.xml bin " ]] || fail "leftovers beside bin: $(ls -A "$dir/stale")"

# The longest legal name can be written.
long="$dir/$(printf 'n%.0s' $(seq 1 245))"
run export-language "$long"
[[ $rc == 0 && -s "$long" ]] || fail "export onto a 245-character name: exit $rc: $err"

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "all hostile file tests passed"
