#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
#
#   WindowCommandLineTest.sh GLYPHORIA VERSION
# The window's program answers --help and --version without a display, as
# the shell and packaging tools call it, and refuses a wrong command line
# with exit status 2 before any window opens.
set -uo pipefail

program=$1
version=$2
fail() {
    echo "FAIL: $*"
    exit 1
}
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT

out=$("${no_display[@]}" "$program" --version 2>&1)
status=$?
((status == 0)) || fail "--version without a display: exit status $status: $out"
[[ $out == "glyphoria $version" ]] || fail "--version printed: $out"

for help in --help -h; do
    out=$("${no_display[@]}" "$program" "$help" 2>&1)
    status=$?
    ((status == 0)) || fail "$help without a display: exit status $status"
    [[ $out == "Usage: glyphoria [options] [FILE]"* ]] || fail "$help printed: $out"
    for word in --help --version --edit-font FILE; do
        [[ $out == *"$word"* ]] || fail "$help does not name $word"
    done
done

# A wrong command line: one line on standard error, no window.
for wrong in "one two" "--no-such-option"; do
    # shellcheck disable=SC2086 # the words are the arguments
    err=$(QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$runtime "$program" $wrong 2>&1 >/dev/null)
    status=$?
    ((status == 2)) || fail "glyphoria $wrong: exit status $status, not 2"
    [[ $err == glyphoria:* ]] || fail "glyphoria $wrong said: $err"
done
echo "glyphoria: --help and --version without a display; wrong command lines refused"
