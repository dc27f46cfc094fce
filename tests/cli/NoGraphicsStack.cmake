# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
# The command-line programs load no graphics stack: among every library ldd
# finds for them (those they need and those these need in turn) there is no
# Qt Gui or Widgets, no X11 or xcb, no OpenGL or EGL, no fontconfig, freetype
# or harfbuzz, no D-Bus. A server without a desktop runs them.
#   cmake -DPROGRAMS=<program;...> -P NoGraphicsStack.cmake
find_program(LDD ldd)
if(NOT LDD)
    message("SKIP: ldd is not installed here")
    return()
endif()
set(graphics "libQt6Gui" "libQt6Widgets" "libQt6OpenGL" "libQt6DBus" "libX11" "libxcb"
             "libGL" "libEGL" "libOpenGL" "libGLX" "libGLdispatch" "libfontconfig"
             "libfreetype" "libharfbuzz" "libdbus" "libxkbcommon" "libwayland")
foreach(program ${PROGRAMS})
    execute_process(COMMAND ${LDD} ${program} OUTPUT_VARIABLE loaded RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "ldd ${program} failed: ${loaded}")
    endif()
    string(REGEX MATCHALL "[^\n\t ]+\\.so[^\n\t ]*" libraries "${loaded}")
    if(NOT libraries MATCHES "libQt6Core")
        message(FATAL_ERROR "ldd ${program} lists no Qt Core, so it cannot be read:\n${loaded}")
    endif()
    foreach(library ${libraries})
        get_filename_component(name ${library} NAME)
        foreach(stack ${graphics})
            if(name MATCHES "^${stack}[-.]")
                message(SEND_ERROR "${program} loads ${name}")
            endif()
        endforeach()
    endforeach()
endforeach()
