#!/usr/bin/env bash
# needed_libraries.sh PROGRAM...: the HTTP library (libcurl and the dozens of
# libraries it brings) is loaded on the first request
# (src/platform/Http_Get.cpp), not when a program starts, so no program names
# it among the libraries the loader must find. Nor Qt Charts (and the OpenGL
# libraries it brings): the monitor's trend is a module loaded when the
# monitor first opens (src/monitor/forms/Trend_View.h). Nor, for the
# Configurator, OpenSSL: it comes with a module loaded on its first use
# (src/tls_check/Crypto.h). (libmodbus is
# needed: the slave simulator serves with it; it is small and brings
# nothing else. cs48210 loads no Qt:
# a PDF report is written by cs48210-report, a program of its own.)
set -euo pipefail
if ! command -v readelf >/dev/null; then
  echo "readelf is not installed" >&2
  exit 77
fi
for program in "$@"; do
  needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
  if [ -z "$needed" ]; then
    echo "$program: no needed libraries read" >&2
    exit 1
  fi
  # Named by the program itself, or by any library the loader brings.
  loaded=$(ldd "$program" | awk '{ print $1 }')
  libraries=(libcurl libQt6Charts)
  [[ $(basename "$program") == cs48210 ]] && libraries+=(libQt6Core libQt6Gui libQt6Widgets)
  [[ $(basename "$program") == Configurator ]] && libraries+=(libcrypto libssl)
  for library in "${libraries[@]}"; do
    if grep -q "^$library\." <<<"$loaded"; then
      echo "$program loads $library at start:" $needed >&2
      exit 1
    fi
  done
done
