#!/usr/bin/env bash
# A clean Debian root for the package, as Debian's builders make one, from the mirror alone:
# nothing of this machine's own packages. Needs root.
# Usage: clean-root.sh make TARBALL [SOURCE_FOLDER]
#          with SOURCE_FOLDER: a root to build it in, bookworm's buildd set (essential packages,
#          build-essential, apt) and the Build-Depends of its debian/control, with a user
#          "builder"; without: bookworm's minimal root, to install and test the package in
#        clean-root.sh run FOLDER USER [VARIABLE=VALUE]... -- COMMAND [ARGUMENT]...
#          COMMAND as USER in the root unpacked in FOLDER, with no network, its own /proc,
#          /dev/pts and /dev/shm, and only the environment given
#        clean-root.sh offline FOLDER -- COMMAND [ARGUMENT]...
#          COMMAND on this machine's side, with no network, while the root in FOLDER has
#          those mounts (for a tool that enters the root itself)
# FABLOR_MIRROR names the mirror (mmdebstrap's MIRROR argument); by default Debian's, with
# bookworm's updates and security.
set -euo pipefail
suite=bookworm
fail() { echo "clean-root.sh: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "a clean root needs root"

make_root() {
  local tarball=$1 source=${2:-}
  command -v mmdebstrap >/dev/null || fail "no mmdebstrap (apt-get install mmdebstrap)"
  local options=(--variant=minbase)
  if [ -n "$source" ]; then
    source=$(cd "$source" && pwd)
    options=(--variant=buildd
             --customize-hook='chroot "$1" useradd --create-home builder'
             --customize-hook='mkdir "$1/tmp/deps"'
             --customize-hook="copy-in $(printf %q "$source/debian") /tmp/deps"
             --chrooted-customize-hook='apt-get build-dep -y -q --no-install-recommends \
                                        /tmp/deps && rm -r /tmp/deps')
  fi
  local log=$tarball.log
  # The mirror's package lists stay in the root: the test runners install from them.
  if ! mmdebstrap "${options[@]}" --skip=cleanup/apt/lists "$suite" "$tarball" \
      ${FABLOR_MIRROR:+"$FABLOR_MIRROR"} >"$log" 2>&1; then
    rm -f "$tarball"
    # The first error apt or mmdebstrap gave says why; the log holds the rest.
    local why
    why=$(grep -m1 -E '^(E:|W: Failed|mmdebstrap: error|.*error:)' "$log" || tail -1 "$log")
    fail "no clean root of $suite could be made (${why}); see $log"
  fi
}

# The root unpacked in FOLDER gets its own /proc, /dev/pts and /dev/shm in namespaces of the
# command alone, which go when it ends, with no network but the loopback device; COMMAND runs
# there on this machine's side.
offline() {
  local folder=$1; shift
  unshare --mount --pid --fork --kill-child --net --uts --ipc --propagation private \
    bash -c '
      set -e
      root=$1; shift
      mount -t proc proc "$root/proc"
      mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$root/dev/pts"
      mount --bind "$root/dev/pts/ptmx" "$root/dev/ptmx"
      mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
      ! command -v ip >/dev/null || ip link set lo up
      exec "$@"
    ' _ "$folder" "$@"
}

run_in_root() {
  local folder=$1 user=$2; shift 2
  local vars=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do vars+=("$1"); shift; done
  [ $# -gt 1 ] || fail "usage: $0 run FOLDER USER [VARIABLE=VALUE]... -- COMMAND..."
  shift
  offline "$folder" bash -c '
    set -e
    root=$1 user=$2; shift 2
    hostname fablor-build
    home=$(chroot "$root" getent passwd "$user" | cut -d: -f6)
    exec chroot --userspec="$user:$user" "$root" /usr/bin/env -i HOME="$home" \
      PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin "$@"
  ' _ "$folder" "$user" "${vars[@]}" "$@"
}

case "${1:-}" in
  make) shift; [ $# -ge 1 ] || fail "usage: $0 make TARBALL [SOURCE_FOLDER]"
        make_root "$@" ;;
  run) shift; [ $# -ge 2 ] || fail "usage: $0 run FOLDER USER [VARIABLE=VALUE]... -- COMMAND..."
       run_in_root "$@" ;;
  offline) shift; [ $# -ge 3 ] && [ "$2" = -- ] || fail "usage: $0 offline FOLDER -- COMMAND..."
           folder=$1; shift 2; offline "$folder" "$@" ;;
  *) fail "usage: $0 make TARBALL [SOURCE_FOLDER] | run FOLDER USER ... | offline FOLDER ..." ;;
esac
