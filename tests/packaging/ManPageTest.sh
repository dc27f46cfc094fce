#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
#
#   ManPageTest.sh PAGE [PROGRAM [COMMAND...]]
# The man page PAGE renders without a single warning of man or groff (the
# check lintian makes), and, when PROGRAM is given, documents every option
# that PROGRAM --help lists, and every COMMAND with the options that
# PROGRAM COMMAND --help lists, so that the page and the program cannot
# drift apart. Exits 77 (skipped) where man is not installed.
set -uo pipefail

page=$1
program=${2:-}
commands=("${@:3}")
if ! command -v man >/dev/null; then
    echo "SKIP: man is not installed (Debian package man-db)"
    exit 77
fi

warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
if [[ -n $warnings ]]; then
    echo "FAIL: $page: man reports:"
    echo "$warnings"
    exit 1
fi

[[ -z $program ]] && exit 0
text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null | col -b)
# options_of ARGUMENT...: the options that PROGRAM ARGUMENT... --help lists.
options_of() {
    "$program" "$@" --help | grep -oE '^ +(-[[:alnum:]], )?--[[:alnum:]-]+' |
        grep -oE -- '-?-[[:alnum:]-]+'
}
options=$(options_of)
for command in "${commands[@]}"; do
    options+=$'\n'$(options_of "$command")
done
options=$(sort -u <<<"$options" | sed '/^$/d')
if [[ -z $options ]]; then
    echo "FAIL: $program --help lists no options"
    exit 1
fi
missing=()
for word in $options "${commands[@]}"; do
    grep -qE -- "(^|[^[:alnum:]-])${word}([^[:alnum:]-]|$)" <<<"$text" || missing+=("$word")
done
if ((${#missing[@]} > 0)); then
    echo "FAIL: $page does not document these commands or options of $program: ${missing[*]}"
    exit 1
fi
echo "$page: no warnings; documents all $(wc -w <<<"$options") options of $(basename "$program")" \
    "${commands[*]}"
