#!/usr/bin/env bash
# Runs the fuzz targets of the parsers:
#
#   scripts/fuzz.sh TARGET SECONDS    one target for that long
#   scripts/fuzz.sh all SECONDS       every target for that long, as many at once as there are
#                                     processors (what CI runs)
#   scripts/fuzz.sh list              the targets
#
# Builds them with clang's libFuzzer and the address and undefined-behaviour sanitizers into
# build-fuzz/ first. The seeds in tests/fuzz/corpus/TARGET are read but never changed: what
# libFuzzer finds goes into build-fuzz/corpus/TARGET, which later runs start from. A crash, a leak
# or a broken property ends with status 1 and leaves the input as build-fuzz/crash-* (or leak-*,
# timeout-*); rerun it with build-fuzz/fuzz_TARGET build-fuzz/crash-....
set -euo pipefail
cd "$(dirname "$0")/.."
targets=$(cd tests/fuzz && ls fuzz_*.cpp | sed 's/^fuzz_//; s/\.cpp$//')
usage="usage: scripts/fuzz.sh TARGET|all SECONDS (scripts/fuzz.sh list names the targets)"
if [ "${1:-}" = list ]; then
  echo "$targets"
  exit 0
fi
target=${1:?$usage}
seconds=${2:?$usage}
if [ "$target" != all ] && ! grep -qx "$target" <<<"$targets"; then
  echo "no fuzz target \"$target\"; there are: $(echo $targets)" >&2
  exit 2
fi
if ! command -v clang++ >/dev/null; then
  echo "clang++ is not installed (apt-get install clang libclang-rt-14-dev)" >&2
  exit 2
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKEHRWISCH_FUZZ=ON -DKW_BUILD_TESTS=OFF -DKW_BUILD_BENCH=OFF -DKW_BUILD_GUI=OFF \
  "${launcher[@]}" >/dev/null
# One target for a while, starting from what earlier runs found and the seeds.
run_target() {
  local work=build-fuzz/corpus/$1
  mkdir -p "$work"
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=1 \
    "build-fuzz/fuzz_$1" -max_total_time="$2" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix=build-fuzz/ "$work" "tests/fuzz/corpus/$1"
}

if [ "$target" != all ]; then
  cmake --build build-fuzz --target "fuzz_$target"
  run_target "$target" "$seconds"
  exit
fi
cmake --build build-fuzz --target $(sed 's/^/fuzz_/' <<<"$targets")
# One log per target; the log of each that fails is shown whole.
export -f run_target
if xargs -P "$(nproc)" -I{} bash -c "run_target {} $seconds >build-fuzz/{}.log 2>&1 ||
      { echo 'fuzz target {} failed:'; cat build-fuzz/{}.log; exit 1; }" <<<"$targets"; then
  echo "every fuzz target ran $seconds s without a finding"
else
  exit 1
fi
