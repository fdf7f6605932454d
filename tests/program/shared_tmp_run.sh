#!/bin/sh
# The situation of a shared machine on a /tmp of its own, as root inside `unshare -m`: another
# user's folder, a folder a running program works in, a socket, a recent file and an old file of
# the user. Then one unattended /TMP run on the host prefix (no KEHRWISCH_PREFIX, no WINEPREFIX,
# no TMPDIR), two days later by the program's clock. Prints what is left and both logs.
set -eu
binary=$1
# The build tree may lie below /tmp (a CI checkout): the program and the data beside it are
# copied out of it through a descriptor that outlives the mount.
exec 3<"$(dirname "$binary")"
# Nothing may work in a folder the new /tmp hides (a build tree below the old one).
cd /

mount --make-rprivate / 2>/dev/null || { echo "SKIP: mounts cannot be made private"; exit 0; }
mount -t tmpfs -o mode=1777,size=512m tmpfs /tmp 2>/dev/null || { echo "SKIP: no tmpfs on /tmp"; exit 0; }

home=/tmp/home
mkdir -m 700 "$home"
mkdir -m 700 "$home/run"
mkdir -p "$home/program" "$home/bin"
# The home is a protected folder: the run never enters it.
for file in kehrwisch English.lng KehrwischPlugIns.ini; do
    cp "/proc/self/fd/3/$file" "$home/bin/"
done
exec 3<&-
binary="$home/bin/kehrwisch"
printf '[Kehrwisch]\r\nLogFile=1\r\nErrorLogFile=1\r\n' >"$home/program/Kehrwisch.ini"
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
    XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/run" KEHRWISCH_PROGRAM_DIR="$home/program" \
    KEHRWISCH_TRASH_MOUNTS=
unset TMPDIR KEHRWISCH_PREFIX WINEPREFIX DISPLAY WAYLAND_DISPLAY

echo old >/tmp/old.txt
mkdir /tmp/theirs
echo notes >/tmp/theirs/notes.txt
chown -R 65534:65534 /tmp/theirs
mkdir /tmp/build
echo object >/tmp/build/main.o
# The worker holds no output of this script open: the caller reads it to its end.
(cd /tmp/build && exec sleep 300) </dev/null >/dev/null 2>&1 &
worker=$!
trap 'kill "$worker" 2>/dev/null || true' EXIT
if python3 -c 'import socket; socket.socket(socket.AF_UNIX).bind("/tmp/app.sock")' 2>/dev/null; then
    echo "socket made"
fi
echo new >/tmp/recent.txt
touch -d '+47 hours' /tmp/recent.txt

# Two days on, what was made just now is old: but for what was written since.
status=0
# faketime preloads its library ahead of a sanitizer build's runtime, which then need not come first.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 faketime -f '+2d' "$binary" /TMP /INI || status=$?
kill "$worker"

echo "status $status"
cd /tmp && find . -path ./home -prune -o -print | sort
echo "--- run log"
iconv -f WINDOWS-1252 -t UTF-8 "$home/program/Kehrwisch.log"
echo "--- error log"
iconv -f WINDOWS-1252 -t UTF-8 "$home/program/KehrwischError.log"
