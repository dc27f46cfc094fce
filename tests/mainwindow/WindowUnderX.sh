#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
#
#   WindowUnderX.sh GLYPHORIA
#
# The main window under a real X server (Xvfb) and window manager (openbox),
# driven by xdotool as a user drives it, on the screens it must fit: 1366x768
# at 100 %, 1920x1080 at 200 % and at 150 %. On each, the window, and the
# window with its settings panel, lie within the screen; the picture stands on
# whole device pixels (at 150 % every picture row is two screen rows). At
# 100 % the view is zoomed to 4x by Ctrl+wheel (every picture row four screen
# rows) and panned with the middle button, and a canvas size grows the window
# within the screen. Screenshots go to $GLYPHORIA_SCREENSHOTS when it names a
# folder. Exits 77 (skipped) where a tool is missing.
set -euo pipefail
glyphoria=$1
for tool in Xvfb openbox xdotool xwininfo import convert python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (Debian packages xvfb, openbox, xdotool, x11-utils, imagemagick)"
        exit 77
    fi
done

work=$(mktemp -d)
pids=()
stop_all() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    pids=()
}
trap 'stop_all; rm -rf "$work"' EXIT
shots=${GLYPHORIA_SCREENSHOTS:-$work/shots}
mkdir -p "$shots"
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8
# Under AddressSanitizer: libxkbcommon-x11 hands strndup a name that is not
# NUL-terminated, which strndup allows and the strict check does not.
[[ -z ${ASAN_OPTIONS:-} ]] || export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A display of its own with a window manager on it, WxH.
start_display() {
    : >"$work/display"
    exec 3<> "$work/display"
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        [[ -s $work/display ]] && break
        sleep 0.1
    done
    local display
    display=$(head -n1 "$work/display")
    [[ -n $display ]] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    export DISPLAY=":$display"
    openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    sleep 1
}

start_window() {
    "$glyphoria" >"$work/glyphoria.log" 2>&1 &
    pids+=($!)
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "Glyphoria Library Demo" |
        head -n1) || true
    if [[ -z $window ]]; then
        echo "FAIL: the window did not appear"
        cat "$work/glyphoria.log"
        exit 1
    fi
    xdotool windowactivate --sync "$window"
    sleep 1
}

key() { xdotool key --delay 80 "$@"; sleep 0.4; }

# The window's client area where X has it, as X Y WIDTH HEIGHT variables.
client_geometry() {
    eval "$(xwininfo -id "$window" | awk '
        /Absolute upper-left X/ {print "X=" $4} /Absolute upper-left Y/ {print "Y=" $4}
        /^ *Width:/ {print "WIDTH=" $2} /^ *Height:/ {print "HEIGHT=" $2}')"
}

# The window within WxH, its title bar (above the client area) too.
check_fits() {
    local screen_w=$1 screen_h=$2 what=$3
    sleep 0.5
    client_geometry
    echo "$what: client ${WIDTH}x${HEIGHT} at $X,$Y on ${screen_w}x${screen_h}"
    if ((Y < 10 || X < 0 || X + WIDTH > screen_w || Y + HEIGHT > screen_h)); then
        fail "$what: the window reaches past the ${screen_w}x${screen_h} screen"
    fi
}

shot() { import -window root "$shots/$1.png"; }

# Every run of equal pixels down a column or along a row inside the picture
# (the largest black area of the screenshot) is a whole number of `step`
# screen pixels long: no picture row or column is shown wider than another.
check_whole_pixels() {
    local picture=$1 step=$2 what=$3
    convert "$picture" -depth 8 "$work/shot.ppm"
    if ! python3 - "$work/shot.ppm" "$step" <<'PY'; then
import sys

data = open(sys.argv[1], "rb").read()
step = int(sys.argv[2])
fields, at = [], 2  # after "P6"
while len(fields) < 3:
    while data[at:at + 1].isspace():
        at += 1
    start = at
    while not data[at:at + 1].isspace():
        at += 1
    fields.append(int(data[start:at]))
width, height = fields[0], fields[1]
pixels = data[at + 1:]
def px(x, y):
    i = 3 * (y * width + x)
    return pixels[i:i + 3]
black = b"\0\0\0"
rows = [y for y in range(height) if sum(px(x, y) == black for x in range(0, width, 4)) > 60]
cols = [x for x in range(width) if sum(px(x, y) == black for y in range(0, height, 4)) > 40]
if not rows or not cols:
    sys.exit("no picture found on the screen")
top, bottom, left, right = rows[0] + 4, rows[-1] - 4, cols[0] + 4, cols[-1] - 4
odd = 0
runs = 0
for x in range(left, right):
    run = 1
    for y in range(top + 1, bottom):
        if px(x, y) == px(x, y - 1):
            run += 1
            continue
        if y - run > top and run % step:
            odd += 1
        runs += 1
        run = 1
if runs < 20:
    sys.exit(f"only {runs} changes of colour in the picture: no text seen")
print(f"picture {right - left}x{bottom - top} at {left},{top}: {runs} runs, {odd} not whole")
sys.exit(1 if odd else 0)
PY
        fail "$what: the picture's rows are not all $step screen pixels"
    fi
}

run_screen() {
    local size=$1 scale=$2 name=$3 step=$4
    start_display "$size"
    export QT_SCALE_FACTOR=$scale
    start_window
    local w=${size%x*} h=${size#*x}
    check_fits "$w" "$h" "$name, start"
    shot "$name-start"
    import -window "$window" "$work/client.png"
    check_whole_pixels "$work/client.png" "$step" "$name"
    key alt+m
    check_fits "$w" "$h" "$name, settings shown"
    shot "$name-settings"
    unset QT_SCALE_FACTOR
    stop_all
}

run_screen 1366x768 1 "1366x768" 1
run_screen 1920x1080 2 "1920x1080-200" 2
run_screen 1920x1080 1.5 "1920x1080-150" 2

# At 100 %: view zoom and panning, then a canvas size.
start_display 1366x768
start_window
client_geometry
# Ctrl+wheel over the first line of the picture (8 px from the client's left,
# 240 down): the view grows around the pointer, the text stays in view.
xdotool mousemove --window "$window" 40 252
xdotool keydown ctrl click 4 click 4 click 4 keyup ctrl
sleep 0.5
shot "view-4x"
import -window "$window" "$work/client.png"
check_whole_pixels "$work/client.png" 4 "view zoom 4x"
# Pan with the middle button held: the picture follows the pointer.
xdotool mousemove --window "$window" 300 380 mousedown 2
sleep 0.2
xdotool mousemove --window "$window" 150 300
sleep 0.2
xdotool mouseup 2
sleep 0.4
shot "view-4x-panned"
xdotool key --delay 80 ctrl+0
sleep 0.4
shot "view-fit"
key alt+m
# The canvas box, then the document: the box applies as it is left.
key alt+c
key ctrl+a
xdotool type --delay 60 "700x360"
key Tab
before_w=$WIDTH
check_fits 1366 768 "canvas 700x360"
((WIDTH > before_w)) || fail "the window did not grow for a canvas of 700x360"
shot "canvas-700x360"
stop_all

if ((failures > 0)); then
    echo "FAIL: $failures problems (screenshots in $shots)"
    exit 1
fi
echo "the window fits every screen, its picture on whole pixels (screenshots in $shots)"
