# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
#
#   cmake -DWORK_DIR=<dir> -DSCRIPT=<CoreWithoutGui.cmake> -DGUI_INCLUDE_DIRS=<dir;...> -P ...
#
# The check finds what it is there to find: a core file that includes a Qt
# Gui header fails it, one that includes Qt Core's passes, and a window
# folder may include either.
file(REMOVE_RECURSE "${WORK_DIR}")
file(WRITE "${WORK_DIR}/src/render/Good.cpp" "#include <QString>\n#include \"base/Colour.h\"\n")
file(WRITE "${WORK_DIR}/src/mainwindow/Window.cpp" "#include <QImage>\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR}/src
                        "-DGUI_INCLUDE_DIRS=${GUI_INCLUDE_DIRS}" -P ${SCRIPT}
                RESULT_VARIABLE status ERROR_VARIABLE said)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "a core without Qt Gui headers was refused:\n${said}")
endif()
file(WRITE "${WORK_DIR}/src/fontio/Bad.h" "#pragma once\n\n#include <QList>\n#include <QImage>\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR}/src
                        "-DGUI_INCLUDE_DIRS=${GUI_INCLUDE_DIRS}" -P ${SCRIPT}
                RESULT_VARIABLE status ERROR_VARIABLE said)
if(status EQUAL 0 OR NOT said MATCHES "src/fontio/Bad.h:4: <QImage> is Qt Gui's")
    message(FATAL_ERROR "a core file including <QImage> passed the check:\n${said}")
endif()
