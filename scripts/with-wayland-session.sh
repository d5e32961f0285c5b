#!/usr/bin/env bash
# Runs a command in a headless Wayland session with its Xwayland, GNOME's (mutter), KDE's
# (KWin) or the reference compositor's (weston), and ends the session when the command
# ends. The command finds the session in DISPLAY, WAYLAND_DISPLAY and XAUTHORITY, as the
# programs of such a session do.
# Usage: with-wayland-session.sh mutter|kwin|weston [-s WIDTHxHEIGHT] COMMAND [ARGUMENT]...
# The compositors' Xwayland takes display :0, so the session runs in mount and network
# namespaces of its own, with a private /tmp: it never meets an X server already running
# here, nor one that it could take for its own. Exit status 77 when no such session can be
# started (the compositor missing, or namespaces refused); otherwise the command's. The
# command finds the compositor's name in FABLOR_SESSION.
set -euo pipefail
compositor=${1:-}
shift || true
size=1280x1024
if [ "${1:-}" = -s ]; then
  size=$2
  shift 2
fi
case "$compositor" in
  mutter) needs=(mutter Xwayland dbus-run-session unshare) ;;
  kwin) needs=(kwin_wayland Xwayland dbus-run-session unshare) ;;
  weston) needs=(weston Xwayland dbus-run-session unshare) ;;
  *) needs=() ;;
esac
if [ ${#needs[@]} -eq 0 ] || [ $# -eq 0 ]; then
  echo "usage: $0 mutter|kwin|weston [-s WIDTHxHEIGHT] COMMAND [ARGUMENT]..." >&2
  exit 2
fi

skip() {
  echo "with-wayland-session: $1" >&2
  exit 77
}

if [ "${FABLOR_SESSION_INSIDE:-}" != 1 ]; then
  for tool in "${needs[@]}"; do
    command -v "$tool" >/dev/null || skip "needs $tool"
  done
  # Root gets the namespaces as they are; anyone else through a user namespace.
  user=()
  [ "$(id -u)" -eq 0 ] || user=(--map-root-user)
  unshare "${user[@]}" --mount --net true 2>/dev/null || skip "cannot make private namespaces"
  # The working folder and the command's paths stay as they are; /tmp is new (below).
  exec env FABLOR_SESSION_INSIDE=1 unshare "${user[@]}" --mount --net --propagation private \
    bash "$0" "$compositor" -s "$size" "$@"
fi

# A new /tmp, so that no X server's socket or lock is met there. Where the working folder or
# the command's paths lie in the old one (a checkout under /tmp, say), their folders there
# are bound into the new one, reached through a descriptor of the old /tmp once it is covered.
kept=()
for path in "$PWD" "$@"; do
  case "$path" in /tmp/?*) ;; *) continue ;; esac
  name=${path#/tmp/}
  name=${name%%/*}
  case "$name" in .X11-unix | .X*-lock) continue ;; esac
  [[ " ${kept[*]-} " == *" $name "* ]] || kept+=("$name")
done
exec 9</tmp
mount -t tmpfs -o mode=1777 tmpfs /tmp
for name in "${kept[@]}"; do
  entry=/proc/self/fd/9/$name
  if [ -d "$entry" ] && [ ! -L "$entry" ]; then
    mkdir "/tmp/$name"
  elif [ -f "$entry" ] && [ ! -L "$entry" ]; then
    : >"/tmp/$name"
  else
    continue
  fi
  mount --no-canonicalize --bind "$entry" "/tmp/$name" || rm -rf "/tmp/$name"
done
exec 9<&-
mkdir -m 1777 /tmp/.X11-unix
export XDG_RUNTIME_DIR=/tmp/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset FABLOR_SESSION_INSIDE FABLOR_TEST_DISPLAY QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY XAUTHORITY
# The session's own messages are kept apart; the command's output and status are handed
# back once it ends.
inner=/tmp/command
mkdir "$inner"
# The command, its output and its status, in one file that any of the sessions can start.
{
  echo '#!/bin/bash'
  printf 'export FABLOR_SESSION=%q; status=0; ' "$compositor"
  printf ' %q' "$@"
  printf ' >%q 2>%q || status=$?\n' "$inner/out" "$inner/err"
  printf 'echo "$status" >%q\n' "$inner/status"
} >"$inner/run"
chmod +x "$inner/run"
case "$compositor" in
  mutter) session=(mutter --headless --wayland --virtual-monitor "$size" -- "$inner/run") ;;
  # Started from a plain copy: its binary carries a file capability (to raise its limits)
  # that containers may refuse to grant, and it runs well without.
  kwin)
    cp "$(command -v kwin_wayland)" "$inner/kwin_wayland"
    session=("$inner/kwin_wayland" --virtual --xwayland --width "${size%x*}"
             --height "${size#*x}" --exit-with-session "$inner/run") ;;
  # weston starts its clients with the signals that it handles itself blocked (TERM among
  # them): the command is started beside it instead, once both its displays answer.
  weston)
    {
      echo '#!/bin/bash'
      printf 'weston --backend=headless-backend.so --xwayland --idle-time=0 --socket=wayland-1'
      printf ' --width=%q --height=%q &\n' "${size%x*}" "${size#*x}"
      echo 'for _ in $(seq 600); do'
      echo '  [ -S "$XDG_RUNTIME_DIR/wayland-1" ] && [ -S /tmp/.X11-unix/X0 ] && break'
      echo '  kill -0 $! 2>/dev/null || exit 1'
      echo '  sleep 0.1'
      echo 'done'
      printf 'WAYLAND_DISPLAY=wayland-1 DISPLAY=:0 %q\n' "$inner/run"
      echo 'kill $!; wait $!'
    } >"$inner/weston"
    session=(bash "$inner/weston") ;;
esac
# --pdeathsig ends the session should this script be killed outright.
setpriv --pdeathsig TERM -- dbus-run-session -- "${session[@]}" >"$inner/session" 2>&1 || true
cat "$inner/out" 2>/dev/null || true
cat "$inner/err" >&2 2>/dev/null || true
if [ ! -s "$inner/status" ]; then
  echo "with-wayland-session: the session ended before the command did:" >&2
  tail -n 5 "$inner/session" >&2
  exit 1
fi
exit "$(cat "$inner/status")"
