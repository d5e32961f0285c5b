#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The install step as a user who cannot become root: with no sudo, and with a sudo that wants
# a password where there is no terminal, it stops at once (well within the bound below, where
# it used to retry for ten minutes) with one line naming the command to run as root.
# As root the script runs as nobody; as another user, as that user.
# Usage: install_deps_test.sh SOURCE_DIR
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
# A copy that the other user can read wherever the source lies.
script=$work/install-deps.sh
cp "$1/scripts/install-deps.sh" "$script"

fail() { echo "FAIL: $*" >&2; exit 1; }

# A package database without packages: everything the script wants is missing.
mkdir "$work/dpkg"
touch "$work/dpkg/status"
# The folders on PATH without sudo.
mkdir "$work/bin"
for tool in /usr/bin/* /bin/*; do
    name=${tool##*/}
    [ "$name" = sudo ] || [ -e "$work/bin/$name" ] || ln -s "$tool" "$work/bin/$name"
done
chmod -R a+rX "$work"

as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

# name | PATH
cases=("no sudo|$work/bin")
if command -v sudo >/dev/null; then
    if [ ${#as_user[@]} -eq 0 ] && sudo -n true 2>/dev/null; then
        echo "SKIP: sudo wants a password (this user's sudo does not)"
    else
        cases+=("sudo wants a password|/usr/bin:/bin")
    fi
else
    echo "SKIP: sudo wants a password (no sudo installed)"
fi

for case in "${cases[@]}"; do
    name=${case%%|*}
    path=${case#*|}
    # A session of its own: no terminal for sudo to ask on.
    status=0
    timeout 60 setsid -w "${as_user[@]}" env -i PATH="$path" HOME=/nonexistent \
        DPKG_ADMINDIR="$work/dpkg" bash "$script" test </dev/null >"$work/out" 2>&1 \
        || status=$?
    [ "$status" -ne 124 ] || fail "$name: still running after 60 s"
    [ "$status" -ne 0 ] || fail "$name: exit status 0"
    [ "$(wc -l <"$work/out")" -eq 1 ] || fail "$name: not one line: $(cat "$work/out")"
    grep -Eq 'as root, run: apt-get install --no-install-recommends( [a-z0-9.+-]+)+$' \
        "$work/out" || fail "$name: no command to run: $(cat "$work/out")"
    for package in cmake qt6-base-dev xvfb assistant-qt6; do
        grep -q " $package\( \|$\)" "$work/out" || fail "$name: $package not named"
    done
    echo "PASS: $name: $(cat "$work/out")"
done
