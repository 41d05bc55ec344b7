#!/usr/bin/env bash
# cs48210 update towards a device that does not answer: 127.0.0.1 of a
# private network namespace that ignores echo requests. About 5 s of
# requests, then exit 3 with nothing handed to the updater. Needs root and
# the right to make network namespaces; skipped (exit 77) without them.
source "$(dirname "$0")/update_test_support.bash"

if [[ "$(id -u)" != 0 ]] || ! unshare -n sh -c 'ip link set lo up && echo 1 >/proc/sys/net/ipv4/icmp_echo_ignore_all' 2>/dev/null; then
  echo "SKIP: needs root and the right to make a private network namespace"
  exit 77
fi

start=$(date +%s%N)
unshare -n sh -c 'ip link set lo up && echo 1 >/proc/sys/net/ipv4/icmp_echo_ignore_all && exec "$0" update "$1" --ip 127.0.0.1' \
  "$cli" "$dir/plant" >"$dir/stdout" 2>"$dir/stderr"
rc=$?
ms=$((($(date +%s%N) - start) / 1000000))
[[ $rc == 3 ]] || fail "silent device: exit $rc: $(cat "$dir/stderr")"
grep -q "Device Not Found!" "$dir/stderr" || fail "silent device: $(cat "$dir/stderr")"
# At least the 5 s of the test; the upper bound says only that it gave up.
((ms >= 5000 && ms < 30000)) || fail "silent device: gave up after $ms ms"
[[ ! -e "$dir/prog/Ethernet_Update.xml" && ! -e "$dir/prog/job-seen.xml" ]] || fail "silent device: job handed over"

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "update_silent_device: all passed"
