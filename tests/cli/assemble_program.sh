#!/usr/bin/env bash
# tools/assemble_program.sh BUILD_DIR PROGRAM_DIR, as ./run calls it from the
# repository's root: the executables and the shipped language files are
# replaced in the program folder, while PROJECTS/, MASTER/, Verdalis.xml and
# every other file the user keeps there stay exactly as they were (content,
# mode and time), assembly after assembly. The build folder is a stand-in.
source "$(dirname "$0")/cli_test_support.bash"
repo="$(cd "$(dirname "$0")/../.." && pwd)"
build="$dir/build"
program="$dir/program"

mkdir -p "$build"
for name in Configurator cs48210; do
  printf '#!/bin/sh\necho %s\n' "$name" >"$build/$name"
  chmod 755 "$build/$name"
done
echo 'trend module' >"$build/libcs48210_trend.so"
echo 'OpenSSL module' >"$build/libcs48210_crypto.so"

# What a user keeps in the program folder, and older copies of what is shipped.
mkdir -p "$program/PROJECTS/Sub 7/bin" "$program/MASTER" "$program/LANGUAGE" "$program/notes"
echo '<Par_Gen/>' >"$program/PROJECTS/Sub 7/ParGen.xml"
printf '\x90\xd0\x03\x00' >"$program/PROJECTS/Sub 7/bin/bank1.bin"
printf 'firmware\x00' >"$program/MASTER/Dod48210.sim"
echo '<Verdalis><Language>Italiano</Language></Verdalis>' >"$program/Verdalis.xml"
echo 'own words' >"$program/LANGUAGE/Mine.lng"
echo 'call the plant' >"$program/notes/todo.txt"
echo '<Ethernet_Update/>' >"$program/Ethernet_Update.xml"
echo 'old' >"$program/LANGUAGE/English.lng"
echo 'old' >"$program/Configurator"
chmod 640 "$program/Verdalis.xml"
touch -d '2020-01-02 03:04:05' "$program/PROJECTS/Sub 7/ParGen.xml" "$program/Verdalis.xml" "$program/notes/todo.txt"

# Every file the user keeps: mode, size, time and content; and no file more
# in the user's folders than was put there.
user_files() {
  (cd "$program" &&
    for file in "PROJECTS/Sub 7/ParGen.xml" "PROJECTS/Sub 7/bin/bank1.bin" MASTER/Dod48210.sim Verdalis.xml \
                LANGUAGE/Mine.lng notes/todo.txt Ethernet_Update.xml; do
      stat -c '%n %F %a %s %Y' "$file" && md5sum "$file"
    done
    find PROJECTS MASTER notes | sort)
}
before="$(user_files)"

for round in 1 2; do
  (cd "$repo" && tools/assemble_program.sh "$build" "$program") >"$dir/out" 2>&1 || fail "round $round: $(cat "$dir/out")"
  [[ "$(user_files)" == "$before" ]] || fail "round $round: the user's files changed: $(diff <(echo "$before") <(user_files))"
  for name in Configurator cs48210; do
    cmp -s "$build/$name" "$program/$name" || fail "round $round: $name not replaced"
    [[ -x "$program/$name" ]] || fail "round $round: $name not executable"
  done
  for file in "$repo"/shipped/LANGUAGE/*; do
    cmp -s "$file" "$program/LANGUAGE/$(basename "$file")" || fail "round $round: $(basename "$file") not shipped"
  done
done

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "assemble_program: all passed"
