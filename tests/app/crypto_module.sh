#!/usr/bin/env bash
# crypto_module.sh CHECK_PROGRAM: the Configurator's OpenSSL comes with the
# module libcs48210_crypto.so, loaded from beside the program on the first
# use. CHECK_PROGRAM (tests/app/Crypto_Module_Check.cpp) links the same
# loader: beside the built module it hashes and inspects through OpenSSL;
# alone in a folder, or beside a module that does not load, it says why
# OpenSSL is not available, and the inspection gives that as the reason the
# key cannot be read.
set -u
check=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
expect() {   # expect WHAT OUTPUT LINE...
  local what=$1 output=$2
  shift 2
  for line in "$@"; do
    grep -qxF -- "$line" <<<"$output" || { echo "FAIL $what: no line \"$line\" in:"; echo "$output"; failures=$((failures + 1)); }
  done
}

expect "beside the module" "$("$check")" \
  "sha256: ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad" "finding: 0 "

cp "$check" "$dir/check"
missing="OpenSSL is not available: the module libcs48210_crypto.so is in none of $dir"
expect "without the module" "$("$dir/check")" "unavailable: $missing" "sha256: " "finding: 1 $missing"

echo "not a library" >"$dir/libcs48210_crypto.so"
output=$("$dir/check")
grep -q "^unavailable: OpenSSL is not available: the module libcs48210_crypto.so did not load: .*$dir/libcs48210_crypto.so" \
  <<<"$output" || { echo "FAIL a broken module: $output"; failures=$((failures + 1)); }
exit $((failures > 0))
