# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
#
# Included from packaging/CMakeLists.txt on Windows: each executable gets its
# icon and version record, the install folder gets the Qt libraries, the
# platform plug-in and the compiler's runtime beside the executables (the
# fonts go there too, see GLYPHORIA_FONTS_INSTALL_DIR), and CPack zips the
# folder into a program that starts on a machine without Qt.

foreach(program IN LISTS GLYPHORIA_PROGRAMS)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/windows/${program}.rc)
    set_source_files_properties(${rc} TARGET_DIRECTORY ${program}
                                PROPERTIES OBJECT_DEPENDS ${GLYPHORIA_WINDOWS_ICON})
    target_sources(${program} PRIVATE ${rc})
    add_dependencies(${program} glyphoria_icons)
endforeach()

# windeployqt, run by Qt's deployment script at install time, copies the Qt
# DLLs and plug-ins each executable needs into the install folder.
if(COMMAND qt_generate_deploy_app_script)
    foreach(program IN LISTS GLYPHORIA_PROGRAMS)
        qt_generate_deploy_app_script(TARGET ${program} FILENAME_VARIABLE deploy_script
                                      NO_UNSUPPORTED_PLATFORM_ERROR)
        install(SCRIPT ${deploy_script})
    endforeach()
else()
    message(WARNING "Qt ${Qt6_VERSION} has no qt_generate_deploy_app_script (Qt 6.3 or later): "
                    "run windeployqt on the installed executables yourself")
endif()

# A cross build's windeployqt does not find MinGW's runtime, which the
# program and Qt's MinGW DLLs need: take it from the compiler.
if(MINGW)
    foreach(dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                        OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(IS_ABSOLUTE "${dll_path}" AND EXISTS "${dll_path}")
            install(FILES ${dll_path} DESTINATION ${CMAKE_INSTALL_BINDIR})
        else()
            message(WARNING "${CMAKE_CXX_COMPILER} does not know where ${dll} is: "
                            "put it beside the executables yourself")
        endif()
    endforeach()
endif()

set(CPACK_PACKAGE_NAME Glyphoria)
set(CPACK_PACKAGE_VENDOR "The Glyphoria developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sets plain text in hand-made bitmap fonts as pictures")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME Glyphoria-${PROJECT_VERSION}-windows-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)
include(CPack)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
