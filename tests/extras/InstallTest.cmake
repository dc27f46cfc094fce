# cmake -DBUILD_DIR=<build> -DPREFIX=<empty folder> -DBUILT_RENDER=<build's glyphoria-render>
#       -DAPP_ID=<desktop id> -P InstallTest.cmake
# Installs the build into PREFIX, checks that a desktop finds the program's
# entry and icons there, and that the installed glyphoria-render finds the
# installed fonts: the same catalogue as the build's own program.

cmake_minimum_required(VERSION 3.25)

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
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/icons/hicolor/scalable/apps/${APP_ID}.svg
    share/man/man1/glyphoria.1
    share/man/man1/glyphoria-render.1
    share/bash-completion/completions/glyphoria-render
)
foreach(size 16 24 32 48 64 128 256)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(path IN LISTS expected)
    if(NOT EXISTS "${PREFIX}/${path}")
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()

file(STRINGS "${PREFIX}/share/applications/${APP_ID}.desktop" entry)
foreach(line "Exec=glyphoria" "Icon=${APP_ID}" "Type=Application")
    if(NOT line IN_LIST entry)
        message(FATAL_ERROR "${APP_ID}.desktop lacks the line ${line}")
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
