#!/usr/bin/env bash
# The main job: installs what the build needs, builds, makes a fresh demo prefix in a temp
# folder, runs an unattended clearing run over it with both logs switched on and prints the
# run log "Kehrwisch.log".
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh

# Every action that has traces in the demo, and the plug-ins of its own plug-in file. The recycle bin is the demo home's own trash; the
# clipboard (ZA) is left out: it belongs to the desktop, not to the prefix.
codes="/IECO/IECA/IEV/IEU/IEAC/OPCO/OPCA/OPV/OPU/OPD/NNCO/NNCA/NNV/NNU/NND/NNAC"
codes+="/RECYCLE/TMP/STMP/RUN/DOCS/OS/FF/FPC/NDRIVE/LKEY"
codes+="/ACC/EXCEL/FP/PP/WORD/PB/LU/MP/REAL/PE/PAINT/AR/WP/GR/GTB/OO/WZ/PAV/PLI"

work=$(mktemp -d "${TMPDIR:-/tmp}/kehrwisch-demo.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/program" "$work/home/.config" "$work/home/.cache" "$work/home/.local/share" \
  "$work/tmp" "$work/run"
data/demo/build-demo-prefix.sh "$work/prefix" "$work/home/.local/share" "$work/program"

# Nothing of the machine is in reach: home, temp and runtime folders all lie in the temp folder,
# and only the demo home's trash is looked at (no trash folders of the machine's volumes).
env -i PATH=/usr/bin:/bin LANG=de_DE.UTF-8 USER=demo LOGNAME=demo HOME="$work/home" \
  KEHRWISCH_TRASH_MOUNTS= \
  XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
  XDG_DATA_HOME="$work/home/.local/share" TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/run" \
  KEHRWISCH_PREFIX="$work/prefix" KEHRWISCH_PROGRAM_DIR="$work/program" \
  build/kehrwisch "$codes"

iconv -f WINDOWS-1252 -t UTF-8 "$work/program/Kehrwisch.log"
