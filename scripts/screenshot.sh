#!/usr/bin/env bash
# Takes the README's pictures under Xvfb: the main window, the episode window and the
# Tip of the Day dialog, into docs/. Usage: screenshot.sh [[dark-|scaled-]main|episode|tip]...
# "dark-" shows the guide under a dark desktop theme (GTK's dark Adwaita), "scaled-" at
# 150 % (QT_SCALE_FACTOR=1.5).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
stage=${FABLOR_BUILD_DIR:-$top/build}/stage
if [ -z "${FABLOR_SHOTS_ON_XVFB:-}" ]; then
  bash "$top/scripts/install-deps.sh" screenshot
  bash "$top/scripts/build.sh" --quiet --target stage
  FABLOR_SHOTS_ON_XVFB=1 exec bash "$top/scripts/with-xvfb.sh" -s 1024x700x24 \
    bash "$top/scripts/screenshot.sh" "$@"
fi

config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
export XDG_CONFIG_HOME=$config XDG_RUNTIME_DIR=$config

# Ends the guide; should it outlive its termination signal, the picture is taken already.
stop() {
  kill "$1" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

window() { timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -1; }

shoot() {
  local name=$1 what=${1#*-} args=() env=()
  case "$name" in
    dark-*) env=(QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark) ;;
    scaled-*) env=(QT_SCALE_FACTOR=1.5) ;;
  esac
  [ "$what" = tip ] || args=(-Embedding)
  (cd "$stage" && exec env "${env[@]}" ./fablor "${args[@]}") &
  local pid=$!
  local frame; frame=$(window "Tarnwick - Morvane")
  case "$what" in
    main) ;;
    episode)
      xdotool windowfocus --sync "$frame" key ctrl+r ctrl+r ctrl+r
      window "Morvane Fablor v2.0" >/dev/null ;;
    tip) window "Tip of the Day" >/dev/null ;;
  esac
  sleep 1.5
  # The frame and what it owns, cut from the screen at the frame's place.
  eval "$(xdotool getwindowgeometry --shell "$frame")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$top/docs/$name-window.png"
  stop "$pid"
  echo "docs/$name-window.png"
}

mkdir -p "$top/docs"
for what in "${@:-main}"; do shoot "$what"; done
