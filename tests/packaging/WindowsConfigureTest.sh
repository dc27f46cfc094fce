#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
#
#   WindowsConfigureTest.sh SOURCE_DIR WORK_DIR QT_STAND_IN
# Configures and generates the whole project for Windows with the mingw-w64
# toolchain file and a stand-in for Qt for Windows (QT_STAND_IN: targets
# only, nothing is compiled), so that the Windows branch of the CMake files
# is checked where no Qt for Windows exists: each program's resource file is
# compiled with the icon as a dependency, and installing puts windeployqt's
# deployment, MinGW's runtime DLLs, the fonts and the licence beside the
# executables, which CPack zips. Exits 77 (skipped) where the cross
# compiler or the target's zlib is missing.
set -uo pipefail

source_dir=$1
work=$2
stand_in=$3
if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
    echo "SKIP: x86_64-w64-mingw32-g++-posix is not installed (Debian package g++-mingw-w64-x86-64-posix)"
    exit 77
fi
if [[ ! -e /usr/x86_64-w64-mingw32/lib/libz.dll.a ]]; then
    echo "SKIP: zlib for Windows is not installed (Debian package libz-mingw-w64-dev)"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work"
# Debian has no libpng and no giflib for mingw-w64: where the target has
# none, the build machine's header and a library name that is never linked
# stand in for it (nothing is compiled here).
stand_ins=()
if ! compgen -G "/usr/x86_64-w64-mingw32/lib/libpng*" >/dev/null && [[ -e /usr/include/png.h ]]; then
    touch "$work/libpng16.dll.a"
    stand_ins=(-DPNG_PNG_INCLUDE_DIR=/usr/include -DPNG_LIBRARY="$work/libpng16.dll.a")
fi
if ! compgen -G "/usr/x86_64-w64-mingw32/lib/libgif*" >/dev/null && [[ -e /usr/include/gif_lib.h ]]; then
    touch "$work/libgif.dll.a"
    stand_ins+=(-DGIF_INCLUDE_DIR=/usr/include -DGIF_LIBRARY="$work/libgif.dll.a")
fi
# The build machine's compiler flags (a Debian package build exports them)
# are not the target's.
if ! output=$(env -u CFLAGS -u CXXFLAGS -u CPPFLAGS -u LDFLAGS cmake -S "$source_dir" -B "$work" \
    -G Ninja -DCMAKE_TOOLCHAIN_FILE="$source_dir/packaging/windows/mingw-w64-x86_64.cmake" \
    -DCMAKE_PREFIX_PATH="$stand_in" -DCMAKE_CROSSCOMPILING_EMULATOR=true \
    -DGLYPHORIA_BUILD_TESTS=OFF "${stand_ins[@]}" 2>&1); then
    echo "$output"
    echo "FAIL: the Windows configuration or generation failed"
    exit 1
fi

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
install_rules=$(cat $(find "$work" -name cmake_install.cmake))
for program in glyphoria glyphoria-render glyphoria-font; do
    grep -qE "^build [^:]*/$program\.rc\.res: RC_COMPILER__${program}_[^|]*\| [^|]*\.ico" \
        "$work/build.ninja" || fail "$program.exe gets no resource compiled after the icon"
    grep -qF "deploy_$program.cmake" <<<"$install_rules" ||
        fail "installing runs no Qt deployment for $program"
done
for dll in libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll; do
    grep -F 'CMAKE_INSTALL_PREFIX}/bin" TYPE FILE FILES' <<<"$install_rules" |
        grep -qF "/$dll\"" || fail "$dll is not installed beside the executables"
done
grep -qE 'DESTINATION "\$\{CMAKE_INSTALL_PREFIX\}/bin/_fonts/[^"]+" TYPE FILE FILES' \
    <<<"$install_rules" || fail "the fonts are not installed beside the executables"
grep -qF "share/glyphoria/_fonts" <<<"$install_rules" &&
    fail "fonts are installed into share/, where the Windows program does not look"
grep -qE 'TYPE FILE FILES "[^"]*/LICENSE"' <<<"$install_rules" || fail "LICENSE is not installed"
# The DLLs beyond Qt's and the compiler's (zlib's, libpng's), from the
# programs' import tables, in the folder of the zlib they were linked with.
grep -qF "file(GET_RUNTIME_DEPENDENCIES" <<<"$install_rules" ||
    fail "installing does not gather the DLLs the programs import"
grep -qF "/usr/x86_64-w64-mingw32/lib" <<<"$install_rules" ||
    fail "the imported DLLs are not looked for beside the zlib linked"
grep -qE 'CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND "[^"]*x86_64-w64-mingw32-objdump"' \
    <<<"$install_rules" || fail "the import tables are not read with mingw-w64's objdump"
grep -qx 'set(CPACK_GENERATOR "ZIP")' "$work/CPackConfig.cmake" || fail "CPack makes no ZIP"

((failures == 0)) || exit 1
echo "the Windows build configures: resources, deployment, runtime, fonts, licence, ZIP"
