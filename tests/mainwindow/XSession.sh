# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
#
# Sourced by the tests that drive a window under X: a work folder removed at
# the end with every process started (add their ids to pids), a display of
# its own (Xvfb tells which number it took), a window manager (openbox), and
# empty user folders. Then window_named TITLE waits for a window.

work=$(mktemp -d)
pids=()
finish() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
display=$(head -n1 "$work/display")
[[ -n $display ]] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$display"
export XDG_DATA_HOME="$work/data"
export XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8
# Under AddressSanitizer: libxkbcommon-x11 hands strndup a name that is not
# NUL-terminated, which strndup allows and the strict check does not.
[[ -z ${ASAN_OPTIONS:-} ]] || export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1

# A window by its title; fails, with what the program said, when none comes
# within 30 s (a program that ended shows no window).
window_named() {
    local id
    id=$(timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n1) || true
    if [[ -z $id ]]; then
        echo "FAIL: no window \"$1\" appeared" >&2
        cat "$work/glyphoria.log" >&2
        exit 1
    fi
    echo "$id"
}
