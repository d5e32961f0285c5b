#!/usr/bin/env bash
# Builds the Debian package as Debian's builders do: in a clean clone of the committed tree,
# apt-get build-dep ./ and dpkg-buildpackage -us -uc -b, with no network, then lintian. The
# packages and lintian's report go to build-package/.
# Usage: package.sh [--check]
#   --check  then also: a second build from a clone in another folder (with blanks in its
#            path), compared byte for byte with the first; the package installed with apt,
#            started, and removed with apt, leaving none of its files (needs root or sudo)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${FABLOR_PACKAGE_DIR:-$top/build-package}
check=0
case "${1:-}" in
  --check) check=1 ;;
  '') ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

bash "$top/scripts/install-deps.sh" package
# Both builds take this commit, whatever happens to the branch meanwhile.
commit=$(git -C "$top" rev-parse HEAD)
[ -z "$(git -C "$top" status --porcelain --untracked-files=no)" ] ||
  echo "package.sh: built from the last commit; the changes not committed are left out"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
[ -n "${CMAKE_BUILD_PARALLEL_LEVEL:-}" ] || [ "$jobs" -le 8 ] || jobs=8

# The build cannot reach the network: a network namespace of its own, as root or as a user
# with user namespaces.
offline=()
if [ "$(id -u)" -eq 0 ] && unshare --net true 2>/dev/null; then
  offline=(unshare --net --)
elif unshare --map-root-user --net true 2>/dev/null; then
  offline=(unshare --map-root-user --net --)
else
  echo "package.sh: no network namespace here; the build runs with the network"
fi

# Clones the commit into FOLDER and builds the package there; the packages land beside it.
build() {
  local folder=$1
  mkdir -p "$folder"
  git clone --quiet --no-local --no-checkout "$top" "$folder/fablor"
  git -C "$folder/fablor" checkout --quiet --detach "$commit"
  bash "$top/scripts/install-deps.sh" build-dep "$folder/fablor"
  local start=$SECONDS
  (cd "$folder/fablor" &&
    env -u DISPLAY -u WAYLAND_DISPLAY -u FABLOR_TEST_DISPLAY "${offline[@]}" \
      dpkg-buildpackage -us -uc -b -J"$jobs") >"$folder/build.log" 2>&1 || {
    tail -50 "$folder/build.log" >&2
    echo "package.sh: the package build failed; its log is $folder/build.log" >&2
    trap - EXIT
    exit 1
  }
  echo "Built $commit in $((SECONDS - start)) s in $folder"
}

build "$work/first"
mkdir -p "$out"
rm -f "$out"/*.deb "$out"/*.changes "$out"/*.buildinfo
cp "$work/first"/*.deb "$work/first"/*.changes "$work/first"/*.buildinfo "$work/first/build.log" \
  "$out/"
changes=$(ls "$out"/*.changes)
for deb in "$out"/*.deb; do
  echo "$deb: $(stat -c %s "$deb") bytes"
done

# Every tag fails but those overridden with their reason in debian/*.lintian-overrides.
lintian -I -E --pedantic --fail-on error,warning,info,pedantic "$changes" \
  | tee "$out/lintian.txt" || { echo "package.sh: lintian reports the tags above" >&2; exit 1; }
echo "lintian: nothing to report"

[ "$check" -eq 1 ] || exit 0

# The same commit, from another folder, later: the same bytes.
build "$work/second build/in a folder with blanks"
for deb in "$out"/*.deb; do
  cmp "$deb" "$work/second build/in a folder with blanks/${deb##*/}" || {
    echo "package.sh: $deb differs between two builds (diffoscope shows how); the builds" \
      "are kept in $work" >&2
    trap - EXIT
    exit 1
  }
done
echo "The second build gave the same bytes"

# Installed with apt, started, removed with apt: none of its files stay, nor any folder that
# was not there before.
deb=$(ls "$out"/fablor_*_*.deb | grep -v dbgsym)
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  sudo -n true 2>/dev/null || { echo "package.sh: installing the package needs root" >&2; exit 1; }
  as_root=(sudo -n)
fi
if dpkg-query -W -f='${Status}' fablor 2>/dev/null | grep -q 'ok installed'; then
  echo "package.sh: fablor is installed here already; removing it is left to you" >&2
  exit 1
fi
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|; s|/$||' | grep -v '^$' \
  | sort -r >"$work/entries"
while read -r entry; do
  [ ! -e "$entry" ] || echo "$entry"
done <"$work/entries" >"$work/before"
apt_get=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
"${apt_get[@]}" install -y -qq --no-install-recommends "$deb" >/dev/null
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
answer=$(fablor --version)
"${apt_get[@]}" purge -y -qq fablor >/dev/null
[ "$answer" = "fablor $version" ] \
  || { echo "package.sh: the installed fablor answers \"$answer\"" >&2; exit 1; }
left=$(while read -r entry; do
  [ ! -e "$entry" ] || grep -qxF -- "$entry" "$work/before" || echo "$entry"
done <"$work/entries")
[ -z "$left" ] || { echo "package.sh: left after removal: $left" >&2; exit 1; }
echo "Installed, started and removed with apt, leaving nothing"
