#!/usr/bin/env bash
# Drives the guide with seeded random keys and clicks for MINUTES under Xvfb and openbox,
# restarting it whenever it ends, and fails on a hang (a window-manager ping unanswered for
# 2 s), a crash or an unclean exit status, a sanitizer report, or memory that keeps growing.
# Usage: soak.sh [--sanitize] [--mutter] [--seed N] MINUTES
#   --sanitize  the guide built with ASan and UBSan (build-sanitize/)
#   --mutter    in a headless GNOME session instead, the guide started as the session
#               starts it, on mutter's Xwayland (scripts/with-wayland-session.sh)
#   --seed N    the seed of the random actions (printed at the start, to replay a failure:
#               the same seed gives the same actions in the same order)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" = --inside ]; then
  shift
  sanitize=$1 seed=$2 minutes=$3 dir=$4 desktop=$5
else
  sanitize=0 desktop=openbox
  seed=$(( $(date +%s%N) % 32768 ))
  while [ $# -gt 1 ]; do
    case "$1" in
      --sanitize) sanitize=1; shift ;;
      --mutter) desktop=mutter; shift ;;
      --seed) seed=$2; shift 2 ;;
      *) break ;;
    esac
  done
  minutes=${1:-}
  if ! [[ "$minutes" =~ ^[0-9]+$ ]] || [ "$minutes" -eq 0 ]; then
    echo "usage: $0 [--sanitize] [--mutter] [--seed N] MINUTES" >&2
    exit 2
  fi
  bash "$top/scripts/install-deps.sh" test
  dir=$top/build options=()
  if [ "$sanitize" -eq 1 ]; then
    dir=$top/build-sanitize options=(-DFABLOR_SANITIZE=ON)
  fi
  FABLOR_BUILD_DIR=$dir bash "$top/scripts/build.sh" --quiet --target stage \
    --target fablor-wm-ping "${options[@]}"
  echo "soak: seed $seed, $minutes min, $([ "$sanitize" -eq 1 ] && echo sanitized || echo plain)," \
    "under $desktop"
  inside=(bash "$0" --inside "$sanitize" "$seed" "$minutes" "$dir" "$desktop")
  if [ "$desktop" = mutter ]; then
    status=0
    bash "$top/scripts/with-wayland-session.sh" mutter "${inside[@]}" || status=$?
    [ "$status" -ne 77 ] || echo "soak: no GNOME session could be started here" >&2
    exit "$status"
  fi
  exec bash "$top/scripts/with-xvfb.sh" "${inside[@]}"
fi

# From here on: on a private display, with the program built in $dir; under mutter, the
# session's X display, whose manager is mutter itself.
RANDOM=$seed
stage=$dir/stage
ping_tool=$dir/soak/fablor-wm-ping
work=$(mktemp -d)
mkdir -p "$work/config" "$work/data" "$work/reports"
manager="" guide="" status=0
stop() {
  [ -z "$guide" ] || { kill -KILL "$guide" 2>/dev/null; wait "$guide" 2>/dev/null; } || true
  [ -z "$manager" ] || { kill "$manager" 2>/dev/null; wait "$manager" 2>/dev/null; } || true
  rm -rf "$work"
}
trap stop EXIT

# What the guide had on the screen, for a failure's report.
describe_windows() {
  [ -n "$guide" ] || return 0
  local window
  for window in $(xdotool search --pid "$guide" 2>/dev/null); do
    echo "$window \"$(xdotool getwindowname "$window" 2>/dev/null)\"" \
      "$(xprop -id "$window" WM_STATE _NET_WM_STATE 2>/dev/null | tr '\n' ' ')"
  done > "$work/reports/windows" 2>&1 || true
  import -window root "/tmp/soak-failure-$seed.png" 2>/dev/null &&
    echo "soak: the screen at the failure: /tmp/soak-failure-$seed.png" >&2 || true
}

fail() {
  echo "soak: FAILED after ${SECONDS} s (seed $seed): $1" >&2
  describe_windows
  [ -s "$work/stderr" ] && { echo "--- the guide's standard error" >&2; tail -n 40 "$work/stderr" >&2; }
  [ -s "$work/crash" ] && { echo "--- the crash" >&2; cat "$work/crash" >&2; }
  for report in "$work"/reports/*; do
    [ -e "$report" ] && { echo "--- $report" >&2; cat "$report" >&2; }
  done
  exit 1
}

export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export ASAN_OPTIONS=log_path=$work/reports/asan:quarantine_size_mb=16:detect_stack_use_after_return=1
export UBSAN_OPTIONS=log_path=$work/reports/ubsan:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$top/scripts/lsan.supp:print_suppressions=0
growth_limit_kib=$(( sanitize == 1 ? 98304 : 24576 ))

if [ "$desktop" = openbox ]; then
  # openbox is up once the root window names a window of its own; one that leaves before
  # is started again, and its status and log (in its cache folder) are the failure's.
  manager_named() {
    local window
    window=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    [ -n "$window" ] && xprop -id "$window" _NET_WM_NAME 2>/dev/null | grep -q '"Openbox"'
  }
  manager_ends=""
  for _ in 1 2 3; do
    XDG_CACHE_HOME=$work/cache openbox >>"$work/manager" 2>&1 &
    manager=$!
    for _ in $(seq 600); do
      manager_named && break
      kill -0 "$manager" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$manager" 2>/dev/null && break
    code=0
    wait "$manager" || code=$?
    manager="" manager_ends+="openbox ended with status $code; "
  done
  [ -n "$manager" ] && manager_named || {
    cat "$work/manager" "$work/cache/openbox/openbox.log" > "$work/reports/openbox" 2>/dev/null
    fail "openbox did not take the display: ${manager_ends:-it did not name itself in 60 s}"
  }
else
  for _ in $(seq 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    fail "$desktop did not come up"
fi

pick() { # one of the arguments, at random
  local -n list=$1
  echo "${list[RANDOM % ${#list[@]}]}"
}

keys=(F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12 ctrl+r ctrl+l ctrl+d ctrl+u ctrl+t ctrl+s
      alt+x alt+v alt+e alt+h alt+1 alt+2 alt+n alt+o alt+t alt+s alt+F4 Escape Return
      Tab shift+Tab Up Down Left Right space shift+F10)
exit_question='^Exit the F\.B\.L\.\?$'
n_keys=0 n_clicks=0 n_restarts=0 n_restored=0 n_pings=0 slowest_ping=0
frame_seen=0 samples=() rss_start="" rss_peak=0

windows() { xdotool search --onlyvisible --pid "$guide" 2>/dev/null || true; }

# A guide's memory must not keep growing: over a long enough life, the least it uses in its
# last quarter stays within a bound of the most it used in its first (after warming up).
check_growth() {
  local n=${#samples[@]}
  [ "$n" -ge 40 ] || return 0
  local quarter=$(( n / 4 )) first_max=0 last_min=${samples[n - 1]} i
  for (( i = 3; i < quarter + 3; i++ )); do
    (( samples[i] > first_max )) && first_max=${samples[i]}
  done
  for (( i = n - quarter; i < n; i++ )); do
    (( samples[i] < last_min )) && last_min=${samples[i]}
  done
  (( last_min - first_max <= growth_limit_kib )) ||
    fail "memory kept growing: $first_max KiB early, at least $last_min KiB late"
}

reports_clean() {
  compgen -G "$work/reports/*" >/dev/null && fail "a sanitizer reported" || true
}

# A guide that ended by a signal: the stacks of its threads from its core dump, which is kept.
crash_report() {
  local core
  core=$(find "$stage" -maxdepth 1 -type f \( -name core -o -name 'core.*' \) | head -n 1)
  if [ -z "$core" ]; then
    echo "no core dump in $stage (the system's core pattern: $(cat /proc/sys/kernel/core_pattern))"
    return
  fi
  mv "$core" "/tmp/soak-core-$seed-$n_restarts"
  echo "its core dump: /tmp/soak-core-$seed-$n_restarts"
  gdb -batch -nx -iex 'set debuginfod enabled off' -ex bt -ex 'thread apply all bt' \
    "$stage/fablor" "/tmp/soak-core-$seed-$n_restarts" 2>&1
}

ended() { # the guide has ended: it must have ended well
  local code=0
  wait "$guide" || code=$?
  guide=""
  (( code <= 128 )) || crash_report > "$work/crash"
  [ "$code" -eq 0 ] || fail "the guide ended with status $code"
  reports_clean
  check_growth
}

start_guide() {
  local arguments=()
  (( RANDOM % 5 == 0 )) && arguments=(-Embedding)
  # It may dump core, into the stage folder where it runs.
  (cd "$stage" && ulimit -c "$(ulimit -Hc)" && exec ./fablor "${arguments[@]}") \
    >/dev/null 2>"$work/stderr" &
  guide=$! frame_seen=$SECONDS samples=() rss_start=""
  n_restarts=$(( n_restarts + 1 ))
}

ping_guide() {
  local frame before after rss
  frame=$(xdotool search --all --onlyvisible --pid "$guide" --name '^Tarnwick - Morvane$' \
            2>/dev/null | head -n 1 || true)
  if [ -z "$frame" ]; then
    # A click can land on a title bar's minimise button: restored, as from a task bar.
    frame=$(xdotool search --all --pid "$guide" --name '^Tarnwick - Morvane$' 2>/dev/null |
              head -n 1 || true)
    if [ -n "$frame" ] && xprop -id "$frame" WM_STATE 2>/dev/null | grep -q Iconic; then
      xdotool windowactivate "$frame" >/dev/null 2>&1 || true
      n_restored=$(( n_restored + 1 )) frame_seen=$SECONDS
      return
    fi
    # None while starting or ending; for a whole minute, the guide is stuck in either.
    (( SECONDS - frame_seen < 60 )) || fail "no main window for 60 s"
    return
  fi
  frame_seen=$SECONDS
  before=$(date +%s%N)
  if ! "$ping_tool" "$frame" 2000; then
    kill -0 "$guide" 2>/dev/null || return 0   # it ended while we asked
    gdb -p "$guide" -batch -ex 'thread apply all bt' >"$work/reports/hang-stacks" 2>&1 || true
    fail "the guide did not answer a ping within 2 s"
  fi
  after=$(date +%s%N)
  n_pings=$(( n_pings + 1 ))
  (( (after - before) / 1000000 > slowest_ping )) && slowest_ping=$(( (after - before) / 1000000 ))
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$guide/status" 2>/dev/null || true)
  # A guide on its way out reads as 0 kB.
  [ -n "$rss" ] && [ "$rss" -gt 0 ] || return 0
  samples+=("$rss")
  [ -n "$rss_start" ] || rss_start=$rss
  (( rss > rss_peak )) && rss_peak=$rss
  rss_last=$rss
}

act() {
  local question window geometry width height
  question=$(xdotool search --all --onlyvisible --pid "$guide" --name "$exit_question" 2>/dev/null |
               head -n 1 || true)
  if [ -n "$question" ]; then
    timeout 2 xdotool windowactivate --sync "$question" >/dev/null 2>&1 || true
    # Mostly No, so that a run spends its time inside the guide rather than starting it.
    if (( RANDOM % 8 == 0 )); then xdotool key alt+y; else xdotool key alt+n; fi
    n_keys=$(( n_keys + 1 ))
    return
  fi
  mapfile -t own < <(windows)
  [ "${#own[@]}" -gt 0 ] || return 0
  # Keys go to the focused window: bring a window of the guide forward when another
  # program's (the help engine's) has the focus.
  if ! xdotool getactivewindow getwindowpid 2>/dev/null | grep -qx "$guide"; then
    xdotool windowactivate "$(pick own)" >/dev/null 2>&1 || true
  fi
  if (( RANDOM % 3 == 0 )); then
    window=$(pick own)
    geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null || true)
    width=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
    height=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
    [ -n "$width" ] && [ "$width" -gt 0 ] && [ "$height" -gt 0 ] || return 0
    xdotool mousemove --window "$window" $(( RANDOM % width )) $(( RANDOM % height )) \
      click $(( RANDOM % 6 == 0 ? 3 : 1 )) 2>/dev/null || true
    n_clicks=$(( n_clicks + 1 ))
  else
    xdotool key "$(pick keys)" 2>/dev/null || true
    n_keys=$(( n_keys + 1 ))
  fi
}

end=$(( SECONDS + minutes * 60 ))
next_ping=0 rss_last=0
start_guide
while [ "$SECONDS" -lt "$end" ]; do
  if ! kill -0 "$guide" 2>/dev/null; then
    ended
    start_guide
    continue
  fi
  act
  if [ "$SECONDS" -ge "$next_ping" ]; then
    ping_guide
    reports_clean
    next_ping=$(( SECONDS + 3 ))
  fi
  sleep "$(printf "0.%02d" $(( 5 + RANDOM % 15 )))"
done

# A termination signal ends the guide with status 0 at any moment; its exit is checked too.
kill -TERM "$guide" 2>/dev/null || true
ended
echo "soak: passed: ${minutes} min, seed $seed: $n_keys keys, $n_clicks clicks," \
  "$n_restarts starts, $n_restored restored from minimised," \
  "$n_pings pings answered (slowest $slowest_ping ms);" \
  "memory of the last guide $(( rss_start / 1024 )) MiB at start, $(( rss_last / 1024 )) MiB" \
  "at the end, peak of all $(( rss_peak / 1024 )) MiB"
