#!/usr/bin/env bash
# Runs a command in a headless GNOME compositor session (mutter, Wayland, with its Xwayland)
# and ends the session when the command ends. The command finds the session in DISPLAY,
# WAYLAND_DISPLAY and XAUTHORITY, as programs of a GNOME session on Wayland do.
# Usage: with-mutter.sh [-s WIDTHxHEIGHT] COMMAND [ARGUMENT]...
# Mutter's Xwayland always takes display :0, so the session runs in mount and network
# namespaces of its own, with a private /tmp: it never meets an X server already running
# here, nor one that it could take for its own. Exit status 77 when no such session can be
# started (mutter missing, or namespaces refused); otherwise the command's.
set -euo pipefail
size=1280x1024
if [ "${1:-}" = -s ]; then
  size=$2
  shift 2
fi
if [ $# -eq 0 ]; then
  echo "usage: $0 [-s WIDTHxHEIGHT] COMMAND [ARGUMENT]..." >&2
  exit 2
fi

skip() {
  echo "with-mutter: $1" >&2
  exit 77
}

if [ "${FABLOR_MUTTER_INSIDE:-}" != 1 ]; then
  for tool in mutter Xwayland dbus-run-session unshare; do
    command -v "$tool" >/dev/null || skip "needs $tool (Debian packages mutter, xwayland)"
  done
  # Root gets the namespaces as they are; anyone else through a user namespace.
  user=()
  [ "$(id -u)" -eq 0 ] || user=(--map-root-user)
  unshare "${user[@]}" --mount --net true 2>/dev/null || skip "cannot make private namespaces"
  # The working folder and the command's paths stay as they are; only /tmp is new.
  exec env FABLOR_MUTTER_INSIDE=1 unshare "${user[@]}" --mount --net --propagation private \
    bash "$0" -s "$size" "$@"
fi

mount -t tmpfs -o mode=1777 tmpfs /tmp
mkdir -m 1777 /tmp/.X11-unix
export XDG_RUNTIME_DIR=/tmp/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset FABLOR_MUTTER_INSIDE FABLOR_TEST_DISPLAY QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY XAUTHORITY
# The session's own messages are kept apart; the command's output and status are handed
# back once it ends.
inner=/tmp/command
mkdir "$inner"
# --pdeathsig ends the session should this script be killed outright.
setpriv --pdeathsig TERM -- dbus-run-session -- \
  mutter --headless --wayland --virtual-monitor "$size" -- \
  bash -c 'status=0; "$@" >"$0/out" 2>"$0/err" || status=$?; echo "$status" >"$0/status"' \
  "$inner" "$@" >"$inner/session" 2>&1 || true
cat "$inner/out" 2>/dev/null || true
cat "$inner/err" >&2 2>/dev/null || true
if [ ! -s "$inner/status" ]; then
  echo "with-mutter: the session ended before the command did:" >&2
  tail -n 5 "$inner/session" >&2
  exit 1
fi
exit "$(cat "$inner/status")"
