#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The way back from cmake --install: the uninstall target removes every installed file and the
# folders the installation made in DESTDIR, and leaves what was there before (a folder, another
# file).
# The build's own install records are put back afterwards.
# Usage: uninstall_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
source "$(dirname "$0")/install_records.sh"
trap 'restore_install_records; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# name | folders and files there before (a trailing / makes a folder)
cases=(
    "into a folder that is not there|"
    "beside what was there|usr/share/man/man1/ usr/share/applications/other.desktop usr/bin/"
)
for case in "${cases[@]}"; do
    name=${case%%|*}
    read -r -a before <<<"${case#*|}"
    root="$work/$name"
    for entry in "${before[@]}"; do
        case $entry in
            */) mkdir -p "$root/$entry" ;;
            *) mkdir -p "$(dirname "$root/$entry")" && echo other >"$root/$entry" ;;
        esac
    done
    mkdir -p "$root"
    expected=$(cd "$root" && find . -mindepth 1 | sort)
    DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
    [ -x "$root/usr/bin/fablor" ] || fail "$name: nothing installed"
    DESTDIR=$root cmake --build "$build" --target uninstall >/dev/null
    left=$(cd "$root" && find . -mindepth 1 | sort)
    [ "$left" = "$expected" ] || fail "$name: left after uninstall:
$(diff <(echo "$expected") <(echo "$left") || true)"
    echo "PASS: $name"
done
