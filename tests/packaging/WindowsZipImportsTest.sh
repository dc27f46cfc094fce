#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
#
#   WindowsZipImportsTest.sh WORK_DIR [ZIP...]
# Every DLL that an .exe or a .dll of a Windows ZIP imports (its import
# table, read with x86_64-w64-mingw32-objdump -p) is in the ZIP or is one of
# Windows' own. A wine run cannot show a missing DLL: wine brings its own
# zlib1.dll and more. The command-line programs (glyphoria-render.exe,
# glyphoria-font.exe) import no Qt Gui or Widgets DLL: they draw nothing on
# a screen. Checks each ZIP given (the package CPack made), and first proves
# both checks on ZIPs of small programs built here: one that imports
# zlib1.dll must fail without the DLL and pass with it, and a
# glyphoria-render.exe that imports a Qt6Gui.dll must fail.
# Exits 77 (skipped) where the cross tools or zlib for Windows are missing.
set -uo pipefail

work=$1
shift
objdump=x86_64-w64-mingw32-objdump
compiler=x86_64-w64-mingw32-gcc-posix
zlib=/usr/x86_64-w64-mingw32/lib/zlib1.dll
for tool in "$objdump" "$compiler" unzip zip; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (Debian packages binutils-mingw-w64-x86-64, gcc-mingw-w64-x86-64-posix, unzip, zip)"
        exit 77
    fi
done
if [[ ! -e $zlib ]]; then
    echo "SKIP: zlib for Windows is not installed (Debian package libz-mingw-w64-dev)"
    exit 77
fi

# DLLs every Windows installation has (and the API sets it maps to them).
system_dll() {
    local name=${1,,}
    [[ $name == api-ms-win-* || $name == ext-ms-* ]] && return 0
    case $name in
        advapi32.dll | authz.dll | bcrypt.dll | comctl32.dll | comdlg32.dll | crypt32.dll | \
            d2d1.dll | d3d11.dll | d3d12.dll | d3d9.dll | dnsapi.dll | dwmapi.dll | dwrite.dll | \
            dxgi.dll | gdi32.dll | imm32.dll | iphlpapi.dll | kernel32.dll | mpr.dll | \
            msvcrt.dll | ncrypt.dll | netapi32.dll | ntdll.dll | ole32.dll | oleaut32.dll | \
            opengl32.dll | rpcrt4.dll | secur32.dll | setupapi.dll | shcore.dll | shell32.dll | \
            shlwapi.dll | ucrtbase.dll | user32.dll | userenv.dll | uxtheme.dll | version.dll | \
            winmm.dll | winspool.drv | ws2_32.dll | wtsapi32.dll)
            return 0
            ;;
    esac
    return 1
}

# check_zip ZIP: prints every DLL imported and not held, and fails then.
check_zip() {
    local zip=$1 unpacked
    unpacked=$(mktemp -d "$work/unpacked.XXXXXX")
    unzip -q "$zip" -d "$unpacked" || {
        echo "FAIL: $zip does not unpack"
        return 1
    }
    local held missing=0 binary dll
    held=$(find "$unpacked" -type f -iname '*.dll' -printf '%f\n' | tr '[:upper:]' '[:lower:]')
    while IFS= read -r -d '' binary; do
        while IFS= read -r dll; do
            system_dll "$dll" && continue
            grep -qxF -- "${dll,,}" <<<"$held" && continue
            echo "MISSING: ${binary#"$unpacked"/} imports $dll, which $zip does not hold"
            missing=1
        done < <("$objdump" -p "$binary" | sed -n 's/^[[:space:]]*DLL Name: //p')
    done < <(find "$unpacked" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0)
    rm -rf "$unpacked"
    return $missing
}

# check_cli ZIP: prints every Qt Gui or Widgets DLL a command-line program of
# the ZIP imports, and fails then.
check_cli() {
    local zip=$1 unpacked binary dll found=0
    unpacked=$(mktemp -d "$work/unpacked.XXXXXX")
    unzip -q "$zip" -d "$unpacked" || {
        echo "FAIL: $zip does not unpack"
        return 1
    }
    while IFS= read -r -d '' binary; do
        while IFS= read -r dll; do
            case ${dll,,} in
                qt6gui*.dll | qt6widgets*.dll)
                    echo "GUI: ${binary#"$unpacked"/} imports $dll"
                    found=1
                    ;;
            esac
        done < <("$objdump" -p "$binary" | sed -n 's/^[[:space:]]*DLL Name: //p')
    done < <(find "$unpacked" -type f \( -iname 'glyphoria-render.exe' -o \
        -iname 'glyphoria-font.exe' \) -print0)
    rm -rf "$unpacked"
    return $found
}

rm -rf "$work"
mkdir -p "$work/alone" "$work/with" "$work/gui"
printf '#include <zlib.h>\nint main(void) { return zlibVersion()[0] == 0; }\n' >"$work/uses-zlib.c"
if ! "$compiler" -o "$work/alone/uses-zlib.exe" "$work/uses-zlib.c" -lz; then
    echo "FAIL: the small program that imports zlib1.dll does not build"
    exit 1
fi
cp "$work/alone/uses-zlib.exe" "$work/with/"
cp "$zlib" "$work/with/"
(cd "$work/alone" && zip -q ../alone.zip uses-zlib.exe)
(cd "$work/with" && zip -q ../with.zip uses-zlib.exe zlib1.dll)

# must_catch CHECK ZIP FINDING WHAT: CHECK must fail on ZIP, naming FINDING.
must_catch() {
    local report=$2.txt
    if "$1" "$2" >"$report"; then
        echo "FAIL: $4 passed the check"
        return 1
    elif ! grep -qF -- "$3" "$report"; then
        echo "FAIL: the check did not say \"$3\":"
        cat "$report"
        return 1
    fi
}

failures=0
must_catch check_zip "$work/alone.zip" "imports zlib1.dll" "a ZIP without zlib1.dll" ||
    failures=$((failures + 1))
if ! check_zip "$work/with.zip"; then
    echo "FAIL: a ZIP that holds zlib1.dll failed the check"
    failures=$((failures + 1))
fi
# A stand-in Qt6Gui.dll and a command-line program that imports it.
printf 'int qt_gui_stand_in(void) { return 0; }\n' >"$work/gui.c"
printf 'int qt_gui_stand_in(void);\nint main(void) { return qt_gui_stand_in(); }\n' \
    >"$work/render.c"
if ! "$compiler" -shared -o "$work/gui/Qt6Gui.dll" "$work/gui.c" ||
    ! "$compiler" -o "$work/gui/glyphoria-render.exe" "$work/render.c" "$work/gui/Qt6Gui.dll"; then
    echo "FAIL: the small program that imports Qt6Gui.dll does not build"
    exit 1
fi
(cd "$work/gui" && zip -q ../gui.zip glyphoria-render.exe Qt6Gui.dll)
must_catch check_cli "$work/gui.zip" "glyphoria-render.exe imports Qt6Gui.dll" \
    "a glyphoria-render.exe that imports Qt6Gui.dll" || failures=$((failures + 1))
if ! check_cli "$work/with.zip"; then
    echo "FAIL: a ZIP without a command-line program importing Qt Gui failed the check"
    failures=$((failures + 1))
fi
for zip in "$@"; do
    check_zip "$zip" || failures=$((failures + 1))
    check_cli "$zip" || failures=$((failures + 1))
done
((failures == 0)) || exit 1
echo "every DLL imported is in the ZIP or Windows' own, and the command line imports no Qt Gui (${#} package ZIPs checked)"
