# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
#
# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the POSIX
# thread model, which Qt's MinGW builds use):
#   cmake -S . -B build-win -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=packaging/windows/mingw-w64-x86_64.cmake \
#         -DCMAKE_PREFIX_PATH=/path/to/Qt/6.x/mingw_64 -DQT_HOST_PATH=/usr
# Qt for Windows (MinGW 64-bit) comes from the Qt installer or is built from
# source; QT_HOST_PATH names the Linux Qt whose moc the build runs. The build
# runs its own tools (strip maker, icon maker) under wine.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(GLYPHORIA_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GLYPHORIA_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GLYPHORIA_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${GLYPHORIA_MINGW_PREFIX}-windres)

# Libraries, headers and CMake packages come from the target's root and from
# Qt for Windows (named by CMAKE_PREFIX_PATH), never from the Linux system:
# the build machine's own Qt must not be taken for the target's.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${GLYPHORIA_MINGW_PREFIX} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(GLYPHORIA_WINE NAMES wine64 wine)
if(GLYPHORIA_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${GLYPHORIA_WINE})
endif()
