#!/usr/bin/env bash
# Builds the guide and its content (no tests; the build's output only when it fails) and
# starts it on the shipped content, in its staged data folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "fablor: no display to open a window on (set DISPLAY, or run it under xvfb-run)" >&2
  exit 1
fi
bash "$top/scripts/install-deps.sh" run
bash "$top/scripts/build.sh" --quiet --target stage
cd "${FABLOR_BUILD_DIR:-$top/build}/stage"
exec ./fablor "$@"
