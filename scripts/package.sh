#!/usr/bin/env bash
# Builds the Debian package as Debian's builders do: the last commit, in a clean root made for
# the build from the mirror with debian/control's Build-Depends alone (scripts/clean-root.sh),
# as a user who is not root, with no network; then lintian and hardening-check. The packages
# and the reports go to build-package/. Needs root or sudo (for the roots), and the mirror.
# Usage: package.sh [--check [--light]]
#   --check  then also: a second build in a second clean root, in another time zone and
#            locale, from a folder with blanks in its path, compared byte for byte with the
#            first; the package's own tests (debian/tests) run by autopkgtest on it installed
#            in a minimal root; piuparts installing and purging it there; reprotest building
#            it twice more, varying everything this machine lets it vary
#   --light  leaves reprotest out
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${FABLOR_PACKAGE_DIR:-$top/build-package}
check=0 reprotest=1
case "${1:-} ${2:-}" in
  '--check --light') check=1; reprotest=0 ;;
  '--check ') check=1 ;;
  ' ') ;;
  *) echo "usage: $0 [--check [--light]]" >&2; exit 2 ;;
esac
fail() { echo "package.sh: $*" >&2; exit 1; }
step=$SECONDS
took() { echo "$1 in $((SECONDS - step)) s"; step=$SECONDS; }

bash "$top/scripts/install-deps.sh" package
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  sudo -n true 2>/dev/null || fail "making a clean root needs root, or sudo without a password"
  as_root=(sudo -n)
fi
clean_root=("${as_root[@]}" bash "$top/scripts/clean-root.sh")

# Every build takes this commit, whatever happens to the branch meanwhile.
commit=$(git -C "$top" rev-parse HEAD)
[ -z "$(git -C "$top" status --porcelain --untracked-files=no)" ] ||
  echo "package.sh: built from the last commit; the changes not committed are left out"
work=$(mktemp -d)
# A failed step keeps its logs, which its message names; the roots go.
keep=0
cleanup() {
  "${as_root[@]}" find "$work" -mindepth 1 -maxdepth 2 -name root -type d \
    -exec rm -rf --one-file-system {} +
  [ "$keep" -eq 1 ] || "${as_root[@]}" rm -rf --one-file-system "$work"
}
trap cleanup EXIT
failed() { keep=1; [ $# -eq 0 ] || fail "$@"; exit 1; }
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
[ -n "${CMAKE_BUILD_PARALLEL_LEVEL:-}" ] || [ "$jobs" -le 8 ] || jobs=8

mkdir "$work/source"
git -C "$top" archive --prefix=fablor/ "$commit" | tar -x -C "$work/source"
"${clean_root[@]}" make "$work/build-root.tar" "$work/source/fablor" || failed
took "A clean root with the Build-Depends made"

# Builds the source in a fresh root from the tar file, in FOLDER there, in time zone ZONE,
# with the further VARIABLE=VALUEs; the packages land in $work/NAME.
build() {
  local name=$1 folder=$2 zone=$3; shift 3
  local root=$work/$name/root
  mkdir -p "$root"
  "${as_root[@]}" tar -C "$root" -xf "$work/build-root.tar"
  "${as_root[@]}" mkdir -p "$root$folder"
  "${as_root[@]}" cp -r "$work/source/fablor" "$root$folder/"
  "${as_root[@]}" chroot "$root" chown -R builder:builder "$folder"
  "${clean_root[@]}" run "$root" builder TZ="$zone" DEB_BUILD_OPTIONS="parallel=$jobs" "$@" \
    -- sh -c 'cd "$1" && dpkg-buildpackage -us -uc -b' _ "$folder/fablor" \
    >"$work/$name/build.log" 2>&1 || {
    tail -50 "$work/$name/build.log" >&2
    failed "the package build failed; its log is $work/$name/build.log"
  }
  cp "$root$folder"/*.deb "$root$folder"/*.changes "$root$folder"/*.buildinfo "$work/$name/"
  "${as_root[@]}" rm -rf --one-file-system "$root"
  took "Built $commit in a clean root, in $folder, TZ=$zone $*"
}

build first /build Etc/GMT+12
mkdir -p "$out"
rm -rf "${out:?}"/*
cp "$work/first"/*.deb "$work/first"/*.changes "$work/first"/*.buildinfo \
  "$work/first/build.log" "$out/"
for file in "$out"/*.deb; do
  echo "$file: $(stat -c %s "$file") bytes, sha256 $(sha256sum "$file" | cut -c1-64)"
done

# Every tag fails but those overridden with their reason in debian/*.lintian-overrides.
lintian -I -E --pedantic --fail-on error,warning,info,pedantic "$out"/*.changes \
  | tee "$out/lintian.txt" || fail "lintian reports the tags above"
echo "lintian: nothing to report"
# Every program as installed: each hardening the compiler gives, and the flags that reached
# every part of it, which hardening-check cannot see where the code needs no stack probe.
deb=$(ls "$out"/fablor_*.deb)
dpkg-deb -x "$deb" "$work/installed"
dpkg-deb -x "$(ls "$out"/fablor-dbgsym_*.deb)" "$work/installed"
cd "$work/installed"
find . -type f -perm -u+x -exec sh -c 'file -b "$1" | grep -q ^ELF' _ {} \; -print \
  >"$work/programs"
[ -s "$work/programs" ] || fail "no program in $deb"
flags=(-fstack-clash-protection)
case $(dpkg --print-architecture) in amd64 | i386) flags+=(-fcf-protection=full) ;; esac
while read -r program; do
  hardening-check "$program" | tee -a "$out/hardening.txt" || fail "hardening-check: $program"
  debug=usr/lib/debug/.build-id/$(file -b "$program" \
    | sed -n 's/.*BuildID\[sha1\]=\(..\)\([0-9a-f]*\).*/\1\/\2/p').debug
  readelf --debug-dump=info "$debug" 2>/dev/null | grep 'DW_AT_producer.*GNU C' \
    >"$work/producers" || true
  units=$(wc -l <"$work/producers")
  [ "$units" -gt 0 ] || fail "$program: no debugging information in $debug"
  for flag in "${flags[@]}"; do
    with=$(grep -c -- " $flag" "$work/producers" || true)
    [ "$with" -eq "$units" ] || fail "$program: $flag in $with of its $units parts"
  done
  echo " Every one of its $units parts built with ${flags[*]}"
done <"$work/programs"
cd "$top"
took "lintian and hardening-check passed"

[ "$check" -eq 1 ] || exit 0

# The same commit, in a second clean root, in a folder with blanks, a day apart in time
# zone, in another locale: the same bytes.
build second "/build/second build/in a folder with blanks" Etc/GMT-14 LANG=C.UTF-8
for file in "$out"/*.deb; do
  cmp "$file" "$work/second/${file##*/}" || {
    cp "$work/second/${file##*/}" "$file.second"
    fail "$file differs between the two builds (diffoscope $file $file.second shows how)"
  }
done
echo "The second build gave the same bytes"

# The package installed in a minimal root, as a user gets it: its tests, then piuparts.
"${clean_root[@]}" make "$work/test-root.tar.gz" || failed
took "A minimal root made"
# autopkgtest's runner maps the testbed's users to root's subordinate ids: a range named in a
# mount namespace of this run alone, so that /etc/subuid stays as it is.
"${as_root[@]}" unshare --mount --propagation private bash -c '
  printf "root:1000000000:65536\n" >"$1"
  mount --bind "$1" /etc/subuid
  mount --bind "$1" /etc/subgid
  shift
  exec "$@"' _ "$work/subids" autopkgtest --output-dir "$work/autopkgtest" \
  --summary-file "$out/autopkgtest.txt" "$out"/fablor_*.deb "$work/source/fablor" \
  -- unshare --tarball "$work/test-root.tar.gz" >"$work/autopkgtest.log" 2>&1 || {
  tail -40 "$work/autopkgtest.log" >&2
  failed "autopkgtest failed; its log is $work/autopkgtest.log"
}
cat "$out/autopkgtest.txt"
took "autopkgtest passed"
# Installed and purged; upgraded from the archive's version too, once the archive has one.
"${as_root[@]}" piuparts --basetgz="$work/test-root.tar.gz" --distribution=bookworm \
  --keep-sources-list "$deb" >"$work/piuparts.log" 2>&1 || {
  tail -40 "$work/piuparts.log" >&2
  failed "piuparts failed; its log is $work/piuparts.log"
}
grep -E "INFO: (PASS|Can't test upgrade)" "$work/piuparts.log" | sed 's/^[^ ]* INFO: /piuparts: /'
took "piuparts passed"

[ "$reprotest" -eq 1 ] || exit 0
"${as_root[@]}" bash "$top/scripts/reprotest.sh" "$work" || failed
took "reprotest passed"
