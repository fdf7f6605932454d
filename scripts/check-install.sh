#!/usr/bin/env bash
# Installs the built program into a temp root, as a package does, runs the installed program
# once over a fresh demo prefix with an English locale (it must find its language file in
# share/kehrwisch), then packs the Debian package and checks its files and dependencies.
# Everything lies in a temp folder: home, XDG folders, temp and runtime folders.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
work=$(mktemp -d "${TMPDIR:-/tmp}/kehrwisch-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
usr=$work/root/usr
for file in bin/kehrwisch share/kehrwisch/English.lng share/kehrwisch/KehrwischPlugIns.ini \
            share/applications/kehrwisch.desktop share/icons/hicolor/scalable/apps/kehrwisch.svg; do
  [ -e "$usr/$file" ] || fail "$file is not installed"
done

home=$work/home
mkdir -p "$home/.config" "$home/.cache" "$home/.local/share" "$work/tmp" "$work/run"
chmod 700 "$work/run"
data/demo/build-demo-prefix.sh "$work/prefix" "$home/.local/share"
status=0
env -i PATH=/usr/bin:/bin LANG=en_US.UTF-8 USER=demo LOGNAME=demo HOME="$home" \
  KEHRWISCH_TRASH_MOUNTS= \
  XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
  XDG_DATA_HOME="$home/.local/share" TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/run" \
  KEHRWISCH_PREFIX="$work/prefix" \
  "$usr/bin/kehrwisch" /TMP >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 0 ] || fail "the installed program ended with $status: $(cat "$work/err")"
if grep -q "nicht gefunden" "$work/err"; then
  fail "the installed program did not find its data: $(cat "$work/err")"
fi
[ -d "$home/.local/share/kehrwisch" ] || fail "no program folder in \$XDG_DATA_HOME/kehrwisch"

(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb=$(find "$work/package" -maxdepth 1 -name 'kehrwisch_*.deb' -print -quit)
[ -n "$deb" ] || fail "cpack made no Debian package"
# Listed whole first: grep -q would end the pipe early and fail dpkg-deb under pipefail.
contents=$(dpkg-deb -c "$deb")
grep -q '\./usr/share/kehrwisch/English\.lng$' <<<"$contents" ||
  fail "the package lacks the language file"
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libqt6widgets6* ]] || fail "the package does not depend on Qt: $depends"
echo "check-install: installed program and $(basename "$deb") are fine"
