#!/usr/bin/env bash
# cs48210 check CONF_DIR on the two table files: one line per file, the first
# fault of each, unreadable files reported while the others are still
# checked, and the exit code the worst of all lines.
source "$(dirname "$0")/cli_test_support.bash"

conf() {   # conf NAME: a configuration whose ParGen.xml passes
  mkdir -p "$dir/$1"
  printf '<Par_Gen><NTP_Poll_Time>60</NTP_Poll_Time></Par_Gen>' >"$dir/$1/ParGen.xml"
}
run() { out="$("$cli" check "$dir/$1" 2>/dev/null)"; rc=$?; }
has() { grep -qxF -- "$1" <<<"$out" || fail "$2: missing line '$1' in: $out"; }

conf empty
run empty
[[ $rc == 0 ]] || fail "empty configuration: exit $rc"
[[ "$out" == $'ParGen.xml: OK\nIEC61850_Variables.xml: OK\nModbusTCPM_SetAccess.xml: OK\nTLS_Known_Cert.xml: OK' ]] \
  || fail "empty configuration: $out"

conf variables
printf '<IEC61850_Variables><row Enable="Y" Name="A" Type="Integer 16 Bit" Length="2" Position="0" Conversion="None" MultiplicationFactor="1"/>
<row Enable="Y" Name="B" Type="Integer 16 Bit" Length="2" Position="2" Conversion="None" MultiplicationFactor="1"/>
<row Enable="Y" Name="C" Type="Integer 16 Bit" Length="2" Position="1500" Conversion="None" MultiplicationFactor="1"/></IEC61850_Variables>' \
  >"$dir/variables/IEC61850_Variables.xml"
run variables
[[ $rc == 1 ]] || fail "variable fault: exit $rc"
has "IEC61850_Variables.xml: Error row 3!! Position must be between 0 and 1437" "variable fault"

conf broken
printf '<IEC61850_Variables><row' >"$dir/broken/IEC61850_Variables.xml"
printf '<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read/></PROFINET_Master_to_Modbus_TCP_Master>' \
  >"$dir/broken/ModbusTCPM_SetAccess.xml"
run broken
[[ $rc == 2 ]] || fail "unreadable files: exit $rc"
grep -q '^IEC61850_Variables.xml: not readable: .' <<<"$out" || fail "ill-formed variables: $out"
grep -q '^ModbusTCPM_SetAccess.xml: not readable: .*Modbus_Write' <<<"$out" || fail "modbus stopped early: $out"
has "ParGen.xml: OK" "other files still checked"

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "all table check tests passed"
