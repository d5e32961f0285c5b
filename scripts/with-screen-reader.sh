#!/usr/bin/env bash
# Runs a command beside a real screen reader: Orca on an Xvfb display of its own, with a
# session bus and an accessibility bus of its own, speaking through speech-dispatcher,
# whose voice writes what it is given to a transcript and plays nothing (ALSA's null
# device). The command finds the transcript in FABLOR_SPEECH_TRANSCRIPT, one line for each
# line spoken, and the display in DISPLAY.
# Usage: with-screen-reader.sh COMMAND [ARGUMENT]...
# All but the display runs in a process namespace of its own, so that this Orca, which
# refuses to start beside another of the same user, never meets one, and so that nothing
# started here outlives the command. Exit status 77 when that cannot be had (a program missing,
# namespaces refused); otherwise the command's.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

skip() {
  echo "with-screen-reader: $1" >&2
  exit 77
}

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGUMENT]..." >&2
  exit 2
fi

case "${FABLOR_READER_STAGE:-}" in
'')
  for tool in orca speech-dispatcher dbus-daemon Xvfb xdotool unshare; do
    command -v "$tool" >/dev/null || skip "needs $tool (Debian packages orca, speech-dispatcher)"
  done
  [ -x /usr/libexec/at-spi-bus-launcher ] || skip "needs at-spi2-core"
  [ -x /usr/lib/speech-dispatcher-modules/sd_generic ] || skip "needs speech-dispatcher"
  user=()
  [ "$(id -u)" -eq 0 ] || user=(--map-root-user)
  unshare "${user[@]}" --pid --fork --mount-proc true 2>/dev/null \
    || skip "cannot make a private process namespace"
  # The display stays outside the namespace: an X server in it would take the lock files of
  # the servers outside, whose processes it cannot see, for stale ones, and their displays.
  exec bash "$here/with-xvfb.sh" env FABLOR_READER_STAGE=namespace \
    unshare "${user[@]}" --pid --fork --mount-proc --kill-child bash "$0" "$@"
  ;;
namespace)
  # A user of our own: settings, caches and runtime files stay in this folder.
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$work"/{home,config/speech-dispatcher/modules,data,cache,orca}
  mkdir -m 700 "$work/runtime"
  cat >"$work/config/speech-dispatcher/speechd.conf" <<EOF
AddModule "transcript" "sd_generic" "transcript.conf"
DefaultModule transcript
LanguageDefaultModule "en" "transcript"
AudioOutputMethod "alsa"
AudioALSADevice "null"
LogDir "$work"
DisableAutoSpawn
EOF
  # The voice: each message as a line, quoted by the module for the shell.
  cat >"$work/config/speech-dispatcher/modules/transcript.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>$work/transcript"
AddVoice "en" "MALE1" "transcript"
GenericLanguage "en" "en" "utf-8"
EOF
  : >"$work/transcript"
  status=0
  env HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime" GSETTINGS_BACKEND=memory \
    FABLOR_READER_WORK="$work" FABLOR_READER_STAGE=session bash "$0" "$@" || status=$?
  exit "$status"
  ;;
session)
  work=$FABLOR_READER_WORK
  # Waits for a condition, a minute at the most (a loaded machine's start of Orca takes
  # seconds); without it, shows what the part said and stops.
  await() {
    local what=$1 log=$2
    shift 2
    for _ in $(seq 600); do
      "$@" && return
      sleep 0.1
    done
    cat "$log" >&2
    echo "with-screen-reader: $what did not start" >&2
    exit 1
  }
  # The session bus; its services' chatter stays in the folder.
  dbus-daemon --session --nofork --print-address=3 3>"$work/bus" >>"$work/session.out" 2>&1 &
  await "the session bus" "$work/session.out" test -s "$work/bus"
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
  export DBUS_SESSION_BUS_ADDRESS
  speech-dispatcher -s -t 0 -C "$work/config/speech-dispatcher" -c unix_socket \
    -S "$work/runtime/speechd.sock" >"$work/speechd.out" 2>&1 &
  await "speech-dispatcher" "$work/speechd.out" test -S "$work/runtime/speechd.sock"
  export SPEECHD_ADDRESS="unix_socket:$work/runtime/speechd.sock"
  orca -u "$work/orca" >"$work/orca.out" 2>&1 &
  # Orca is ready once it has said so; programs started before it would not publish.
  await "Orca" "$work/orca.out" grep -q "Screen reader on" "$work/transcript"
  status=0
  FABLOR_SPEECH_TRANSCRIPT="$work/transcript" "$@" || status=$?
  exit "$status"
  ;;
esac
