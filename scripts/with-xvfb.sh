#!/usr/bin/env bash
# Runs a command on a private Xvfb display and stops the server when the command ends.
# Usage: with-xvfb.sh [-s WIDTHxHEIGHTxDEPTH] COMMAND [ARGUMENT]...
# The command finds the display in DISPLAY, and in FABLOR_TEST_DISPLAY for the x11 suites;
# Qt programs it starts use X there (QT_QPA_PLATFORM=xcb), not the session's Wayland.
# Xvfb takes a free display number itself (-displayfd), so runs side by side never collide;
# the command starts only once the server answers, and the exit status is the command's.
set -euo pipefail
screen=1280x1024x24
if [ "${1:-}" = -s ]; then
  screen=$2
  shift 2
fi
if [ $# -eq 0 ]; then
  echo "usage: $0 [-s WIDTHxHEIGHTxDEPTH] COMMAND [ARGUMENT]..." >&2
  exit 2
fi

work=$(mktemp -d)
xvfb_pid=""
stop() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap stop EXIT

fail() {
  echo "with-xvfb: cannot start Xvfb: $1" >&2
  exit 1
}

command -v Xvfb >/dev/null || fail "it is not installed (Debian package xvfb)"

# Xvfb writes its display number to the pipe once it accepts connections, or closes it
# unwritten when it fails. --pdeathsig ends it should this script be killed outright.
mkfifo "$work/display"
setpriv --pdeathsig TERM -- Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset \
  3>"$work/display" >/dev/null 2>"$work/log" &
xvfb_pid=$!
number=""
read -r -t 30 number <"$work/display" || true
if [ -z "$number" ]; then
  # The server's own reason: the line after "Fatal server error:", else its first line.
  reason=$(sed -n '/Fatal server error/{n;s/^(EE) *//;s/(EE) *$//;p;q}' "$work/log")
  [ -n "$reason" ] || reason=$(grep -v -e '^$' -e '^(EE) *$' "$work/log" | head -n 1 || true)
  fail "${reason:-no display after 30 s}"
fi

display=":$number"
if command -v xdpyinfo >/dev/null; then
  for _ in $(seq 50); do
    xdpyinfo -display "$display" >/dev/null 2>&1 && break
    sleep 0.1
  done
  xdpyinfo -display "$display" >/dev/null 2>&1 || fail "display $display does not answer"
fi

status=0
env -u WAYLAND_DISPLAY DISPLAY="$display" FABLOR_TEST_DISPLAY="$display" QT_QPA_PLATFORM=xcb \
  "$@" || status=$?
exit "$status"
