#!/usr/bin/env bash
# Fleet check over many generated configurations, measured against its
# floor in the same run: a shell loop calling `cs48210 check` once per
# configuration (over a subset, scaled to the whole count), one job against
# two, and the peak memory of the run for two counts (it must not grow with
# the count: configurations are read, checked and released one by one).
#
#     bench/fleet/fleet_check.sh build/release/cs48210 [COUNT] [LOOP_SUBSET]
#
# Prints the times, the ratios and the peak resident sizes.
set -u
cli="$(realpath "$1")"
count="${2:-1000}"
subset="${3:-200}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

make_configuration() {   # make_configuration NUMBER
  local n="$1" folder="$dir/PROJECTS/conf$(printf '%04d' "$1")"
  local c=$((n / 250)) d=$((n % 250 + 1))
  mkdir -p "$folder"
  printf '<Par_Gen><IEC61850_Server_IP1>10</IEC61850_Server_IP1><IEC61850_Server_IP2>10</IEC61850_Server_IP2><IEC61850_Server_IP3>%s</IEC61850_Server_IP3><IEC61850_Server_IP4>%s</IEC61850_Server_IP4><Modbus_TCP_Master_IP1>10</Modbus_TCP_Master_IP1><Modbus_TCP_Master_IP2>20</Modbus_TCP_Master_IP2><Modbus_TCP_Master_IP3>%s</Modbus_TCP_Master_IP3><Modbus_TCP_Master_IP4>%s</Modbus_TCP_Master_IP4><NTP_Poll_Time>60</NTP_Poll_Time></Par_Gen>' \
    "$c" "$d" "$c" "$d" >"$folder/ParGen.xml"
  local rules="" variables="" r
  for r in 0 1 2 3 4 5 6 7; do
    rules+="<row Enable=\"Y\" IP_Address=\"10.30.$c.$d\" Port=\"502\" Slave_ID=\"$((r + 1))\" Type=\"Holding Register\" Address=\"$((r * 10))\" NPoint=\"2\" PollTime=\"1000\" OnChange=\"N\" MaxError=\"0\" Position=\"$((r * 4))\" Bit=\"\" Mnemonic=\"Value$r\"/>"
    variables+="<row Enable=\"Y\" Name=\"Value$r\" Type=\"Float\" Length=\"4\" Position=\"$((r * 4))\" StartBit=\"0\" Conversion=\"None\" MultiplicationFactor=\"None\"/>"
  done
  printf '<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read>%s</Modbus_Read><Modbus_Write></Modbus_Write></PROFINET_Master_to_Modbus_TCP_Master>' \
    "$rules" >"$folder/ModbusTCPM_SetAccess.xml"
  printf '<IEC61850_Variables>%s</IEC61850_Variables>' "$variables" >"$folder/IEC61850_Variables.xml"
}

seconds() {   # seconds COMMAND...: the wall time of the command, its output dropped
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }'
}

processor_seconds() {   # processor_seconds COMMAND...: user + system time of the command
  /usr/bin/time -f '%U %S' "$@" 2>&1 >/dev/null | tail -n 1 | awk '{ printf "%.3f", $1 + $2 }'
}

peak_kb() {   # peak_kb COMMAND...: the peak resident size in kB
  /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1
}

check_loop() {   # the floor: one process per configuration
  local folder
  for folder in $(ls -d "$dir"/PROJECTS/* | head -n "$subset"); do
    "$cli" check "$folder"
  done
}

for ((n = 0; n < count; n++)); do make_configuration "$n"; done
echo "configurations: $count (8 read rules and 8 variables each)"

one_job=$(seconds "$cli" fleet check "$dir/PROJECTS" --jobs 1)
two_jobs=$(seconds "$cli" fleet check "$dir/PROJECTS" --jobs 2)
loop=$(seconds check_loop)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
loop_scaled=$(awk -v t="$loop" -v c="$count" -v s="$subset" 'BEGIN { printf "%.3f", t * c / s }')
echo "fleet check --jobs 1:    ${one_job} s"
echo "fleet check --jobs 2:    ${two_jobs} s"
echo "shell loop of check:     ${loop} s for $subset, ${loop_scaled} s scaled to $count"
echo "loop / fleet (2 jobs):   $(ratio "$loop_scaled" "$two_jobs")"
echo "loop / fleet (1 job):    $(ratio "$loop_scaled" "$one_job")"
echo "1 job / 2 jobs:          $(ratio "$one_job" "$two_jobs")"
echo "cores: $(nproc); load before the run: $(cut -d' ' -f1-3 /proc/loadavg)"

if [[ -x /usr/bin/time ]]; then
  # On a machine shared with other work the wall-time ratio of two jobs to
  # one is bounded by the share of the processors this session gets (the
  # scheduler shares them between sessions, not threads); the processor time
  # shows whether the second thread adds work of its own.
  echo "processor time, 1 job:   $(processor_seconds "$cli" fleet check "$dir/PROJECTS" --jobs 1) s"
  echo "processor time, 2 jobs:  $(processor_seconds "$cli" fleet check "$dir/PROJECTS" --jobs 2) s"
  peak_all=$(peak_kb "$cli" fleet check "$dir/PROJECTS" --jobs 2)
  mkdir -p "$dir/SMALL"
  for folder in $(ls -d "$dir"/PROJECTS/* | head -n 50); do ln -s "$folder" "$dir/SMALL/"; done
  peak_small=$(peak_kb "$cli" fleet check "$dir/SMALL" --jobs 2)
  echo "peak memory: ${peak_all} kB for $count configurations, ${peak_small} kB for 50"
fi
