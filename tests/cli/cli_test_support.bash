# What every command-line test script starts with: the program under test
# (the script's first argument), a temporary folder removed at exit, and a
# failure counter that `fail` raises; each script ends by turning it into
# its exit code.
# Sourced, not run: its name does not end in .sh, so it is no test itself.
set -u
cli="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
failures=0

fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

