#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the guide into a temporary DESTDIR, validates its desktop entry and metainfo, and
# starts the installed command from an unrelated folder on the test display, with each switch
# too (FABLOR_TEST_DISPLAY; without one the test is skipped).
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
pids=()
source "$(dirname "$0")/install_records.sh"
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
      restore_install_records; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
check() { echo "PASS: $*"; }

export DISPLAY=${FABLOR_TEST_DISPLAY:-}
if [ -z "$DISPLAY" ]; then
    echo "SKIP: no X display"; exit 77
fi

root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
prefix=$root/usr
desktop-file-validate "$prefix/share/applications/org.fablor.Fablor.desktop" \
    || fail "desktop entry"
grep -qx 'Path=/usr/share/fablor' "$prefix/share/applications/org.fablor.Fablor.desktop" \
    || fail "desktop entry starts the guide in its data folder"
appstreamcli validate --no-net "$prefix/share/metainfo/org.fablor.Fablor.metainfo.xml" \
    >/dev/null || fail "metainfo"
for size in 16 32 48 64 128 256; do
    [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/org.fablor.Fablor.png" ] \
        || fail "icon ${size}x${size}"
done
check "installed files valid"

bash "$source/packaging/tests/launcher_test.sh" "$prefix" || fail "the installed command's switches"

# The bounds are for a loaded machine: far beyond what an idle one takes.
# Waits for a window with exactly this name; prints its id.
window() { timeout 60 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
# Whether a window with this name shows up within a second: only to show that one does not.
appears() { timeout 1 xdotool search --sync --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
# Waits until no window with this name is shown.
gone() {
    timeout 60 bash -c "while xdotool search --onlyvisible --name '^$1\$' >/dev/null 2>&1; do
        sleep 0.05; done"
}
# The title card has no title of its own: the toolkit names it after the program.
splash=fablor

# Starts the installed command in a folder of its own with a fresh settings folder.
start() {
    local home=$1; shift
    mkdir -p "$home/cwd" "$home/config"
    (cd "$home/cwd" && HOME=$home XDG_CONFIG_HOME=$home/config exec "$prefix/bin/fablor" "$@") &
    pids+=($!)
}

home=$work/user
start "$home"
pid=${pids[-1]}
tip=$(window "Tip of the Day") || fail "the start-up tip opens"
touch "$work/started"
# The first press only removes the title card; Escape then closes the tip.
xdotool windowfocus --sync "$tip" key shift
gone "$splash" || fail "the first press removes the title card"
xdotool key Escape
timeout 60 bash -c "until grep -Eqs '^FilePos=[1-9]' '$home/config/fablor.INI'; do
    sleep 0.05; done" || fail "a real tip was read (FilePos moved)"
check "the tip shows a real tip"

frame=$(window "Tarnwick - Morvane") || fail "the main window opens"
xdotool windowfocus --sync "$frame" key ctrl+r
window "Morvane Fablor v2.0" >/dev/null || fail "the episode window opens"
! appears "File Read Error!" || fail "the episode window read a real record"
check "the episode window shows a real record"

xdotool windowfocus --sync "$frame" key F1
engine=$(timeout 60 bash -c "until pgrep -P $pid -f assistant; do sleep 0.05; done") \
    || fail "F1 starts the help engine"
timeout 60 xdotool search --sync --onlyvisible --pid "$engine" >/dev/null 2>&1 \
    || fail "the help engine shows a window"
! appears "Win32 Fablor" || fail "help launched without a failure box"
check "F1 opens the help engine"

kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
# The help engine keeps its search index in the user's data folder, under the cache folder
# that the help collection names.
cache=$(sed -n 's|.*<cacheDirectory>\(.*\)</cacheDirectory>.*|\1|p' "$source/help/fablor.qhcp.in")
written=$(find "$root" "$home" -newer "$work/started" ! -type d -not -path "$home/config/*" \
    -not -path "$home/.local/share/$cache/*" -print)
[ -z "$written" ] || fail "wrote outside the settings folder: $written"
check "nothing written outside the settings folder"

# A data folder that is gone: the guide's own messages, and it keeps running.
rm -rf "$prefix/share/fablor"
home=$work/user2
start "$home"
pid=${pids[-1]}
window "Tip of the Day" >/dev/null || fail "the tip opens without its file"
xdotool key shift
gone "$splash" || fail "the first press removes the title card"
xdotool key Escape
frame=$(window "Tarnwick - Morvane") || fail "the main window opens without content"
xdotool windowfocus --sync "$frame" key ctrl+r
[ -n "$(window "File Read Error!")" ] || fail "a missing record is reported"
kill -0 "$pid" || fail "the guide survives a missing data folder"
check "a missing data folder gives the guide's own messages"
