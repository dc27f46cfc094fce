#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
#
#   CompletionTest.sh COMPLETION PROGRAM FONTS_DIR
# Loads the bash completion COMPLETION and completes command lines of
# PROGRAM (a built glyphoria-render): options, font names from a fonts
# folder made of two fonts of FONTS_DIR, values, files and folders.
set -uo pipefail

here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
completion=$(realpath "$1")
program=$(realpath "$2")
fonts=$(realpath "$3")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/fonts" "$scratch/cwd/shapes"
cp -r "$fonts/Candy 8x12" "$fonts/Kirillica 8x12" "$scratch/fonts/"
touch "$scratch/cwd/notes.txt" "$scratch/cwd/out.bmp" "$scratch/cwd/out.png"
cd "$scratch/cwd" || exit 1

completer=_glyphoria_render
# shellcheck source=tests/packaging/CompletionCheck.sh
source "$here/CompletionCheck.sh"
load_completion glyphoria-render

F=$scratch/fonts
check "long options by prefix" "--font|--fonts|--fore|--format" --fo
check "options that share a start" "--lines|--list-fonts" --li
check "no such option" "" --nonsense
check "font names of the --fonts folder" "Candy 8x12|Kirillica 8x12" --fonts "$F" --font ""
check "font name after -f by prefix" "Kirillica 8x12" --fonts "$F" -f K
check "font name after an opened quote" "Candy 8x12" --fonts "$F" -f '"Ca'
check "font name with an escaped blank" "Candy 8x12" --fonts "$F" -f 'Candy\ 8'
check "font after other options" "Candy 8x12" --zoom 2 --fonts "$F" --fit --font C
check "zoom values" "1|10" --zoom 1
check "formats" "bmp|png" --format ""
check "a format by prefix" "png" --fonts "$F" --format p
check "BMP bits" "1|24|4|8|auto" --bmp-bits ""
check "a colour is not guessed" "" --fore ""
check "a size is not guessed" "" --size ""
check "picture names are files" "out.bmp|out.png" -o out
check "the lines to make pictures of are a file" "notes.txt" --lines no
check "fonts folder is a folder" "shapes" --fonts ""
check "the text is a file" "notes.txt" --fit no

# The program as typed with a tilde for the home folder.
mkdir -p "$scratch/home/bin"
ln -s "$program" "$scratch/home/bin/glyphoria-render"
saved_program=$program
saved_home=$HOME
HOME=$scratch/home
program="~/bin/glyphoria-render"
check "program typed from the home folder" "--font|--fonts|--fore|--format" --fo
program=$saved_program
HOME=$saved_home

# Every option the program lists is offered after a lone dash.
options=$("$program" --help | grep -oE '^ +(-[[:alnum:]], )?--[[:alnum:]-]+' |
    grep -oE -- '-?-[[:alnum:]-]+' | LC_ALL=C sort -u | paste -sd'|')
check "every option after a dash" "$options" -

if ((failures > 0)); then
    exit 1
fi
echo "all completions as expected"
