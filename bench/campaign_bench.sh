#!/usr/bin/env bash
# The wall-clock time of an update campaign against its floor, in the same
# run: DEVICES configurations, each for a device on 127.0.x.y (which
# answers echo requests), updated by a stand-in updater that sleeps 1 s,
# with `cs48210 campaign --parallel SLOTS`. The floors: DEVICES / SLOTS
# seconds (the sleeps alone, perfectly packed), and the same stand-in run
# DEVICES times on SLOTS processes by xargs. Target: campaign / DEVICES/SLOTS
# at most 1.3. Exit 1 when the target is missed.
#
#     bench/campaign_bench.sh build/release/cs48210 [DEVICES] [SLOTS]
set -u
cli_built="$(realpath "$1")"
devices="${2:-200}"
slots="${3:-8}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

mkdir -p "$dir/prog" "$dir/fleet"
cp "$cli_built" "$dir/prog/cs48210"
cat >"$dir/prog/Ethernet_Update" <<'UPDATER'
#!/bin/sh
sleep 1
exit 0
UPDATER
chmod 755 "$dir/prog/Ethernet_Update"

echo "configuration,address,option,wave,note" >"$dir/fleet/inventory.csv"
for ((i = 1; i <= devices; i++)); do
  mkdir -p "$dir/fleet/c$i"
  printf '<Par_Gen><IEC61850_Server_IP1>192</IEC61850_Server_IP1><IEC61850_Server_IP2>168</IEC61850_Server_IP2><IEC61850_Server_IP3>%d</IEC61850_Server_IP3><IEC61850_Server_IP4>%d</IEC61850_Server_IP4><NTP_Poll_Time>60</NTP_Poll_Time></Par_Gen><!--SW_VERSION = 1.003-->' \
    $((i / 250)) $((i % 250 + 1)) >"$dir/fleet/c$i/ParGen.xml"
  echo "c$i,127.0.$((i / 250 + 1)).$((i % 250 + 1)),2,," >>"$dir/fleet/inventory.csv"
done

seconds_since() { awk -v a="$1" -v b="$(date +%s%N)" 'BEGIN { printf "%.2f", (b - a) / 1e9 }'; }
quotient() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

start=$(date +%s%N)
seq "$devices" | xargs -P "$slots" -n 1 sh -c '"$0"' "$dir/prog/Ethernet_Update"
xargs_s=$(seconds_since "$start")

start=$(date +%s%N)
"$dir/prog/cs48210" campaign "$dir/fleet/inventory.csv" --parallel "$slots" >"$dir/stdout" 2>"$dir/stderr"
rc=$?
campaign_s=$(seconds_since "$start")
done_count=$(grep -c '"outcome":"done"' "$dir/fleet/inventory.campaign.jsonl")

ideal_s=$(quotient "$devices" "$slots")
ratio=$(quotient "$campaign_s" "$ideal_s")
echo "campaign of $devices devices on $slots slots: ${campaign_s} s, exit $rc, $done_count done"
echo "floor: ${ideal_s} s of sleeps packed perfectly; ${xargs_s} s for the stand-in alone under xargs -P $slots"
echo "ratio campaign / ideal: $ratio (target at most 1.3); campaign / xargs: $(quotient "$campaign_s" "$xargs_s")"
[[ $rc == 0 && $done_count == "$devices" ]] || { echo "not every device was done: $(tail -3 "$dir/stderr")"; exit 1; }
awk -v r="$ratio" 'BEGIN { exit !(r <= 1.3) }' || exit 1
