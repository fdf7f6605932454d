#!/usr/bin/env bash
# Installs what building and testing need on Debian 12, the real peers of the tests included:
# Wine (prefixes, wineserver), Firefox ESR and Chromium (real profiles) and clang/lld for a small
# Windows program that asks Wine's own URL cache, libFuzzer's runtime for the fuzz targets, and
# dpkg-dev and file for the Debian package's dependencies, faketime for a run days later by the
# program's clock.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config libsqlite3-dev sqlite3 nlohmann-json3-dev
          libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev qt6-translations-l10n xvfb xauth
          attr clang-format libssl-dev curl
          wine firefox-esr chromium clang libclang-rt-14-dev lld llvm dpkg-dev file faketime)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi
