#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
#
#   ToolCheck.sh PACKAGE TOOL ARGUMENT...
# Runs the checker TOOL (from the Debian package PACKAGE) on the files it is
# given; the test fails when TOOL fails or prints anything (a warning is a
# fault too). Exits 77 (skipped) where TOOL is not installed.
set -uo pipefail

package=$1
tool=$2
shift 2
if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (Debian package $package)"
    exit 77
fi
output=$("$tool" "$@" 2>&1)
status=$?
echo "$tool $*: exit status $status"
[[ -n $output ]] && echo "$output"
if ((status != 0)); then
    exit 1
fi
case $tool in
    appstreamcli) # success without a single issue is this one line
        grep -qxE '(✔ )?Validation was successful\.' <<<"$output" || exit 1 ;;
    *) [[ -z $output ]] || exit 1 ;;
esac
