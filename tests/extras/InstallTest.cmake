# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
# cmake -DBUILD_DIR=<build> -DPREFIX=<empty folder> -DBUILT_RENDER=<build's glyphoria-render>
#       -P InstallTest.cmake
# Installs the build into PREFIX, checks that a desktop finds the program's
# entry and icons there, and that the installed glyphoria-render finds the
# installed fonts: the same catalogue as the build's own program.

cmake_minimum_required(VERSION 3.25)

foreach(var BUILD_DIR PREFIX BUILT_RENDER)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "InstallTest.cmake needs -D${var}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${status}): ${errors}")
endif()

set(expected
    bin/glyphoria
    bin/glyphoria-render
    share/applications/glyphoria.desktop
    share/icons/hicolor/32x32/apps/glyphoria.png
    share/icons/hicolor/64x64/apps/glyphoria.png
    share/icons/hicolor/128x128/apps/glyphoria.png
    share/icons/hicolor/256x256/apps/glyphoria.png
    share/icons/hicolor/scalable/apps/glyphoria.svg
)
foreach(path IN LISTS expected)
    if(NOT EXISTS "${PREFIX}/${path}")
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()

file(STRINGS "${PREFIX}/share/applications/glyphoria.desktop" entry)
foreach(line "Exec=glyphoria" "Icon=glyphoria" "Type=Application")
    if(NOT line IN_LIST entry)
        message(FATAL_ERROR "glyphoria.desktop lacks the line ${line}")
    endif()
endforeach()

execute_process(COMMAND "${PREFIX}/bin/glyphoria-render" --list-fonts
                RESULT_VARIABLE status OUTPUT_VARIABLE installed ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the installed glyphoria-render --list-fonts failed (${status}): ${errors}")
endif()
execute_process(COMMAND "${BUILT_RENDER}" --list-fonts RESULT_VARIABLE status
                OUTPUT_VARIABLE built)
if(installed STREQUAL "" OR NOT installed STREQUAL built)
    message(FATAL_ERROR "installed fonts:\n${installed}\nbuilt fonts:\n${built}")
endif()
message(STATUS "installed into ${PREFIX}; its glyphoria-render lists:\n${installed}")
