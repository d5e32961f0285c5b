#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Two builds of the help with a set date (SOURCE_DATE_EPOCH), one after the other, from two
# folders (one with blanks in its path) in two time zones a day apart, give the same bytes, and
# the collection records the set date in UTC, not the time of the build nor a local time.
# Usage: same_bytes_test.sh HELP_SOURCE_DIR GENERATOR
set -euo pipefail
source=$1
generator=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

export SOURCE_DATE_EPOCH=1797595200 # 2026-12-18 12:00:00 UTC
folders=("$work/first" "$work/second build/with blanks")
# Twelve hours behind UTC, fourteen ahead: the set date falls on another day in each.
zones=(ABC+12 XYZ-14)
for i in "${!folders[@]}"; do
    folder=${folders[$i]}
    mkdir -p "$folder/runtime" "$folder/out"
    chmod 700 "$folder/runtime"
    cp -r "$source" "$folder/help"
    sed -e "s|@FABLOR_HELP_PROJECT@|$folder/help/fablor.qhp|" \
        -e "s|@FABLOR_HELP_DOCS@|$folder/out/fablor.qch|" "$source/fablor.qhcp.in" \
        >"$folder/fablor.qhcp"
    TZ=${zones[$i]} cmake -DGENERATOR="$generator" -DTOPICS_FILE="$folder/help/fablor.qhp" \
        -DPROJECT_FILE="$folder/fablor.qhcp" -DOUTPUT="$folder/out/fablor.HLP" \
        -DRUNTIME_DIR="$folder/runtime" \
        -P "$source/generate.cmake"
done
for name in fablor.HLP fablor.qch; do
    cmp "${folders[0]}/out/$name" "${folders[1]}/out/$name" || fail "$name differs"
done
echo "PASS: the same bytes"
# The collection is an SQLite file: its text holds the dates it records.
for date in 2026-12-18T12:00:00.000 2026-12-18T12:00:00; do
    grep -qaF "$date" "${folders[0]}/out/fablor.HLP" || fail "the set date is not recorded"
done
echo "PASS: the set date recorded"
