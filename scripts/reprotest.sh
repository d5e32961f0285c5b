#!/usr/bin/env bash
# reprotest on the package, in a clean root: two more builds, the second one varying all
# that this machine lets reprotest vary, must give the same bytes. The root is the build root
# that package.sh made, with what reprotest needs to make the variations added from the mirror
# before the builds; the builds themselves run with no network. Needs root.
# Usage: reprotest.sh WORK   (package.sh's work folder: build-root.tar, source/fablor)
# The report and, where the builds differ, diffoscope's account go to WORK/reprotest/.
set -euo pipefail
work=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "reprotest.sh: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "reprotest in a clean root needs root"
root=$work/reprotest/root
mkdir -p "$root"
tar -C "$root" -xf "$work/build-root.tar"
# The tools of the variations: a file system that shuffles folders, a clock set ahead, the
# locales to switch to, and sudo to build as another user.
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  disorderfs faketime locales-all sudo >"$work/reprotest/testbed.log" 2>&1 ||
  fail "the tools of the variations could not be installed; see $work/reprotest/testbed.log"
# reprotest calls sudo with "-h localhost", which Debian 12's sudo refuses but for listing
# rights: a sudo ahead on PATH leaves that out.
cat >"$root/usr/local/sbin/sudo" <<'EOF'
#!/bin/sh
[ "$1" != -h ] || [ "$2" != localhost ] || shift 2
exec /usr/bin/sudo "$@"
EOF
chmod 755 "$root/usr/local/sbin/sudo"

jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
# Every variation reprotest knows; the other user is the root's builder, to whom sudo (also
# for the host and domain names) switches.
variations=+all,user_group.available+=builder:builder,domain_host.use_sudo=1
# reprotest enters the root by chroot for each command; the tree it is given holds the source
# folder, so that the packages land in the tree, which reprotest hands to the user it builds as.
cd "$work/source"
bash "$here/clean-root.sh" offline "$root" -- \
  reprotest --verbosity=1 --vary="$variations" --store-dir="$work/reprotest/store" \
  --testbed-init="test -c /dev/fuse || mknod -m 666 /dev/fuse c 10 229;
                  test -e /etc/mtab || ln -s ../proc/self/mounts /etc/mtab" \
  --build-command="cd fablor && DEB_BUILD_OPTIONS=parallel=$jobs dpkg-buildpackage -us -uc -b" \
  . "*.deb" -- chroot "$root" \
  >"$work/reprotest/report.txt" 2>&1 || {
  tail -40 "$work/reprotest/report.txt" >&2
  fail "reprotest found the builds differ or could not build; see $work/reprotest/"
}
# The verdict, and the packages' checksums.
sed -n '/^Reproduction successful$/,$p' "$work/reprotest/report.txt"
