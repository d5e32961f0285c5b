#!/usr/bin/env bash
# Configures and builds into build/ (or $FABLOR_BUILD_DIR).
# Usage: build.sh [--quiet] [--target NAME]... [CMAKE_OPTION]...
#   --quiet        keep the build's output in build.log and show it only when the build fails
#   --target NAME  build only that target (default: everything)
# FABLOR_WERROR=ON makes every compiler warning an error; CMAKE_BUILD_PARALLEL_LEVEL sets the
# number of jobs (default: one a core).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${FABLOR_BUILD_DIR:-$top/build}
quiet=0
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --quiet) quiet=1; shift ;;
    --target) targets+=(--target "$2"); shift 2 ;;
    *) break ;;
  esac
done

build() {
  cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFABLOR_WERROR="${FABLOR_WERROR:-OFF}" "$@" >/dev/null &&
    cmake --build "$dir" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}"
}

if [ "$quiet" -eq 0 ]; then
  build "$@"
  exit
fi
mkdir -p "$dir"
log=$dir/build.log
if ! build "$@" >"$log" 2>&1; then
  cat "$log" >&2
  echo "The build failed; its output is in $log" >&2
  exit 1
fi
