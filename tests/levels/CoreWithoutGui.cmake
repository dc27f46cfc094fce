# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
#
#   cmake -DSOURCE_DIR=<src> -DGUI_INCLUDE_DIRS=<dir;...> -P CoreWithoutGui.cmake
#
# The core and the command-line programs (src/README.md: the folders that
# link Qt Core only) include no header of Qt Gui or Qt Widgets: a header is
# one of theirs when it stands in one of GUI_INCLUDE_DIRS. Fails naming file,
# line and header.
set(core base files picturefiles fonts render fontio cli)
set(faults "")
foreach(folder IN LISTS core)
    file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" lines)
        set(number 0)
        foreach(line IN LISTS lines)
            math(EXPR number "${number} + 1")
            if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*<(Q[A-Za-z0-9_]*)>")
                continue()
            endif()
            set(header "${CMAKE_MATCH_1}")
            foreach(dir IN LISTS GUI_INCLUDE_DIRS)
                if(dir MATCHES "Qt(Gui|Widgets)$" AND EXISTS "${dir}/${header}")
                    file(RELATIVE_PATH shown "${SOURCE_DIR}/.." "${source}")
                    list(APPEND faults "${shown}:${number}: <${header}> is Qt Gui's; the core links Qt Core only")
                endif()
            endforeach()
        endforeach()
    endforeach()
endforeach()
if(faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "${text}")
endif()
