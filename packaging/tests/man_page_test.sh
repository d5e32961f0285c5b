#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The man page names every switch and file that the program's --help names, spelled the same,
# and the man tools read it without a warning (its date among them).
# Usage: man_page_test.sh PROGRAM MAN_PAGE
set -euo pipefail
program=$1
page=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

report=$(mandoc -T lint -W warning "$page" 2>&1) || fail "mandoc: $report"
echo "PASS: mandoc reads it without a warning"

usage=$("$program" --help)
# The man page's source writes a minus as "\-".
roff() { sed 's/-/\\-/g' <<<"$1"; }

synopsis=$(sed -n 1p <<<"$usage" | sed 's/^Usage: fablor //')
for word in $synopsis; do
    word=${word//[\[\]|]/}
    [ -z "$word" ] || grep -qF -- "$(roff "$word")" "$page" || fail "synopsis: $word"
done
# The switch column: two blanks, a name, blanks, its text.
while read -r name; do
    grep -Eq "^\.[BI] $(roff "$name" | sed 's/\\/\\\\/g')\$" "$page" || fail "no item for $name"
    echo "PASS: $name"
done < <(sed -n '/^  [-A-Z]/s/^  \([^ ]*\) .*/\1/p' <<<"$usage")
# The files: every name in the Files list, as the man page writes it.
while read -r file; do
    grep -qF -- "$(roff "$file")" "$page" || fail "file not named: $file"
    echo "PASS: $file"
done < <(sed -n '/^Files:/,$s/^  \([^ ]*\) .*/\1/p' <<<"$usage")
