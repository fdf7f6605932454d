#!/usr/bin/env bash
# Builds the tests with the address and undefined-behaviour sanitizers into build-asan/ and runs
# them: memory errors and undefined behaviour fail the run.
set -euo pipefail
cd "$(dirname "$0")/.."
# Rebuilds go faster through ccache where it is installed.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
scripts/install-deps.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKW_SANITIZE=ON "${launcher[@]}" \
  -DKW_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
