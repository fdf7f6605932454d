#!/usr/bin/env bash
# Installs, builds and runs every test; then checks the program installed and packed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$(nproc)"
bash scripts/check-install.sh
