#!/usr/bin/env bash
# Takes the README's pictures under Xvfb: the main window, the episode window, the Tip of
# the Day dialog, the start-up splash, the About box and the help window, into docs/.
# Usage: screenshot.sh [[dark-|scaled-]main|episode|tip|splash|about|help]...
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
export XDG_CONFIG_HOME=$config XDG_RUNTIME_DIR=$config XDG_DATA_HOME=$config

# Ends the guide; should it outlive its termination signal, the picture is taken already.
stop() {
  kill "$1" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

window() { timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -1; }

# The splash: it has no title of its own, so the toolkit names it after the program.
splash_window() {
  for _ in $(seq 50); do
    local id
    id=$(xwininfo -root -tree | awk '/"fablor": \("fablor" "fablor"\)/ { print $1; exit }')
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.1
  done
}

shoot() {
  local name=$1 what=${1#*-} args=() env=() pause=1.5
  case "$name" in
    dark-*) env=(QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark) ;;
    scaled-*) env=(QT_SCALE_FACTOR=1.5) ;;
  esac
  case "$what" in
    tip) rm -f "$config/fablor.INI" ;;
    splash) printf '[Tip]\nStartUp=1\n' >"$config/fablor.INI"; pause=0.5 ;;
    *) args=(-Embedding) ;;
  esac
  (cd "$stage" && exec env "${env[@]}" ./fablor "${args[@]}") &
  local pid=$!
  local frame; frame=$(window "Tarnwick - Morvane")
  local cut=$frame
  case "$what" in
    main) ;;
    episode)
      xdotool windowfocus --sync "$frame" key ctrl+r ctrl+r ctrl+r
      window "Morvane Fablor v2.0" >/dev/null ;;
    tip) window "Tip of the Day" >/dev/null ;;
    splash) cut=$(splash_window) ;;
    about)
      xdotool windowfocus --sync "$frame" key F6
      cut=$(window "About the Win32 Fablor") ;;
    help)
      xdotool windowfocus --sync "$frame" key F1
      cut=$(window "Fablor Help")
      # Whole on the small screen.
      xdotool windowmove --sync "$cut" 0 0 ;;
  esac
  sleep "$pause"
  # The window and what it owns, cut from the screen at the window's place.
  eval "$(xdotool getwindowgeometry --shell "$cut")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$top/docs/$name-window.png"
  stop "$pid"
  echo "docs/$name-window.png"
}

mkdir -p "$top/docs"
for what in "${@:-main}"; do shoot "$what"; done
