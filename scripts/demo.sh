#!/usr/bin/env bash
# The main job: installs what the build needs, builds, makes a fresh demo prefix in a temp
# folder, runs an unattended clearing run over it with both logs switched on and prints the
# run log "Kehrwisch.log".
#
#   scripts/demo.sh            the unattended run
#   scripts/demo.sh --window   the window over the same demo (needs a desktop); nothing outside
#                              the temp folder is in its reach, and the folder goes when it closes
set -euo pipefail
cd "$(dirname "$0")/.."
window=false
case "${1:-}" in
  "") ;;
  --window) window=true ;;
  *) echo "usage: $0 [--window]" >&2; exit 2 ;;
esac
if $window && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "$0 --window needs a desktop (DISPLAY or WAYLAND_DISPLAY)" >&2
  exit 1
fi
scripts/install-deps.sh
scripts/build.sh

# Every action that has traces in the demo, and the plug-ins of its own plug-in file. The recycle bin is the demo home's own trash; the
# clipboard (ZA) is left out: it belongs to the desktop, not to the prefix.
codes="/IECO/IECA/IEV/IEU/IEAC/OPCO/OPCA/OPV/OPU/OPD/NNCO/NNCA/NNV/NNU/NND/NNAC"
codes+="/CRCO/CRCA/CRV/CRU/CRD/CRAC/CRS"
codes+="/RECYCLE/TMP/STMP/RUN/DOCS/OS/FF/FPC/NDRIVE/LKEY"
codes+="/ACC/EXCEL/FP/PP/WORD/PB/LU/MP/REAL/PE/PAINT/AR/WP/GR/GTB/OO/WZ/PAV/PLI"

work=$(mktemp -d "${TMPDIR:-/tmp}/kehrwisch-demo.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/program" "$work/home/.config" "$work/home/.cache" "$work/home/.local/share" \
  "$work/tmp" "$work/run"
chmod 700 "$work/run"
data/demo/build-demo-prefix.sh "$work/prefix" "$work/home/.local/share" "$work/program" \
  "$work/home"

# Nothing of the machine is in reach: home, temp and runtime folders all lie in the temp folder,
# and only the demo home's trash is looked at (no trash folders of the machine's volumes).
demo_env=(PATH=/usr/bin:/bin LANG=de_DE.UTF-8 USER=demo LOGNAME=demo HOME="$work/home"
  KEHRWISCH_TRASH_MOUNTS=
  XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
  XDG_DATA_HOME="$work/home/.local/share" TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/run"
  KEHRWISCH_PREFIX="$work/prefix" KEHRWISCH_PROGRAM_DIR="$work/program")

if $window; then
  # Only the way to the display is handed on: the X server with its cookie, or the Wayland
  # socket by its full path (the runtime folder is the demo's own).
  display_env=()
  [ -n "${DISPLAY:-}" ] && display_env+=(DISPLAY="$DISPLAY"
    XAUTHORITY="${XAUTHORITY:-$HOME/.Xauthority}")
  if [ -n "${WAYLAND_DISPLAY:-}" ]; then
    socket=$WAYLAND_DISPLAY
    [[ $socket == /* ]] || socket="${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/$socket"
    display_env+=(WAYLAND_DISPLAY="$socket")
  fi
  env -i "${demo_env[@]}" "${display_env[@]}" build/kehrwisch
  exit
fi

env -i "${demo_env[@]}" build/kehrwisch "$codes"

iconv -f WINDOWS-1252 -t UTF-8 "$work/program/Kehrwisch.log"
