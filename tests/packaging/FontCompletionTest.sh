#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
#
#   FontCompletionTest.sh COMPLETION PROGRAM FONTS_DIR
# Loads the bash completion COMPLETION and completes command lines of
# PROGRAM (a built glyphoria-font): commands, each command's options, font
# names from a fonts folder made of two fonts of FONTS_DIR, files and folders.
set -uo pipefail

here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
completion=$(realpath "$1")
program=$(realpath "$2")
fonts=$(realpath "$3")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/fonts" "$scratch/cwd/made"
cp -r "$fonts/Candy 8x12" "$fonts/Kirillica 8x12" "$scratch/fonts/"
touch "$scratch/cwd/font.bdf" "$scratch/cwd/sheet.png"
cd "$scratch/cwd" || exit 1

completer=_glyphoria_font
# shellcheck source=tests/packaging/CompletionCheck.sh
source "$here/CompletionCheck.sh"
load_completion glyphoria-font

F=$scratch/fonts
check "every command" "chart|export|import|import-sheet|kern|list" ""
check "commands by prefix" "import|import-sheet" im
check "the program's own options" "--help|--version" --
check "options of import" "--cell|--clip-outliers|--force|--help|--name|--to" import --
check "options of export by prefix" "--bdf" export --bd
check "options of import-sheet by prefix" "--cell|--chars|--chars-file" import-sheet --c
check "font names to export" "Candy 8x12|Kirillica 8x12" export --fonts "$F" ""
check "font name to chart by prefix" "Kirillica 8x12" chart --fonts "$F" K
check "font name to kern by prefix" "Kirillica 8x12" kern --fonts "$F" K
check "the file to import" "font.bdf" import fo
check "the folder to make the font in" "made" import font.bdf --to ""
check "a name is not guessed" "" import font.bdf --name ""
check "a cell size is not guessed" "" import-sheet sheet.png --cell ""
check "the chart's picture is a file" "sheet.png" chart Candy -o sh
check "no such command: no options" "" nonsense --

# Every option a command lists is offered after a lone dash.
for command in import import-sheet export list chart kern; do
    options=$("$program" "$command" --help | grep -oE '^ +(-[[:alnum:]], )?--[[:alnum:]-]+' |
        grep -oE -- '-?-[[:alnum:]-]+' | grep -vxF -- --help-all | LC_ALL=C sort -u | paste -sd'|')
    check "every option of $command after a dash" "$options" "$command" -
done

if ((failures > 0)); then
    exit 1
fi
echo "all completions as expected"
