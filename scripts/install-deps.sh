#!/usr/bin/env bash
# Installs the Debian packages that building, running or testing needs, when missing.
# Usage: install-deps.sh run|test|bench|screenshot|fuzz|package
set -euo pipefail

# The help file is built with the toolkit's help generator; its help browser shows it, and
# the guide follows the browser's window on a display connection of its own (libxcb).
build=(cmake g++ make qt6-base-dev libx11-dev libxcb1-dev libgl-dev qt6-documentation-tools
       libqt6sql6-sqlite)
# The platform plugin for Wayland desktops; X11's comes with qt6-base.
run=(qt6-wayland assistant-qt6)
# The desktops the tests run the guide on: openbox on Xvfb, and GNOME's, KDE's and the
# reference compositor headless on Wayland with their Xwayland. The help test reads what the help
# browser shows from its accessibility tree, on a session bus of its own; the screen-reader
# test hears the guide through Orca and speech-dispatcher. locales: the definitions from
# which the clock test compiles a locale of its own. mandoc reads the man page. gdb: the
# stacks of a guide that crashes or hangs in the desktop suites or the soak. The GTK
# platform theme: F10's highlight and the help's page under the desktop's (dark) theme.
test=(xvfb xauth xdotool x11-utils imagemagick openbox assistant-qt6 desktop-file-utils
      appstream mutter kwin-wayland weston xwayland dbus sudo dbus-daemon at-spi2-core
      locales mandoc gdb orca speech-dispatcher qt6-gtk-platformtheme)
bench=(libbenchmark-dev xvfb xauth x11-utils)
fuzz=(clang-14 libclang-rt-14-dev)
# The package is built in clean roots made from the mirror (its own build needs come from
# debian/control there), checked, tested installed and built again with variations; the test
# runner maps the testbed's users with uidmap's tools.
package=(mmdebstrap dpkg-dev file binutils git lintian devscripts autopkgtest piuparts reprotest
         diffoscope-minimal uidmap)

mode=${1:-run}
case "$mode" in
  run) wanted=("${build[@]}" "${run[@]}") ;;
  test) wanted=("${build[@]}" "${run[@]}" "${test[@]}") ;;
  bench) wanted=("${build[@]}" "${bench[@]}") ;;
  fuzz) wanted=("${build[@]}" "${fuzz[@]}") ;;
  screenshot) wanted=("${build[@]}" "${test[@]}") ;;
  package) wanted=("${package[@]}") ;;
  *) echo "usage: $0 run|test|bench|screenshot|fuzz|package" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  [[ " ${missing[*]} " != *" $package "* ]] || continue
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
    || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
what="${missing[*]}"
command="apt-get install --no-install-recommends ${missing[*]}"

# Installing needs root: sudo without a password, or a sudo that can ask on a terminal.
# Anything else stops here at once, naming what root has to run.
needs_root() { echo "$0: $1; as root, run: $command" >&2; exit 1; }
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || needs_root "installing needs root, and there is no sudo"
  if sudo -n true 2>/dev/null; then
    sudo=(sudo -n)
  elif (exec </dev/tty) 2>/dev/null; then
    sudo -v || needs_root "sudo refused"
    sudo=(sudo)
  else
    needs_root "sudo wants a password and there is no terminal to ask on"
  fi
fi

echo "Installing: $what"
# Another apt run may hold the locks: install waits for the dpkg lock; the package lists'
# lock cannot be waited on, so update tries again while that lock is what stops it.
wait_lock=(-o DPkg::Lock::Timeout=600)
for try in $(seq 60); do
  if report=$("${sudo[@]}" apt-get "${wait_lock[@]}" update -qq 2>&1); then
    break
  fi
  if [ "$try" -eq 60 ] || ! grep -q 'Could not get lock' <<<"$report"; then
    echo "$report" >&2
    exit 1
  fi
  sleep 10
done
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait_lock[@]}" install -y -qq \
  --no-install-recommends "${missing[@]}" >/dev/null
