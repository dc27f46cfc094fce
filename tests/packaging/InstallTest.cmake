# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
# cmake -DBUILD_DIR=<build> -DPREFIX=<empty folder> -DBUILT_RENDER=<build's glyphoria-render>
#       -DAPP_ID=<desktop id> -P InstallTest.cmake
# Installs the build into PREFIX, checks that a desktop finds the program's
# entry and icons there, and that the installed glyphoria-render finds the
# installed fonts: the same catalogue as the build's own program, and the fonts
# a user adds to the fonts folder in their home.

cmake_minimum_required(VERSION 3.21)

foreach(var BUILD_DIR PREFIX BUILT_RENDER APP_ID)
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
    bin/glyphoria-font
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/icons/hicolor/scalable/apps/${APP_ID}.svg
    share/man/man1/glyphoria.1
    share/man/man1/glyphoria-render.1
    share/man/man1/glyphoria-font.1
    share/man/man5/glyphoria-fonts.5
    share/bash-completion/completions/glyphoria-render
    share/bash-completion/completions/glyphoria-font
)
foreach(size 16 24 32 48 64 128 256)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(path IN LISTS expected)
    if(NOT EXISTS "${PREFIX}/${path}")
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()

# "Open with" offers the program for text files, and hands it the file.
file(READ "${PREFIX}/share/applications/${APP_ID}.desktop" entry)
foreach(line "Exec=glyphoria %f" "MimeType=text/plain;" "Icon=${APP_ID}" "Type=Application")
    string(FIND "${entry}" "\n${line}\n" at)
    if(at LESS 0)
        message(FATAL_ERROR "${APP_ID}.desktop lacks the line ${line}")
    endif()
endforeach()

# The user's own fonts folder, empty at first: whoever runs the test keeps theirs.
set(user_data "${PREFIX}-user-data")
file(REMOVE_RECURSE "${user_data}")
file(MAKE_DIRECTORY "${user_data}")
set(run_as_user ${CMAKE_COMMAND} -E env "XDG_DATA_HOME=${user_data}")

execute_process(COMMAND ${run_as_user} "${PREFIX}/bin/glyphoria-render" --list-fonts
                RESULT_VARIABLE status OUTPUT_VARIABLE installed ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the installed glyphoria-render --list-fonts failed (${status}): ${errors}")
endif()
execute_process(COMMAND ${run_as_user} "${BUILT_RENDER}" --list-fonts RESULT_VARIABLE status
                OUTPUT_VARIABLE built)
# The last column names the folder each font comes from: the installed one and the build's.
string(REPLACE "\t${PREFIX}/share/glyphoria/_fonts\n" "\t<fonts>\n" installed_fonts "${installed}")
get_filename_component(built_bin "${BUILT_RENDER}" DIRECTORY)
string(REPLACE "\t${built_bin}/_fonts\n" "\t<fonts>\n" built_fonts "${built}")
if(installed STREQUAL "" OR NOT installed_fonts STREQUAL built_fonts)
    message(FATAL_ERROR "installed fonts:\n${installed}\nbuilt fonts:\n${built}")
endif()
message(STATUS "installed into ${PREFIX}; its glyphoria-render lists:\n${installed}")

# A user adds a font without writing anything into the installed tree: a copy
# of the first shipped font under a name of its own, in the user's folder.
file(GLOB shipped_fonts LIST_DIRECTORIES true "${PREFIX}/share/glyphoria/_fonts/*")
list(GET shipped_fonts 0 first_font)
set(user_fonts "${user_data}/glyphoria/_fonts")
file(MAKE_DIRECTORY "${user_fonts}/Zz Own Font")
file(COPY_FILE "${first_font}/font.dat" "${user_fonts}/Zz Own Font/font.dat")
file(COPY_FILE "${first_font}/font.bmp" "${user_fonts}/Zz Own Font/font.bmp")
execute_process(COMMAND ${run_as_user} "${PREFIX}/bin/glyphoria-render" --list-fonts
                RESULT_VARIABLE status OUTPUT_VARIABLE with_own ERROR_VARIABLE errors)
string(FIND "${with_own}" "\tZz Own Font\t" own_at)
string(FIND "${with_own}" "\t${user_fonts}\n" folder_at)
if(NOT status EQUAL 0 OR own_at LESS 0 OR folder_at LESS own_at)
    message(FATAL_ERROR "the installed program does not list the user's font (${status}):\n"
                        "${with_own}${errors}")
endif()
execute_process(COMMAND ${run_as_user} "${PREFIX}/bin/glyphoria-render" --font "Zz Own Font"
                        -o "${user_data}/own.bmp" "${first_font}/font.dat"
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT EXISTS "${user_data}/own.bmp")
    message(FATAL_ERROR "the installed program cannot draw with the user's font (${status}): "
                        "${errors}")
endif()
