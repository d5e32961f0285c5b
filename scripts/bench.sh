#!/usr/bin/env bash
# Builds a release tree with the benchmarks and runs them all on a private Xvfb display;
# they measure, never assert. Arguments go to every benchmark (e.g. --benchmark_filter=Idle).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${FABLOR_BENCH_DIR:-$top/build-bench}
if [ -z "${FABLOR_BENCH_ON_XVFB:-}" ]; then
  bash "$top/scripts/install-deps.sh" bench
  FABLOR_BUILD_DIR=$dir bash "$top/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release \
    -DFABLOR_BENCHMARKS=ON
  FABLOR_BENCH_ON_XVFB=1 exec bash "$top/scripts/with-xvfb.sh" \
    bash "$top/scripts/bench.sh" "$@"
fi

export FABLOR_BIN=$dir/stage/fablor BARE_BIN=$dir/bench/bare_main_window
export CLOCK_BIN=$dir/bench/bare_clock_window MAP_CLOCK_LIB=$dir/bench/map_request_clock.so
export HELP_BENCH_DIR=$dir/bench/help
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
export XDG_CONFIG_HOME=$config XDG_RUNTIME_DIR=$config
cd "$dir/stage"
for bench in "$dir"/bench/bench_*; do
  if [ -f "$bench" ] && [ -x "$bench" ]; then "$bench" "$@"; fi
done
