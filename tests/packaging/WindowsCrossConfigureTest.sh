#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
#
#   WindowsCrossConfigureTest.sh SOURCE_DIR WORK_DIR
# Configures the project with the mingw-w64 toolchain file. Without Qt for
# Windows the configuration must get past the compilers (C++ and the resource
# compiler work) and stop at Qt with the message that says what to give it,
# never take the build machine's own Qt for the target's. Exits 77 (skipped)
# where the cross compiler is not installed.
set -uo pipefail

source_dir=$1
work=$2
if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
    echo "SKIP: x86_64-w64-mingw32-g++-posix is not installed (Debian package g++-mingw-w64-x86-64-posix)"
    exit 77
fi
rm -rf "$work"
# The build machine's compiler flags (a Debian package build exports them)
# are not the target's: mingw's linker knows no -z relro.
output=$(env -u CFLAGS -u CXXFLAGS -u CPPFLAGS -u LDFLAGS cmake -S "$source_dir" -B "$work" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$source_dir/packaging/windows/mingw-w64-x86_64.cmake" 2>&1)
status=$?
expect() {
    if ! grep -qF -- "$1" <<<"$output"; then
        echo "$output"
        echo "FAIL: the output lacks: $1"
        exit 1
    fi
}
expect "The CXX compiler identification is GNU"
expect "Check for working CXX compiler: /usr/bin/x86_64-w64-mingw32-g++-posix - skipped"
expect "built for Windows was not found"
if ! grep -qx "CMAKE_RC_COMPILER_WORKS:INTERNAL=1" "$work/CMakeCache.txt"; then
    echo "FAIL: the resource compiler was not found or does not work"
    exit 1
fi
if [[ $status -eq 0 ]]; then
    echo "FAIL: the configuration succeeded, so it found a Qt; Qt for Windows is not installed here"
    exit 1
fi
echo "cross configuration reaches Qt and stops there with the expected message"
