#!/usr/bin/env bash
# Installs the Debian packages that building, running or testing needs, when missing.
# Usage: install-deps.sh run|test|bench|screenshot|fuzz|package
set -euo pipefail

# The help file is built with the toolkit's help generator; its help browser shows it.
build=(cmake g++ make qt6-base-dev libx11-dev libgl-dev qt6-documentation-tools
       libqt6sql6-sqlite)
# The platform plugin for Wayland desktops; X11's comes with qt6-base.
run=(qt6-wayland assistant-qt6)
# The desktops the tests run the guide on: openbox on Xvfb, and GNOME's and KDE's
# compositors headless on Wayland with their Xwayland.
test=(xvfb xauth xdotool x11-utils imagemagick openbox assistant-qt6 desktop-file-utils
      appstream mutter kwin-wayland xwayland dbus)
bench=(libbenchmark-dev xvfb xauth x11-utils)
fuzz=(clang-14 libclang-rt-14-dev)
package=(dpkg-dev file lintian)

case "${1:-run}" in
  run) wanted=("${build[@]}" "${run[@]}") ;;
  test) wanted=("${build[@]}" "${run[@]}" "${test[@]}") ;;
  bench) wanted=("${build[@]}" "${bench[@]}") ;;
  fuzz) wanted=("${build[@]}" "${fuzz[@]}") ;;
  screenshot) wanted=("${build[@]}" "${test[@]}" qt6-gtk-platformtheme) ;;
  package) wanted=("${build[@]}" "${package[@]}") ;;
  *) echo "usage: $0 run|test|bench|screenshot|fuzz|package" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
    || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# Another apt run may hold the locks: install waits for the dpkg lock; the package lists'
# lock cannot be waited on, so update tries again for as long.
wait_lock=(-o DPkg::Lock::Timeout=600)
for try in $(seq 60); do
  $sudo apt-get "${wait_lock[@]}" update -qq && break
  [ "$try" -lt 60 ] || exit 1
  sleep 10
done
DEBIAN_FRONTEND=noninteractive $sudo apt-get "${wait_lock[@]}" install -y -qq \
  --no-install-recommends "${missing[@]}" >/dev/null
