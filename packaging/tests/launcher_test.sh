#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installed fablor command as a user types it: its switches reach the guide as switches
# (-Embedding, -Automation, /Embedding: no title card, no tip; --help, --version: the answer,
# status 0), and a document named relative to the folder it is typed in is that folder's file.
# A launcher that took a switch for a document would start the guide on a missing file.
# Usage: launcher_test.sh PREFIX   (the command is PREFIX/bin/fablor; DISPLAY names the display)
set -euo pipefail
command=$1/bin/fablor
[ -n "${DISPLAY:-}" ] || { echo "SKIP: no X display"; exit 77; }
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
check() { echo "PASS: $*"; }

source "$(dirname "$0")/windows.sh"

# Typed in a folder of its own, with a fresh settings folder; the guide's id in $pid.
start() {
    local home=$work/user$((${#pids[@]} + 1))
    mkdir -p "$home/cwd" "$home/config"
    for file in "${documents[@]}"; do : >"$home/cwd/$file"; done
    (cd "$home/cwd" && HOME=$home XDG_CONFIG_HOME=$home/config exec "$command" "$@") &
    pid=$!
    pids+=("$pid")
    settings=$home/config/fablor.INI
}

# The answers need no display: a launcher that passed them on as documents would need one.
for switch in --help --version; do
    answer=$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 "$command" "$switch") \
        || fail "$switch ends with status 0"
    case $switch in
        --help) [[ $answer == "Usage: fablor "* ]] || fail "--help shows the usage: $answer" ;;
        --version) [[ $answer =~ ^fablor\ [0-9.]+$ ]] || fail "--version: $answer" ;;
    esac
    check "$switch answers"
done

# arguments | the main window's caption
cases=(
    "-Embedding|Tarnwick - Morvane"
    "-Automation|Tarnwick - Morvane"
    "/Embedding|Tarnwick - Morvane"
    "/Automation|Tarnwick - Morvane"
    "-Embedding notes.txt|notes.txt - Morvane"
)
documents=(notes.txt)
for case in "${cases[@]}"; do
    read -r -a arguments <<<"${case%%|*}"
    caption=${case#*|}
    start "${arguments[@]}"
    frame=$(window "$caption") || fail "${arguments[*]}: the main window \"$caption\" opens"
    # With a title card up the first press would only remove it, and a tip would hold the
    # keys: F9 asking at once shows that neither came.
    xdotool windowfocus --sync "$frame" key F9
    question=$(window "Exit the F.B.L.?") || fail "${arguments[*]}: F9 asks at once"
    ! shown "Tip of the Day" || fail "${arguments[*]}: no tip"
    xdotool windowfocus --sync "$question" key Return
    ended "$pid" || fail "${arguments[*]}: the guide ends after the answer"
    [ "$status" -eq 0 ] || fail "${arguments[*]}: ends with status $status"
    ! grep -qs '^FilePos=' "$settings" || fail "${arguments[*]}: the tips file was read"
    check "${arguments[*]}: \"$caption\", no title card nor tip, status 0"
done
