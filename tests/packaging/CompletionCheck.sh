# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
#
# Sourced by the completion tests. With $completion (the completion file),
# $program (the program completed) and $completer (the completion function):
#   load_completion NAME   loads the file; fails unless it completes NAME
#   check NAME EXPECTED WORD...   completes the last WORD; EXPECTED holds
#       the expected matches, sorted and separated by "|" (empty: no match)
# and counts the failed checks in $failures.

failures=0

load_completion() {
    # shellcheck source=/dev/null
    source "$completion"
    if [[ $(complete -p "$1" 2>/dev/null) != *"$completer"* ]]; then
        echo "FAIL: $completion registers no completion for $1"
        exit 1
    fi
}

check() {
    local name=$1 expected=$2
    shift 2
    COMP_WORDS=("$program" "$@")
    COMP_CWORD=$#
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    "$completer"
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | LC_ALL=C sort | paste -sd'|')
    if [[ $got != "$expected" ]]; then
        echo "FAIL: $name: expected [$expected], got [$got]"
        failures=$((failures + 1))
    fi
}
