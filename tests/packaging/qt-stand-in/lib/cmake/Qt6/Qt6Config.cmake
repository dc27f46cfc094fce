# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
#
# A stand-in for Qt 6 for Windows, for WindowsConfigureTest.sh only: it gives
# every component asked for as an empty imported target, moc from the build
# machine, and Qt's CMake commands as commands that do nothing beyond what
# configuring needs, so that the project's Windows branch can be configured
# and generated where no Qt for Windows is installed. Nothing is compiled
# against it.
set(Qt6_VERSION 6.4.2)
set(Qt6_VERSION_MAJOR 6)
set(Qt6Core_VERSION_MAJOR 6)
set(Qt6Core_VERSION_MINOR 4)
foreach(component IN LISTS Qt6_FIND_COMPONENTS)
    if(NOT TARGET Qt6::${component})
        add_library(Qt6::${component} INTERFACE IMPORTED GLOBAL)
    endif()
    set(Qt6${component}_FOUND TRUE)
    set(Qt6_${component}_FOUND TRUE)
endforeach()
if(TARGET Qt6::Core)
    set_target_properties(Qt6::Core PROPERTIES INTERFACE_QT_MAJOR_VERSION 6)
endif()
foreach(tool moc uic rcc lrelease lupdate)
    if(NOT TARGET Qt6::${tool})
        add_executable(Qt6::${tool} IMPORTED GLOBAL)
        set_target_properties(Qt6::${tool} PROPERTIES IMPORTED_LOCATION /usr/lib/qt6/libexec/${tool})
    endif()
endforeach()

# Writes a deployment script that only says what it would do.
function(qt_generate_deploy_app_script)
    cmake_parse_arguments(arg "NO_UNSUPPORTED_PLATFORM_ERROR" "TARGET;FILENAME_VARIABLE;OUTPUT_SCRIPT"
                          "" ${ARGN})
    set(script ${CMAKE_CURRENT_BINARY_DIR}/deploy_${arg_TARGET}.cmake)
    file(WRITE ${script} "message(STATUS \"windeployqt ${arg_TARGET}\")\n")
    foreach(variable ${arg_FILENAME_VARIABLE} ${arg_OUTPUT_SCRIPT})
        set(${variable} ${script} PARENT_SCOPE)
    endforeach()
endfunction()

foreach(command qt_add_executable qt6_add_executable)
    cmake_language(EVAL CODE "function(${command} target)\n add_executable(\${target} \${ARGN})\nendfunction()")
endforeach()
foreach(command qt_add_library qt6_add_library)
    cmake_language(EVAL CODE "function(${command} target)\n add_library(\${target} \${ARGN})\nendfunction()")
endforeach()
foreach(command qt_standard_project_setup qt_add_translations qt6_add_translations
                qt_add_lrelease qt6_add_lrelease qt_add_lupdate qt6_add_lupdate
                qt6_add_translation qt_add_translation qt6_create_translation
                qt_create_translation qt_add_resources qt6_add_resources qt_finalize_target
                qt6_finalize_target qt_wrap_cpp qt6_wrap_cpp)
    cmake_language(EVAL CODE "function(${command})\nendfunction()")
endforeach()
set(Qt6_FOUND TRUE)
