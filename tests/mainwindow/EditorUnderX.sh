#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
#
#   EditorUnderX.sh GLYPHORIA GLYPHORIA_FONT
#
# Draws a glyph in the font editor under a real X server (Xvfb) and window
# manager (openbox), driven by xdotool as a user drives it, saves the font,
# exports it to BDF, and sets the glyph with netpbm's pbmtext from that BDF:
# pbmtext, glyphoria-render and the keys pressed must give the same pixels.
# Exits 77 (skipped) where a tool is missing.
set -euo pipefail
glyphoria=$1
glyphoria_font=$2
glyphoria_render=$(dirname "$glyphoria_font")/glyphoria-render
for tool in Xvfb openbox xdotool pbmtext pnmcrop pnminvert pamtopnm bmptopnm ppmtopgm pgmtopbm; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (Debian packages xvfb, openbox, xdotool, netpbm)"
        exit 77
    fi
done

source "$(dirname "$0")/XSession.sh"

"$glyphoria" --edit-font "Basic 5x7" >"$work/glyphoria.log" 2>&1 &
pids+=($!)
editor=$(window_named "font editor")
xdotool windowactivate --sync "$editor"
sleep 0.5
key() { xdotool key --delay 60 "$@"; sleep 0.1; }
# The grid has the focus and the first glyph, "0": clear it, then draw with
# the pencil by the keys, a pixel at each Space:
#   #..
#   #..
#   ###
key alt+c
key p
key space Down space Down space Right space Right space
# Save: the shipped font is saved as a copy under a name typed in the dialog.
key ctrl+s
dialog=$(window_named "Save font")
xdotool windowactivate --sync "$dialog"
key ctrl+a
xdotool type --delay 40 "Drawn"
key Return
for _ in $(seq 100); do
    [[ -f $XDG_DATA_HOME/glyphoria/_fonts/Drawn/font.dat ]] && break
    sleep 0.1
done
if [[ ! -f $XDG_DATA_HOME/glyphoria/_fonts/Drawn/font.dat ]]; then
    echo "FAIL: the editor saved no font Drawn"
    cat "$work/glyphoria.log"
    exit 1
fi
sleep 0.5

"$glyphoria_font" export Drawn --bdf "$work/drawn.bdf"
pbmtext -font "$work/drawn.bdf" "0" >"$work/pbmtext.pbm"
"$glyphoria_render" --font Drawn --text "0" --output "$work/render.bmp" 2>"$work/render.log" ||
    { cat "$work/render.log"; exit 1; }

# Each picture cropped to its ink, as the digits of a plain PBM (1 is ink).
expected=$(printf 'P1\n3 3\n1 0 0\n1 0 0\n1 1 1\n' | pamtopnm -plain | tail -n +3 | tr -d ' \n')
from_pbmtext=$(pnmcrop -white "$work/pbmtext.pbm" | pamtopnm -plain | tail -n +3 | tr -d ' \n')
from_render=$(bmptopnm "$work/render.bmp" 2>/dev/null | ppmtopgm | pgmtopbm -threshold | pnminvert |
    pnmcrop -white | pamtopnm -plain | tail -n +3 | tr -d ' \n')
echo "keys:      $expected"
echo "pbmtext:   $from_pbmtext"
echo "glyphoria: $from_render"
[[ $from_pbmtext == "$expected" ]] || { echo "FAIL: pbmtext draws another glyph"; exit 1; }
[[ $from_render == "$expected" ]] || { echo "FAIL: glyphoria-render draws another glyph"; exit 1; }
echo "the glyph drawn by keys, pbmtext and glyphoria-render agree"
