#!/usr/bin/env bash
# Runs one fuzz target of a parser for a while:
#
#   scripts/fuzz.sh TARGET SECONDS    (scripts/fuzz.sh list: the targets)
#
# Builds the targets with clang's libFuzzer and the address and undefined-behaviour sanitizers
# into build-fuzz/ first. The seeds in tests/fuzz/corpus/TARGET are read but never changed: what
# libFuzzer finds goes into build-fuzz/corpus/TARGET, which later runs start from. A crash or a
# broken property ends the run with status 1 and leaves the input as build-fuzz/crash-*; rerun it
# with build-fuzz/fuzz_TARGET build-fuzz/crash-....
set -euo pipefail
cd "$(dirname "$0")/.."
targets=$(cd tests/fuzz && ls fuzz_*.cpp | sed 's/^fuzz_//; s/\.cpp$//')
if [ "${1:-}" = list ]; then
  echo "$targets"
  exit 0
fi
target=${1:?usage: scripts/fuzz.sh TARGET SECONDS (scripts/fuzz.sh list names the targets)}
seconds=${2:?usage: scripts/fuzz.sh TARGET SECONDS}
if ! grep -qx "$target" <<<"$targets"; then
  echo "no fuzz target \"$target\"; there are: $(echo $targets)" >&2
  exit 2
fi
if ! command -v clang++ >/dev/null; then
  echo "clang++ is not installed (apt-get install clang libclang-rt-14-dev)" >&2
  exit 2
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DKW_BUILD_FUZZ=ON \
  -DKW_BUILD_TESTS=OFF -DKW_BUILD_BENCH=OFF -DKW_BUILD_GUI=OFF >/dev/null
cmake --build build-fuzz --target "fuzz_$target"

work=build-fuzz/corpus/$target
mkdir -p "$work"
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=1 \
  "build-fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix=build-fuzz/ "$work" "tests/fuzz/corpus/$target"
