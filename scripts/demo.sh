#!/usr/bin/env bash
# The main job: installs what the build needs, builds, makes a fresh demo prefix in a temp
# folder, runs an unattended clearing run over it with both logs switched on and prints the
# run log "Kehrwisch.log".
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh

# Every action that has traces in the demo prefix. The recycle bin (RECYCLE) and the clipboard
# (ZA) are left out: they belong to the machine, not to the prefix.
codes="/IECO/IECA/IEV/IEU/IEAC/OPCO/OPCA/OPV/OPU/OPD/NNCO/NNCA/NNV/NNU/NND/NNAC"
codes+="/TMP/STMP/RUN/DOCS/OS/FF/FPC/NDRIVE/LKEY"
codes+="/ACC/EXCEL/FP/PP/WORD/PB/LU/MP/REAL/PE/PAINT/AR/WP/GR/GTB/OO/WZ/PAV"

work=$(mktemp -d "${TMPDIR:-/tmp}/kehrwisch-demo.XXXXXX")
trap 'rm -rf "$work"' EXIT
data/demo/build-demo-prefix.sh "$work/prefix"
mkdir -p "$work/program" "$work/home/.config" "$work/home/.cache" "$work/home/.local/share" \
  "$work/tmp" "$work/run"

# Nothing of the machine is in reach: home, temp and runtime folders all lie in the temp folder.
env -i PATH=/usr/bin:/bin LANG=de_DE.UTF-8 HOME="$work/home" \
  XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
  XDG_DATA_HOME="$work/home/.local/share" TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/run" \
  KEHRWISCH_PREFIX="$work/prefix" KEHRWISCH_PROGRAM_DIR="$work/program" \
  build/kehrwisch "$codes"

iconv -f WINDOWS-1252 -t UTF-8 "$work/program/Kehrwisch.log"
