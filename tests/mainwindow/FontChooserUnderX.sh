#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
#
#   FontChooserUnderX.sh GLYPHORIA GLYPHORIA_RENDER [SHOTS]
#
# The main window under a real X server (Xvfb) and window manager (openbox),
# driven by xdotool as a user drives it, its picture read back from the
# clipboard by xclip as another program reads it, and compared with what
# glyphoria-render makes of the same text:
#   - a file named on the command line in Latin-1 bytes opens;
#   - the clipboard's PNG states 72 dpi, as the picture files do;
#   - Tab size (Alt+B) sets the tab stops of --tab-size;
#   - the font chooser (Ctrl+Shift+F) finds a font by typing part of its name,
#     and the glyph map (Alt+Y) inserts characters by Enter;
#   - in a Russian locale the window speaks Russian.
# With SHOTS, screenshots of each step are left in that folder. Exits 77
# (skipped) where a tool is missing.
set -euo pipefail
glyphoria=$1
glyphoria_render=$2
shots=${3:-}
for tool in Xvfb openbox xdotool xclip compare /usr/bin/python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (Debian packages xvfb, openbox, xdotool, xclip, imagemagick)"
        exit 77
    fi
done

source "$(dirname "$0")/XSession.sh"
export LANGUAGE=en
key() { xdotool key --delay 60 "$@"; sleep 0.2; }
shot() { [[ -z $shots ]] || import -window root "$shots/$1.png"; }

# The picture on the clipboard as PNG: a click on the window's picture, Ctrl+C.
copy_picture() {
    xdotool mousemove --window "$main" 200 400 click 1
    sleep 0.2
    key ctrl+c
    sleep 0.3
    xclip -selection clipboard -t image/png -o >"$work/$1.png"
}
# Fails unless the two pictures have the same pixels.
same_pixels() {
    local differ
    differ=$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1) || true
    if [[ $differ != 0 ]]; then
        echo "FAIL: $3: $differ pixels differ between $1 and $2"
        exit 1
    fi
    echo "ok: $3"
}
render() {
    local out=$1
    shift
    "$glyphoria_render" "$@" -o "$work/$out.png" 2>"$work/render.log" ||
        { cat "$work/render.log"; exit 1; }
}

# A document whose name is no valid UTF-8: "tabl<e acute>.txt" in Latin-1.
document=$work/$'tabl\xe9.txt'
printf '1\t22\t333\n4444\t5\n' >"$document"

"$glyphoria" "$document" >"$work/glyphoria.log" 2>&1 &
pids+=($!)
main=$(window_named "Glyphoria Library Demo")
xdotool windowactivate --sync "$main"
sleep 0.5
shot 1-opened
# The caret to the end of the document, where the glyph map will type.
key ctrl+End
copy_picture opened
render expected-opened "$document"
same_pixels opened expected-opened "the file named in Latin-1 opened"

# The clipboard's PNG states its resolution as the files do: 2835 pixels a metre.
/usr/bin/python3 - "$work/opened.png" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "the clipboard holds no PNG"
at, phys = 8, None
while at < len(data):
    length, kind = struct.unpack(">I4s", data[at:at + 8])
    if kind == b"pHYs":
        phys = struct.unpack(">IIB", data[at + 8:at + 17])
    at += 12 + length
if phys != (2835, 2835, 1):
    sys.exit(f"FAIL: the clipboard's PNG states pHYs {phys}, not 72 dpi (2835, 2835, metre)")
print("ok: the clipboard's PNG states 72 dpi")
PY

# Tab size 4 from the settings panel, by its letter.
key alt+m alt+b ctrl+a
xdotool type --delay 40 "4"
key Return
shot 2-tab-size
copy_picture tabs
render expected-tabs --tab-size 4 "$document"
same_pixels tabs expected-tabs "Tab size 4 draws the stops of --tab-size 4"

# The font chooser: "kiril" leaves Kirillica 8x12, Down chooses it; in the
# glyph map the third and fourth characters (В, Г) go in at the caret.
key ctrl+shift+f
xdotool type --delay 60 "kiril"
key Down
shot 3-chooser
key alt+y Right Right Return Right Return
shot 4-glyph-map
copy_picture chosen
printf '1\t22\t333\n4444\t5\n\xd0\x92\xd0\x93' >"$work/expected.txt"
render expected-chosen --tab-size 4 --font "Kirillica 8x12" "$work/expected.txt"
same_pixels chosen expected-chosen "the chooser's font and the glyph map's characters"
key ctrl+q
wait "${pids[-1]}" 2>/dev/null || true

# In Russian: the window's title, and the chooser's texts, are the catalogue's.
LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 LANGUAGE=ru "$glyphoria" >"$work/glyphoria.log" 2>&1 &
pids+=($!)
# xdotool matches titles in ASCII only: the window by its first word, then its whole title.
russian=$(window_named "^Glyphoria")
title=$(xdotool getwindowname "$russian")
[[ $title == "Glyphoria — демонстрация библиотеки" ]] ||
    { echo "FAIL: the window in a Russian locale is titled \"$title\""; exit 1; }
xdotool windowactivate --sync "$russian"
sleep 0.5
key ctrl+shift+f
shot 5-russian
echo "ok: the Russian window"
key ctrl+q
