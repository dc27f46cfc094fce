#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
#
#   AtSpiTreeTest.sh GLYPHORIA CHECKER
# Starts the window on a virtual display with the accessibility bus of a
# session of its own, and has CHECKER (Python with pyatspi) read the tree a
# screen reader sees. Exits 77 (skipped) where a tool is missing.
set -uo pipefail

program=$1
checker=$2
python=/usr/bin/python3
for tool in Xvfb dbus-run-session "$python"; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed; the test needs the Debian packages xvfb dbus at-spi2-core python3-pyatspi"
        exit 77
    fi
done
if ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "SKIP: pyatspi is not installed (Debian package python3-pyatspi)"
    exit 77
fi

work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
# A display number of its own: the first free one from 90.
display=90
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do ((display++)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.1; done

export DISPLAY=":$display" XDG_RUNTIME_DIR=$work QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export XDG_DATA_HOME=$work/data QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 LANGUAGE=en
# Under AddressSanitizer: libxkbcommon-x11 hands strndup a name that is not
# NUL-terminated, which strndup allows and the strict check does not.
[[ -z ${ASAN_OPTIONS:-} ]] || export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
dbus-run-session -- bash -c '"$1" & window=$!; "$2" "$3" Glyphoria; status=$?; kill $window; exit $status' \
    _ "$program" "$python" "$checker" 2>"$work/session.log"
status=$?
((status == 0)) || tail -n 20 "$work/session.log"
exit $status
