#!/usr/bin/env bash
# Builds the Debian package into build-package/ and checks it with lintian.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${FABLOR_PACKAGE_DIR:-$top/build-package}
bash "$top/scripts/install-deps.sh" package
FABLOR_BUILD_DIR=$dir bash "$top/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$dir"/fablor_*.deb)
echo "$deb"
lintian --info "$deb" || true
