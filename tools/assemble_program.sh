#!/usr/bin/env bash
# assemble_program.sh BUILD_DIR PROGRAM_DIR: copies the executables, the
# monitor's trend module and the OpenSSL module (both loaded from beside the
# Configurator when first needed) and the
# shipped language files into the program folder, replacing only those files.
set -euo pipefail
build=$1
program=$2
mkdir -p "$program/LANGUAGE"
install -m 755 "$build/Configurator" "$build/cs48210" "$program/"
install -m 644 "$build/libcs48210_trend.so" "$build/libcs48210_crypto.so" "$program/"
if [ -d shipped/LANGUAGE ]; then
  find shipped/LANGUAGE -maxdepth 1 -type f -exec install -m 644 {} "$program/LANGUAGE/" \;
fi
# The PDF writer of `cs48210 report`, beside cs48210.
if [ -f "$build/cs48210-report" ]; then
  install -m 755 "$build/cs48210-report" "$program/"
fi
if [ -f "$build/Ethernet_Update" ]; then
  install -m 755 "$build/Ethernet_Update" "$program/"
fi
