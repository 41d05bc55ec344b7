#!/usr/bin/env bash
# make_package.sh BUILD_DIR OUT_DIR: builds cs48210_VERSION_ARCH.deb in OUT_DIR
# from the programs of BUILD_DIR (Configurator and cs48210, and the updater
# Ethernet_Update when the build has one), with the monitor's trend module
# in /usr/lib/cs48210 where the installed Configurator loads it, and prints
# its path. The manual
# pages and the bash completion are made from the command table of the
# built cs48210; Depends comes from the libraries the programs name
# and the module name (dpkg-shlibdeps) and those loaded while they run.
set -euo pipefail
build=$(readlink -f "$1")
out=$(readlink -f "$2")
source_dir=$(cd "$(dirname "$0")/.." && pwd)
cd "$source_dir"

# What the programs load while they run: libcurl on the first HTTP request
# (src/platform/Http_Get.cpp), Qt's own translations of its dialogs.
run_time_depends="libcurl4, qt6-translations-l10n"

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}
version=$("$build/cs48210" --version | sed -n '1s/^cs48210 //p')
arch=$(dpkg --print-architecture)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/debian/cs48210
share=$root/usr/share

install -d -m 755 "$root/usr/bin" "$root/usr/lib/cs48210" "$root/DEBIAN" "$share/cs48210/LANGUAGE" "$share/doc/cs48210" \
  "$share/man/man1" "$share/bash-completion/completions" "$share/applications" "$share/metainfo" \
  "$share/icons/hicolor/scalable/apps" "$share/icons/hicolor/128x128/apps"
install -m 755 "$build/cs48210" "$root/usr/bin/cs48210"
install -m 755 "$build/Configurator" "$root/usr/bin/cs48210-configurator"
# The PDF writer `cs48210 report` hands a PDF to, beside it (its manual page
# is the report command's, cs48210-report(1)).
install -m 755 "$build/cs48210-report" "$root/usr/bin/cs48210-report"
install -m 644 "$build/libcs48210_trend.so" "$root/usr/lib/cs48210/libcs48210_trend.so"
install -m 644 "$build/libcs48210_crypto.so" "$root/usr/lib/cs48210/libcs48210_crypto.so"
if [ -f "$build/Ethernet_Update" ]; then
  install -m 755 "$build/Ethernet_Update" "$root/usr/lib/cs48210/Ethernet_Update"
fi
find "$root/usr/bin" "$root/usr/lib" -type f -exec strip --strip-unneeded --remove-section=.comment \
  --remove-section=.note {} + 2>/dev/null || true
find shipped/LANGUAGE -maxdepth 1 -type f -exec install -m 644 {} "$share/cs48210/LANGUAGE/" \;

tools/make_man_pages.sh "$build/cs48210" "$work/man"
for page in "$work"/man/*.1; do
  gzip -9n <"$page" >"$share/man/man1/$(basename "$page").gz"
done
"$build/cs48210" --completion >"$share/bash-completion/completions/cs48210"

app_id=com.example.cs48210.configurator
install -m 644 "packaging/$app_id.desktop" "$share/applications/"
sed -e "s/@VERSION@/$version/" -e "s/@DATE@/$(date -u -d "@$SOURCE_DATE_EPOCH" +%Y-%m-%d)/" \
  "packaging/$app_id.metainfo.xml" >"$share/metainfo/$app_id.metainfo.xml"
install -m 644 packaging/cs48210-configurator.svg "$share/icons/hicolor/scalable/apps/"
install -m 644 packaging/cs48210-configurator.png "$share/icons/hicolor/128x128/apps/"
install -m 644 packaging/copyright "$share/doc/cs48210/copyright"
{
  echo "cs48210 ($version) unstable; urgency=medium"
  echo
  echo "  * Built from the source tree at $(git rev-parse --short HEAD 2>/dev/null || echo unknown)."
  echo
  echo " -- Zentrop <support@example.com>  $(date -u -R -d "@$SOURCE_DATE_EPOCH")"
} | gzip -9n >"$share/doc/cs48210/changelog.gz"
find "$root" -type f -exec chmod go-w {} + -o -type d -exec chmod 755 {} +

# dpkg-shlibdeps reads the package's name from debian/control.
printf 'Source: cs48210\n\nPackage: cs48210\nArchitecture: any\n' >"$work/debian/control"
linked=$(cd "$work" && dpkg-shlibdeps -O -e"$root/usr/bin/cs48210" -e"$root/usr/bin/cs48210-configurator" \
  -e"$root/usr/bin/cs48210-report" -e"$root/usr/lib/cs48210/libcs48210_trend.so" \
  -e"$root/usr/lib/cs48210/libcs48210_crypto.so" 2>/dev/null \
  | sed -n 's/^shlibs:Depends=//p')
cat >"$root/DEBIAN/control" <<CONTROL
Package: cs48210
Version: $version
Architecture: $arch
Maintainer: Zentrop <support@example.com>
Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Depends: $linked, $run_time_depends
Section: electronics
Priority: optional
Homepage: http://www.example.com
Description: configuration tool for the CS48210 protocol converter
 The Configurator prepares the configuration of the CS48210 protocol
 converter (an IEC 61850 server on one side, a Modbus TCP master on the
 other), keeps it as a folder of XML files, compiles it into the device's
 images and hands them to the updater.
 .
 This package holds the Configurator (cs48210-configurator) and its
 command-line companion cs48210, which checks, compiles, compares and
 inspects configurations and images in scripts.
CONTROL
(cd "$root" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

deb="$out/cs48210_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
