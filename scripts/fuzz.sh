#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, ASan and UBSan into build-fuzz/ (or
# $FABLOR_FUZZ_BUILD_DIR) and runs each for SECONDS seconds (default 60), one after another,
# printing libFuzzer's figures. FABLOR_FUZZ_JOBS=N runs N processes per target.
# Inputs found along the way go to build-fuzz/corpus/, crashes to build-fuzz/crashes/.
# Usage: fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
bash "$top/scripts/install-deps.sh" fuzz

dir=${FABLOR_FUZZ_BUILD_DIR:-$top/build-fuzz}
CC=clang-14 CXX=clang++-14 cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFABLOR_FUZZ=ON >/dev/null
cmake --build "$dir" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target fuzz_targets >/dev/null

targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=($(cd "$top/fuzz" && ls fuzz_*.cpp | sed 's/\.cpp$//' \
  | grep -v '^fuzz_check$'))
jobs=${FABLOR_FUZZ_JOBS:-1}
# Targets that write files do it in memory, not on the disk.
tmp=${FABLOR_FUZZ_TMP:-/dev/shm}
[ -d "$tmp" ] && [ -w "$tmp" ] || tmp=${TMPDIR:-/tmp}
work=$(mktemp -d "$tmp/fablor-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$dir/crashes"
# libFuzzer's start and end lines, the forked jobs' totals, the final stats and any finding.
figures='^(#[0-9]+\s+(DONE|INITED)|#[0-9]+: cov:|stat::|==[0-9]+==|SUMMARY|INFO: exiting)'
figures="$figures|property broken"
status=0
for target in "${targets[@]}"; do
  corpus="$dir/corpus/$target"
  mkdir -p "$corpus" "$work/$target"
  echo "== $target: ${seconds}s, $jobs process(es)"
  # The committed seeds are read, new inputs are kept apart from them.
  (cd "$work/$target" && TMPDIR="$work/$target" "$dir/fuzz/$target" \
    -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$dir/crashes/$target-" \
    $([ "$jobs" -gt 1 ] && echo "-fork=$jobs") \
    "$corpus" "$top/fuzz/corpus/$target" 2>&1) \
    | grep -E "$figures" \
    || status=1
done
exit $status
