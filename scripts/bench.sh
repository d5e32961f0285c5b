#!/usr/bin/env bash
# Builds a release tree with the benchmarks and runs them all; they measure, never assert.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${FABLOR_BENCH_DIR:-$top/build-bench}
bash "$top/scripts/install-deps.sh" bench
FABLOR_BUILD_DIR=$dir bash "$top/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release -DFABLOR_BENCHMARKS=ON

display=":$(( 150 + RANDOM % 100 ))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=$display FABLOR_BIN=$dir/stage/fablor BARE_BIN=$dir/bench/bare_main_window
export XDG_CONFIG_HOME=$(mktemp -d) XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
cd "$dir/stage"
for bench in "$dir"/bench/bench_*; do
  if [ -f "$bench" ] && [ -x "$bench" ]; then "$bench" "$@"; fi
done
