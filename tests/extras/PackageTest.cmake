# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
# cmake -DBUILD_DIR=<build> -DWORK_DIR=<empty folder> -DDPKG_DEB=<dpkg-deb> -P PackageTest.cmake
# Makes the Debian package of the build with CPack, checks what it holds and
# what it depends on, unpacks it into a scratch root and runs the unpacked
# glyphoria-render from there.
cmake_minimum_required(VERSION 3.25)

foreach(var BUILD_DIR WORK_DIR DPKG_DEB)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "PackageTest.cmake needs -D${var}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G DEB -B "${WORK_DIR}"
                        --config "${BUILD_DIR}/CPackConfig.cmake"
                WORKING_DIRECTORY "${BUILD_DIR}" RESULT_VARIABLE status
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(GLOB packages "${WORK_DIR}/glyphoria_*.deb")
list(LENGTH packages count)
if(NOT status EQUAL 0 OR NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} packages (${status}):\n${output}")
endif()

execute_process(COMMAND "${DPKG_DEB}" --field ${packages} Depends OUTPUT_VARIABLE depends)
foreach(library libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins)
    if(NOT depends MATCHES "${library}")
        message(FATAL_ERROR "the package does not depend on ${library}: ${depends}")
    endif()
endforeach()

execute_process(COMMAND "${DPKG_DEB}" --contents ${packages} OUTPUT_VARIABLE contents)
foreach(path ./usr/bin/glyphoria ./usr/bin/glyphoria-render
             ./usr/share/applications/glyphoria.desktop
             ./usr/share/icons/hicolor/256x256/apps/glyphoria.png
             "./usr/share/glyphoria/_fonts/")
    string(FIND "${contents}" " ${path}" where)
    if(where EQUAL -1)
        message(FATAL_ERROR "the package lacks ${path}:\n${contents}")
    endif()
endforeach()

set(root "${WORK_DIR}/root")
execute_process(COMMAND "${DPKG_DEB}" --extract ${packages} "${root}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-deb --extract failed (${status})")
endif()
execute_process(COMMAND "${root}/usr/bin/glyphoria-render" --list-fonts
                RESULT_VARIABLE status OUTPUT_VARIABLE listed ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR listed STREQUAL "")
    message(FATAL_ERROR "the unpacked glyphoria-render --list-fonts failed (${status}): ${errors}")
endif()
message(STATUS "${packages} unpacks and lists:\n${listed}")
