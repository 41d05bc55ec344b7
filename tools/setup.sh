#!/usr/bin/env bash
# Set-up shared by ./run and ./test: installs the Debian packages the build
# needs (only those that are missing), then configures and builds.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config qt6-base-dev libpugixml-dev nlohmann-json3-dev libgtest-dev libgmock-dev
          libbenchmark-dev libcurl4-openssl-dev libssl-dev libmodbus-dev qt6-charts-dev libqt6opengl6-dev qt6-translations-l10n
          clang-14 libfuzzer-14-dev libclang-rt-14-dev libxcb1-dev libfontconfig-dev fonts-dejavu-core iputils-ping
          dpkg-dev lintian desktop-file-utils appstream man-db
          poppler-utils libxml2-utils openssl)

install_missing_packages() {
  local missing=()
  for p in "${packages[@]}" "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
      echo "Missing packages and not root: ${missing[*]}" >&2
      exit 1
    fi
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# build_release [TARGET...]: everything, or only the named targets.
build_release() {
  cmake --preset release >/dev/null
  local targets=()
  (($#)) && targets=(--target "$@")
  cmake --build --preset release -j "$(nproc)" "${targets[@]}"
}

# build_fuzz: the libFuzzer targets (clang, ASan, UBSan) in build/fuzz.
build_fuzz() {
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$(nproc)"
}
