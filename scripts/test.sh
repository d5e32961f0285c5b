#!/usr/bin/env bash
# Builds everything and runs all tests: most on Qt's offscreen platform, the suites labelled
# x11 on a private Xvfb display started here. Arguments after the options go to ctest.
# CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL set the jobs (default: one a core).
# Usage: test.sh [--sanitize] [CTEST_ARGUMENT]...
#   --sanitize  the same in build-sanitize/, built with ASan and UBSan; any finding fails
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${FABLOR_BUILD_DIR:-$top/build}
options=()
if [ "${1:-}" = --sanitize ]; then
  shift
  dir=$top/build-sanitize
  options=(-DFABLOR_SANITIZE=ON)
  # Also for the build's own steps, which run the sanitized record compiler.
  export ASAN_OPTIONS=detect_stack_use_after_return=1:strict_init_order=1
  export UBSAN_OPTIONS=print_stacktrace=1
  export LSAN_OPTIONS=suppressions=$top/scripts/lsan.supp:print_suppressions=0
fi
bash "$top/scripts/install-deps.sh" test
FABLOR_BUILD_DIR=$dir bash "$top/scripts/build.sh" "${options[@]}"

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$runtime}
bash "$top/scripts/with-xvfb.sh" ctest --test-dir "$dir" --output-on-failure \
  -j"${CTEST_PARALLEL_LEVEL:-$(nproc)}" "$@"
