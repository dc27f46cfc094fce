# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
# Builds tests/windows/WindowsPartsTest.cpp with the program's Qt-free Windows
# sources and runs it under wine in a prefix of its own (made once, kept in
# the build folder: the first start of wine takes seconds).
#   cmake -DCXX=... -DWINE=... -DSOURCE=... -DBINARY=... -P RunWindowsParts.cmake
if(NOT CXX OR NOT WINE)
    message("windows_parts skipped: needs mingw-w64 (g++-mingw-w64-x86-64-posix) and wine "
            "(wine64); found compiler '${CXX}', wine '${WINE}'")
    return()
endif()

set(sources
    tests/windows/WindowsPartsTest.cpp
    src/about/WindowsLauncher.cpp
    src/about/WindowsRegistry.cpp
    src/base/WindowsText.cpp
    src/cli/StandardStreams.cpp
    src/files/PendingFileWindows.cpp
    src/files/PendingFolder.cpp
    src/files/PendingFolderWindows.cpp)
list(TRANSFORM sources PREPEND ${SOURCE}/)
set(flags -std=c++20 -O1 -Wall -Wextra -Wpedantic)
if(WERROR)
    list(APPEND flags -Werror)
endif()
set(program ${BINARY}/windows-parts-test.exe)
execute_process(
    COMMAND ${CXX} ${flags} -I${SOURCE}/src ${sources} -static -ladvapi32 -o ${program}
    RESULT_VARIABLE built)
if(NOT built EQUAL 0)
    message(FATAL_ERROR "windows_parts: the cross-compilation failed")
endif()

set(ENV{WINEPREFIX} ${BINARY}/wineprefix)
set(ENV{WINEDEBUG} -all)
set(ENV{DISPLAY} "")
set(scratch ${BINARY}/scratch)
file(REMOVE_RECURSE ${scratch})
# wine sees this machine's root as drive Z:.
string(REPLACE "/" "\\" scratchOnZ "Z:${scratch}")
execute_process(COMMAND ${WINE} ${program} ${scratchOnZ} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "windows_parts: failed under wine (${result})")
endif()
