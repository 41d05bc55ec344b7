#!/usr/bin/env bash
# deb.sh SOURCE_DIR BUILD_DIR: builds the Debian package from the built
# programs, unpacks it into a scratch root and runs it from there as an
# installed program: cs48210 --version and check, and the Configurator on
# Qt's offscreen platform with a fresh HOME, which must keep its folders
# and settings under that HOME and write nothing under the install root.
# Then the package's Depends against the libraries its programs and the
# modules (the monitor's trend, OpenSSL's) need, the modules where the
# program loads them, its
# desktop entry, metainfo, manual pages and completion, and lintian.
set -u
source_dir=$1
build=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}
for tool in dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli man; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (tools/setup.sh installs it)"; exit 77; }
done

deb=$("$source_dir/tools/make_package.sh" "$build" "$dir") || { echo "FAIL the package was not built"; exit 1; }
[[ $(basename "$deb") =~ ^cs48210_[0-9][0-9.]*_[a-z0-9]+\.deb$ ]] || fail "package name $(basename "$deb")"
root=$dir/root
dpkg-deb -x "$deb" "$root" || exit 1
control=$(dpkg-deb -f "$deb")
find "$root" -printf '%P\n' | sort >"$dir/files-before"

# As a user who starts it for the first time.
home=$dir/home
mkdir -p "$home"
as_user() { env -u XDG_DATA_HOME HOME="$home" "$@"; }

version=$(as_user "$root/usr/bin/cs48210" --version) || fail "--version exit $?"
grep -qx "cs48210 $(dpkg-deb -f "$deb" Version)" <<<"$version" || fail "--version: $version"
grep -qx "data folder: $home/.local/share/cs48210 (per user)" <<<"$version" || fail "--version of the installed program: $version"

conf=$dir/conf
mkdir -p "$conf"
printf '<Par_Gen><NTP_Poll_Time>60</NTP_Poll_Time></Par_Gen><!--SW_VERSION = 1.003-->' >"$conf/ParGen.xml"
out=$(as_user "$root/usr/bin/cs48210" check "$conf") || fail "check exit $?: $out"
grep -qx "ParGen.xml: OK" <<<"$out" || fail "check: $out"
# A PDF report through the installed PDF writer, in a shipped language.
out=$(as_user "$root/usr/bin/cs48210" report "$conf" --language Italiano --out "$dir/report.pdf" 2>&1) ||
  fail "report exit $?: $out"
[[ $(head -c 5 "$dir/report.pdf" 2>/dev/null) == %PDF- ]] || fail "report: no PDF written: $out"

# The Configurator: started, asked to end as a session's end asks, it
# saves its settings on closing.
env -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=offscreen "$root/usr/bin/cs48210-configurator" >"$dir/gui.log" 2>&1 &
pid=$!
data=$home/.local/share/cs48210
for _ in $(seq 100); do
  [[ -d "$data/LANGUAGE" ]] && break
  sleep 0.1
done
sleep 1
kill -TERM "$pid"
wait "$pid"; rc=$?
[[ $rc == 0 ]] || fail "the Configurator ended with $rc: $(cat "$dir/gui.log")"
for folder in PROJECTS MASTER LANGUAGE; do
  [[ -d "$data/$folder" ]] || fail "no per-user $folder"
done
[[ -f "$data/Verdalis.xml" ]] || fail "no settings in $data: $(ls -A "$data" 2>&1)"
grep -q "<language>English</language>" "$data/Verdalis.xml" 2>/dev/null || fail "settings: $(cat "$data/Verdalis.xml" 2>&1)"
find "$root" -printf '%P\n' | sort | diff "$dir/files-before" - >/dev/null || fail "written under the install root:
$(find "$root" -printf '%P\n' | sort | diff "$dir/files-before" -)"

# Every library the programs need comes from a package in Depends.
depends=$(dpkg-deb -f "$deb" Depends)
depends_names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/ //g')
modules=("$root/usr/lib/cs48210/libcs48210_trend.so" "$root/usr/lib/cs48210/libcs48210_crypto.so")
for module in "${modules[@]}"; do
  [[ -f "$module" ]] || fail "no $(basename "$module") in /usr/lib/cs48210"
done
for program in "$root/usr/bin/cs48210" "$root/usr/bin/cs48210-configurator" "${modules[@]}"; do
  for library in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'); do
    path=$(ldconfig -p | awk -v l="$library" '$1 == l { print $NF; exit }')
    owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | head -1 | cut -d: -f1)
    [[ -z "$owner" ]] && owner=$(dpkg -S "$path" 2>/dev/null | head -1 | cut -d: -f1)
    [[ -n "$owner" ]] || { fail "$library: no package holds it"; continue; }
    grep -qxF "$owner" <<<"$depends_names" || fail "$(basename "$program") needs $library of $owner, not in Depends: $depends"
  done
done
for loaded in libcurl4 libssl3 qt6-translations-l10n; do
  grep -qxF "$loaded" <<<"$depends_names" || fail "Depends lacks $loaded (loaded at run time): $depends"
done

desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop entry"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml >"$dir/appstream" 2>&1 \
  || fail "metainfo: $(cat "$dir/appstream")"
icon=$(sed -n 's/^Icon=//p' "$root"/usr/share/applications/*.desktop)
for picture in scalable/apps/$icon.svg 128x128/apps/$icon.png; do
  [[ -s "$root/usr/share/icons/hicolor/$picture" ]] || fail "no icon $picture"
done

# A manual page and completion for every subcommand, made from the table.
pages=$root/usr/share/man/man1
for command in $("$root/usr/bin/cs48210" --list-commands); do
  page=$pages/cs48210-$command.1.gz
  [[ -f "$page" ]] || { fail "no manual page for $command"; continue; }
  usage=$("$root/usr/bin/cs48210" "$command" --help | sed -n '1s/^usage: //p')
  rendered=$(LC_ALL=C.UTF-8 MANWIDTH=200 man --warnings -E UTF-8 -l "$page" 2>"$dir/man-warnings")
  [[ -s "$dir/man-warnings" ]] && fail "$command's page: $(cat "$dir/man-warnings")"
  grep -qF -- "$usage" <<<"$rendered" || fail "$command's page lacks its usage: $usage"
  grep -qF -- "$command)" "$root/usr/share/bash-completion/completions/cs48210" || fail "no completion for $command"
done
for page in cs48210 cs48210-configurator; do
  [[ -f "$pages/$page.1.gz" ]] || fail "no manual page $page"
done

lintian --fail-on error --suppress-tags spelling-error-in-binary "$deb" >"$dir/lintian" 2>&1 \
  || fail "lintian: $(cat "$dir/lintian")"
grep '^E:' "$dir/lintian" && fail "lintian errors"
cat "$dir/lintian"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
exit $failures
