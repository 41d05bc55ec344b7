#!/usr/bin/env bash
# cs48210 report CONF_DIR --out FILE.pdf|FILE.html: in each language and
# each form the report names every enabled variable, every slave, every
# certificate's fingerprint and both images' SHA-256 (the PDF's text read
# back with pdftotext, its configuration name on every page); the secrets
# planted in the configuration (the key's PEM text, its password, the
# server password, and their base64 and hexadecimal forms) are in no byte
# of either file, nor in the PDF's decompressed text; the HTML is
# well-formed and its map holds one shape per enabled row.
source "$(dirname "$0")/cli_test_support.bash"

for tool in pdftotext pdfinfo openssl xmllint base64 sha256sum; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
shipped="$(cd "$(dirname "$0")/../../shipped/LANGUAGE" && pwd)"
conf="$dir/Plant_A"
key_password="Key-Pass-7731"
server_password="Srv-Secret-9902"

make_certificates() {
  (cd "$conf" &&
    openssl req -x509 -newkey rsa:2048 -nodes -keyout root.key -subj "/CN=Test Root" -days 365 -out root.pem &&
    openssl req -newkey rsa:2048 -keyout key.pem -passout "pass:$key_password" -subj "/CN=Gateway" -out srv.csr &&
    openssl x509 -req -in srv.csr -CA root.pem -CAkey root.key -CAcreateserial -days 200 -out srv.pem &&
    openssl req -x509 -newkey rsa:2048 -nodes -keyout client.key -subj "/CN=SCADA" -days 300 -out client.pem
  ) >/dev/null 2>&1 || { echo "openssl could not make the test certificates"; exit 1; }
}

xml_text() { sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' -e 's/"/\&quot;/g' "$1" | sed ':a;N;$!ba;s/\n/\&#10;/g'; }

octets() { local key=$1; shift; local i=1; for o in "$@"; do printf '<%s%d>%s</%s%d>' "$key" $i "$o" "$key" $i; i=$((i + 1)); done; }

read_rule() {   # read_rule SLAVE ID ADDRESS POSITION MNEMONIC
  printf '<row Enable="Y" IP_Address="%s" Port="502" Slave_ID="%s" Type="Holding Register" Address="%s" NPoint="2" PollTime="100" MaxError="0" Position="%s" Bit="" Mnemonic="%s"/>' "$@"
}

variable() {   # variable ENABLE NAME POSITION
  printf '<row Enable="%s" Name="%s" Type="Int" Length="4" ReadOnly="N" Position="%s" StartBit="0" Conversion="None" MultiplicationFactor="None"/>' "$@"
}

make_configuration() {
  mkdir -p "$conf"
  make_certificates
  {
    printf '<Par_Gen>%s%s' "$(octets IEC61850_Server_IP 10 20 30 40)" "$(octets Modbus_TCP_Master_IP 10 20 31 5)"
    printf '<IEC61850_Server_Password>%s</IEC61850_Server_Password><TLS_Server_Enable>1</TLS_Server_Enable>' "$server_password"
    printf '<TLS_Server_Key>%s</TLS_Server_Key>' "$(xml_text "$conf/key.pem")"
    printf '<TLS_Server_Key_Password>%s</TLS_Server_Key_Password>' "$key_password"
    printf '<TLS_Server_Server_Certificate>%s</TLS_Server_Server_Certificate>' "$(xml_text "$conf/srv.pem")"
    printf '<TLS_Server_Root_Certificate>%s</TLS_Server_Root_Certificate></Par_Gen>' "$(xml_text "$conf/root.pem")"
  } >"$conf/ParGen.xml"
  printf '<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read>%s%s%s</Modbus_Read><Modbus_Write>%s</Modbus_Write></PROFINET_Master_to_Modbus_TCP_Master>' \
    "$(read_rule 10.20.31.11 1 0 0 Flow_Meter)" "$(read_rule 10.20.31.12 2 10 4 Press)" \
    "$(read_rule 10.20.31.11 1 20 8 Level_In)" \
    '<row Enable="Y" IP_Address="10.20.31.13" Port="502" Slave_ID="3" Type="Holding Register" Address="500" NPoint="1" PollTime="100" OnChange="Y" OnCMD="N" MaxError="0" Position="100" Bit="" Mnemonic="SetPoint"/>' \
    >"$conf/ModbusTCPM_SetAccess.xml"
  printf '<IEC61850_Variables>%s%s%s%s</IEC61850_Variables>' "$(variable Y Var_Flow 0)" "$(variable Y Var_Coefficient 4)" \
    "$(variable N Var_Disabled 12)" "$(variable Y Var_Level 8)" >"$conf/IEC61850_Variables.xml"
  printf '<TLS_Server_Known_Cert><row Enable="Y" Certificate="%s" Mnemonic="scada"/></TLS_Server_Known_Cert>' \
    "$(xml_text "$conf/client.pem")" >"$conf/TLS_Known_Cert.xml"
  "$cli" compile "$conf" >/dev/null 2>&1 || fail "the test configuration does not compile"
}

# What every report must name.
expected_texts() {
  printf '%s\n' Plant_A Var_Flow Var_Coefficient Var_Level 10.20.31.11 10.20.31.12 10.20.31.13 10.20.30.40
  for cert in srv root client; do openssl x509 -noout -fingerprint -sha256 -in "$conf/$cert.pem" | cut -d= -f2; done
  sha256sum "$conf/bin/bank1.bin" "$conf/bin/bank2.bin" | cut -d' ' -f1
}

# A secret as it is, in base64 at each of the three alignments (the
# characters that depend on the secret alone) and in hexadecimal.
secret_forms() {
  local secret=$1 prefix encoded
  printf '%s\n' "$secret"
  for prefix in "" "x" "xx"; do
    encoded=$(printf '%s%s' "$prefix" "$secret" | base64 -w0)
    local from=$(( ${#prefix} ? 4 : 0 ))
    printf '%s\n' "${encoded:from:$(( ${#encoded} - from - 4 ))}"
  done
  printf '%s' "$secret" | od -An -tx1 | tr -d ' \n'; echo
  printf '%s' "$secret" | od -An -tx1 | tr -d ' \n' | tr a-f A-F; echo
}

planted_secrets() {
  secret_forms "$key_password"
  secret_forms "$server_password"
  grep -v -- '-----' "$conf/key.pem"   # every line of the key's PEM text
}

check_report() {   # check_report WHAT FILE TEXT_FILE TITLE
  local what=$1 file=$2 text=$3 title=$4 line
  while IFS= read -r line; do
    grep -qF -- "$line" "$text" || fail "$what: '$line' is missing"
  done < <(expected_texts)
  grep -qF "$title" "$text" || fail "$what: the title '$title' is missing"
  grep -qF Var_Disabled "$text" && fail "$what: a disabled variable is listed"
  while IFS= read -r line; do
    grep -qaF -- "$line" "$file" && fail "$what: the secret '$line' is in the file"
    grep -qaF -- "$line" "$text" && fail "$what: the secret '$line' is in the text"
  done < <(planted_secrets)
}

check_pdf_pages() {   # check_pdf_pages WHAT FILE PAGE_SIZE
  local what=$1 file=$2 pages page
  pages=$(pdfinfo "$file" | sed -n 's/^Pages: *//p')
  ((pages >= 7)) || fail "$what: only $pages pages (each section starts a page)"
  pdfinfo "$file" | grep -q "^Page size: *$3" || fail "$what: page size is not $3"
  for ((page = 1; page <= pages; page++)); do
    pdftotext -f $page -l $page "$file" - | grep -qF Plant_A || fail "$what: page $page lacks the configuration's name"
  done
}

make_configuration

# language file | title in that language
cases=(
  "|Commissioning report"
  "$shipped/Italiano.lng|Rapporto di messa in servizio"
  "$shipped/Deutsch.lng|Inbetriebnahmebericht"
)
for case in "${cases[@]}"; do
  language=${case%%|*} title=${case#*|}
  name=$(basename "${language:-English}" .lng)
  options=(); [[ -n $language ]] && options=(--language "$language")
  for form in pdf html; do
    out="$dir/$name.$form"
    "$cli" report "$conf" --out "$out" "${options[@]}" 2>"$dir/stderr"
    rc=$?
    [[ $rc == 0 && -s $out ]] || { fail "$name $form: exit $rc: $(cat "$dir/stderr")"; continue; }
    if [[ $form == pdf ]]; then
      pdftotext "$out" "$dir/$name.txt"
      check_report "$name pdf" "$out" "$dir/$name.txt" "$title"
      check_pdf_pages "$name pdf" "$out" "595 x 842"
    else
      check_report "$name html" "$out" "$out" "$title"
      xmllint --noout "$out" 2>"$dir/xml" || fail "$name html does not parse: $(cat "$dir/xml")"
      shapes=$(xmllint --xpath "count(//*[local-name()='svg']/*[local-name()='path'][@class='read' or @class='write' or @class='variable'])" "$out")
      [[ $shapes == 7 ]] || fail "$name html: $shapes shapes in the map for 7 enabled rows"
    fi
  done
done

"$cli" report "$conf" --out "$dir/letter.pdf" --paper letter 2>/dev/null || fail "letter: exit $?"
check_pdf_pages "letter" "$dir/letter.pdf" "612 x 792"

# The configuration's name when its folder is given as "." or with a
# slash, and the default file, CONF_NAME.pdf in the current folder.
(cd "$conf" && "$cli" report . --out "$dir/dot.html" 2>/dev/null) || fail "'.': exit $?"
grep -qF '<td>Plant_A</td>' "$dir/dot.html" || fail "'.': the configuration is not named Plant_A"
(cd "$dir" && "$cli" report Plant_A/ 2>/dev/null) || fail "default file: exit $?"
[[ $(head -c 5 "$dir/Plant_A.pdf" 2>/dev/null) == "%PDF-" ]] || fail "default file: no Plant_A.pdf"

# --probe asks each rule once before the report is made (a closed port on
# this machine: the answer is the refusal) and adds a section of answers;
# without it there is no such section.
mkdir -p "$dir/probed"
printf '<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read>%s</Modbus_Read><Modbus_Write/></PROFINET_Master_to_Modbus_TCP_Master>' \
  '<row Enable="Y" IP_Address="127.0.0.1" Port="1" Slave_ID="1" Type="Holding Register" Address="0" NPoint="2" PollTime="100" MaxError="0" Position="0" Bit="" Mnemonic="Loop"/>' \
  >"$dir/probed/ModbusTCPM_SetAccess.xml"
"$cli" report "$dir/probed" --probe --out "$dir/probed.html" 2>/dev/null || fail "probe: exit $?"
grep -qF '<h1>Probe results</h1>' "$dir/probed.html" || fail "probe: no section of answers"
grep -qF '<li>read 1 127.0.0.1:1 id 1 HR 0+2: ' "$dir/probed.html" || fail "probe: no answer of read rule 1"
grep -qF 'Probe results' "$dir/English.html" && fail "a report without --probe has answers"

# Usage errors and unreadable input write nothing and exit 2.
mkdir -p "$dir/broken"
printf '<IEC61850_Variables><row' >"$dir/broken/IEC61850_Variables.xml"
for args in "" "$dir/missing" "$conf --paper a3" "$conf --out $dir/x.txt" "$conf --out" \
            "$conf --language Klingon --out $dir/x.html" "$dir/broken --out $dir/x.html" "$conf $conf"; do
  # shellcheck disable=SC2086
  "$cli" report $args >/dev/null 2>"$dir/stderr"
  rc=$?
  [[ $rc == 2 ]] || fail "'$args': exit $rc"
  grep -q '^cs48210: ' "$dir/stderr" || fail "'$args': no message"
  [[ -e $dir/x.html || -e $dir/x.txt ]] && fail "'$args': a file was written"
done

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "all report tests passed"
