#!/usr/bin/env bash
# cs48210 campaign INVENTORY: a copy of cs48210 in a program folder of its
# own beside a stand-in updater, configurations in "$dir/fleet" and devices
# on 127.0.0.0/8, which answer echo requests. The stand-in keeps the job it
# was handed (seen/ADDRESS.xml) and the folder it was started from
# (seen/ADDRESS.slot), sleeps sleep/ADDRESS seconds and exits with
# status/ADDRESS (0 without it). One function per case, run from the list
# at the end; each starts from a fresh fleet.
source "$(dirname "$0")/cli_test_support.bash"
cli_built="$cli"
prog="$dir/prog"
fleet="$dir/fleet"
log="$fleet/inventory.campaign.jsonl"

mkdir -p "$prog"
cp "$cli_built" "$prog/cs48210"
cli="$prog/cs48210"
cat >"$prog/Ethernet_Update" <<'UPDATER'
#!/bin/sh
here="$(dirname "$0")"
prog="$(dirname "$(readlink -f "$0")")"
address="$(sed -n 's|.*<IP_Address_Dev>\([^<]*\)</IP_Address_Dev>.*|\1|p' "$here/Ethernet_Update.xml")"
mkdir -p "$prog/seen"
cp "$here/Ethernet_Update.xml" "$prog/seen/$address.xml"
echo "$here" >"$prog/seen/$address.slot"
sleep "$(cat "$prog/sleep/$address" 2>/dev/null || echo 0)"
exit "$(cat "$prog/status/$address" 2>/dev/null || echo 0)"
UPDATER
chmod 755 "$prog/Ethernet_Update"

# fresh_fleet N [ADDRESS_BASE]: configurations c1..cN for devices
# 127.0.0.(BASE+i), option 2 (configuration), no wave given.
fresh_fleet() {
  rm -rf "$fleet" "$prog/seen" "$prog/status" "$prog/sleep" "$prog/Ethernet_Update.xml"
  mkdir -p "$fleet" "$prog/status" "$prog/sleep"
  echo "configuration,address,option,wave,note" >"$fleet/inventory.csv"
  local i
  for ((i = 1; i <= $1; i++)); do
    mkdir -p "$fleet/c$i"
    printf '<Par_Gen><IEC61850_Server_IP1>192</IEC61850_Server_IP1><IEC61850_Server_IP2>168</IEC61850_Server_IP2><IEC61850_Server_IP3>0</IEC61850_Server_IP3><IEC61850_Server_IP4>%d</IEC61850_Server_IP4><NTP_Poll_Time>60</NTP_Poll_Time></Par_Gen><!--SW_VERSION = 1.003-->' \
      "$i" >"$fleet/c$i/ParGen.xml"
    echo "c$i,$(address "$i"),2,," >>"$fleet/inventory.csv"
  done
}
address() { echo "127.0.0.$((${2:-20} + $1))"; }

campaign() {
  "$cli" campaign "$fleet/inventory.csv" "$@" >"$dir/stdout" 2>"$dir/stderr"
  rc=$?
}
# outcome_of CONFIGURATION: the outcomes the log records for it, one a line.
outcome_of() { sed -n "s|.*\"configuration\":\"$1\".*\"outcome\":\"\([^\"]*\)\".*|\1|p" "$log"; }
wave_of() { sed -n "s|.*\"configuration\":\"$1\".*\"wave\":\([0-9]*\).*|\1|p" "$log"; }
field_of() { sed -n "s|.*\"configuration\":\"$1\".*\"$2\":\"\([^\"]*\)\".*|\1|p" "$log"; }

# Waves in order, one slot run exactly as Step 6 runs the updater: the job
# in the program folder, the images' digests and last_update recorded.
case_waves_one_slot() {
  fresh_fleet 5
  campaign --waves 1,40%,rest
  [[ $rc == 0 ]] || fail "waves: exit $rc: $(cat "$dir/stderr")"
  local waves="" i
  for i in 1 2 3 4 5; do waves+="$(wave_of c$i)"; done
  [[ $waves == 12233 ]] || fail "waves: $waves"
  for i in 1 2 3 4; do   # one slot: each device starts after the one before it has ended
    [[ ! "$(field_of c$((i + 1)) started)" < "$(field_of c$i ended)" ]] || fail "waves: c$((i + 1)) started before c$i ended"
  done
  [[ "$(cat "$prog/seen/$(address 3).slot")" == "$prog" ]] || fail "one slot: updater not run from the program folder"
  grep -q "<IP_Address_Dev>$(address 5)</IP_Address_Dev>" "$prog/Ethernet_Update.xml" || fail "one slot: job not in the program folder"
  [[ "$(field_of c2 bank1.bin)" == "$(sha256sum <"$fleet/c2/bin/bank1.bin" | cut -d' ' -f1)" ]] || fail "digest of bank 1"
  grep -q "<IP_Address_Dev>$(address 2)</IP_Address_Dev>" "$fleet/c2/last_update/Last_Update.xml" 2>/dev/null ||
    fail "last_update not kept"
  [[ "$(head -1 "${log%.jsonl}.csv")" == configuration,address,wave,started,ended,outcome,updater_exit,* ]] || fail "summary header"
  [[ "$(grep -c ',done,0,' "${log%.jsonl}.csv")" == 5 ]] || fail "summary: $(cat "${log%.jsonl}.csv")"
}

# A device of the inventory's own wave 1 goes first whatever its place.
case_inventory_wave() {
  fresh_fleet 3
  sed -i "s|^c3,\(.*\),2,,|c3,\1,2,1,|" "$fleet/inventory.csv"
  campaign
  [[ "$(wave_of c3)$(wave_of c1)$(wave_of c2)" == 122 ]] || fail "inventory wave: $(cat "$log")"
}

# The failure limit: past it no new device starts; devices refused by the
# check count as failures; a failed update keeps no last_update.
case_failure_limit() {
  fresh_fleet 6
  echo 5 >"$prog/status/$(address 2)"
  echo '<Par_Gen><NTP_Poll_Time>x</NTP_Poll_Time></Par_Gen>' >"$fleet/c3/ParGen.xml"
  campaign --max-failures 1
  [[ $rc == 1 ]] || fail "limit: exit $rc"
  [[ "$(outcome_of c1)|$(outcome_of c2)|$(outcome_of c3)" == "done|updater failed|refused by check" ]] &&
    grep -q '"configuration":"c2".*"updater_exit":5' "$log" ||
    fail "limit: $(cat "$log")"
  [[ "$(wc -l <"$log")" == 3 && ! -e "$prog/seen/$(address 4).xml" ]] || fail "limit: started past it"
  grep -q "6 devices: 1 done, 2 failed, 3 not started" "$dir/stdout" || fail "limit: $(cat "$dir/stdout")"
  grep -q "more than 1 failures" "$dir/stderr" || fail "limit: $(cat "$dir/stderr")"
  [[ ! -e "$fleet/c2/last_update" ]] || fail "failed update kept as last_update"
  # --force takes the refused configuration on; 50% of 6 allows three.
  rm -f "$log"
  campaign --force --max-failures 50%
  [[ "$(outcome_of c3)" == done && $rc == 1 ]] || fail "force: $(cat "$log")"
}

# Parallel slots: each runs the updater from a staging folder of its own
# beside its own job file; two slots take four 1 s updates in about 2 s.
case_parallel_slots() {
  fresh_fleet 4
  local i
  for i in 1 2 3 4; do echo 1 >"$prog/sleep/$(address "$i")"; done
  local start=$(date +%s%N)
  campaign --parallel 2
  local ms=$((($(date +%s%N) - start) / 1000000))
  [[ $rc == 0 ]] || fail "parallel: exit $rc: $(cat "$dir/stderr")"
  ((ms < 3500)) || fail "parallel: four 1 s updates on two slots took $ms ms"
  for i in 1 2 3 4; do
    local slot="$(cat "$prog/seen/$(address "$i").slot")"
    [[ $slot == "$fleet/inventory.campaign.slots/slot-"[12] ]] || fail "parallel: c$i from $slot"
    grep -q "<IP_Address_Dev>$(address "$i")</IP_Address_Dev>" "$prog/seen/$(address "$i").xml" ||
      fail "parallel: c$i was handed another device's job"
  done
  [[ "$(cat "$prog"/seen/*.slot | sort -u | wc -l)" == 2 ]] || fail "parallel: not two slots"
  [[ ! -e "$prog/Ethernet_Update.xml" ]] || fail "parallel: job written into the program folder"
}

# A dry run checks, compiles, tests and writes the jobs, but starts no
# updater and records nothing as done: --resume then updates every device.
case_dry_run() {
  fresh_fleet 2
  campaign --dry-run --parallel 2
  [[ $rc == 0 ]] || fail "dry run: exit $rc: $(cat "$dir/stderr")"
  [[ ! -e "$prog/seen" ]] || fail "dry run: updater started"
  [[ "$(outcome_of c1)$(outcome_of c2)" == "dry rundry run" ]] || fail "dry run: $(cat "$log")"
  [[ -f "$fleet/c1/bin/bank1.bin" && ! -e "$fleet/c1/last_update" ]] || fail "dry run: images or last_update"
  ls "$fleet"/inventory.campaign.slots/slot-*/Ethernet_Update.xml >/dev/null 2>&1 || fail "dry run: no job written"
  campaign
  [[ $rc == 2 ]] && grep -q "give --resume" "$dir/stderr" || fail "existing log without --resume: exit $rc"
  campaign --resume
  [[ $rc == 0 && -e "$prog/seen/$(address 1).xml" && -e "$prog/seen/$(address 2).xml" ]] ||
    fail "resume after a dry run: exit $rc"
}

# Killed while the third device's updater runs: what was recorded stays, a
# torn last line is skipped, and --resume updates only what is not done.
case_resume_after_kill() {
  fresh_fleet 4
  echo 30 >"$prog/sleep/$(address 3)"
  setsid "$cli" campaign "$fleet/inventory.csv" >/dev/null 2>&1 &
  local pid=$! waited=0
  while [[ ! -e "$prog/seen/$(address 3).xml" ]] && ((waited++ < 200)); do sleep 0.05; done
  kill -KILL -- "-$pid"
  wait "$pid" 2>/dev/null
  [[ "$(outcome_of c1)$(outcome_of c2)" == donedone && "$(wc -l <"$log")" == 2 ]] || fail "kill: $(cat "$log")"
  printf '{"configuration":"c4","address":"%s","outcome":"do' "$(address 4)" >>"$log"
  rm -rf "$prog/seen" "$prog/sleep/$(address 3)"
  campaign --resume
  [[ $rc == 0 ]] || fail "resume: exit $rc: $(cat "$dir/stderr")"
  [[ ! -e "$prog/seen/$(address 1).xml" && -e "$prog/seen/$(address 3).xml" ]] || fail "resume: done devices updated again"
  [[ "$(grep -c '"outcome":"done"' "$log")" == 4 ]] || fail "resume: $(cat "$log")"
  grep -q "4 devices: 2 done, 0 failed, 0 not started, 2 done before" "$dir/stdout" || fail "resume: $(cat "$dir/stdout")"
}

# Devices that do not answer: in a private network namespace where
# 127.0.0.0/25 answers and 127.0.0.128/25 leads to a tun device that no one
# reads. Needs root and the right to make the namespace and the device.
case_no_echo() {
  local net='ip link set lo up && ip addr del 127.0.0.1/8 dev lo && ip addr add 127.0.0.1/25 dev lo &&
    ip tuntap add silent mode tun && ip link set silent up && ip route add 127.0.0.128/25 dev silent'
  if [[ "$(id -u)" != 0 ]] || ! unshare -n sh -c "$net" 2>/dev/null; then
    echo "SKIP no echo: needs root and a private network namespace with a tun device"
    return
  fi
  fresh_fleet 2
  sed -i "s|^c2,[^,]*,|c2,127.0.0.200,|" "$fleet/inventory.csv"
  unshare -n sh -c "$net"' && exec "$0" campaign "$1" --parallel 2' "$cli" "$fleet/inventory.csv" >"$dir/stdout" 2>"$dir/stderr"
  rc=$?
  [[ $rc == 1 && "$(outcome_of c1)|$(outcome_of c2)" == "done|no echo" ]] || fail "no echo: exit $rc: $(cat "$log")"
  [[ "$(field_of c2 detail)" == "Device Not Found!" && ! -e "$prog/seen/127.0.0.200.xml" ]] || fail "no echo: $(cat "$log")"
}

case_usage_errors() {
  fresh_fleet 1
  local args
  for args in "--waves 0" "--waves 1,x" "--max-failures x" "--max-failures 101%" "--parallel 0" "--log $dir/x.csv"; do
    # shellcheck disable=SC2086
    campaign $args
    [[ $rc == 2 ]] || fail "usage '$args': exit $rc"
  done
  [[ ! -e "$log" ]] || fail "usage error: log written"
  printf 'configuration,address,option,wave,note\nc1,300.0.0.1,2,,\n' >"$fleet/inventory.csv"
  campaign
  [[ $rc == 2 ]] && grep -q "line 2" "$dir/stderr" || fail "bad inventory: exit $rc: $(cat "$dir/stderr")"
}

for case in case_waves_one_slot case_inventory_wave case_failure_limit case_parallel_slots case_dry_run \
  case_resume_after_kill case_no_echo case_usage_errors; do
  "$case"
done

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "campaign: all passed"
