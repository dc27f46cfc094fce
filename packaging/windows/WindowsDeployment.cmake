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

# windeployqt copies Qt's DLLs only, and the compiler's runtime is copied
# above: the other DLLs the executables import (libpng's, zlib's, giflib's) are found
# at install time from their import tables, in the folders of the libraries
# they were linked with, and put beside them. A wine run would not miss them:
# wine brings a zlib1.dll of its own.
if(MINGW)
    set(runtime_folders "")
    # The cache holds what src/ found: its targets are not seen from here.
    foreach(library IN ITEMS ${PNG_LIBRARY} ${PNG_LIBRARY_RELEASE} ${ZLIB_LIBRARY}
                             ${ZLIB_LIBRARY_RELEASE} ${GIF_LIBRARY})
        if(IS_ABSOLUTE "${library}")
            get_filename_component(folder "${library}" DIRECTORY)
            list(APPEND runtime_folders "${folder}" "${folder}/../bin")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES runtime_folders)
    set(executables "")
    foreach(program IN LISTS GLYPHORIA_PROGRAMS)
        string(APPEND executables " \"$<TARGET_FILE:${program}>\"")
    endforeach()
    list(JOIN runtime_folders "\" \"" folders)
    install(CODE "
        set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
        set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
        set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND \"${CMAKE_OBJDUMP}\")
        file(GET_RUNTIME_DEPENDENCIES EXECUTABLES ${executables}
             DIRECTORIES \"${folders}\"
             PRE_EXCLUDE_REGEXES \"^api-ms-\" \"^ext-ms-\" \"^[Qq]t6\"
             RESOLVED_DEPENDENCIES_VAR glyphoria_dlls
             UNRESOLVED_DEPENDENCIES_VAR glyphoria_other_dlls)
        file(INSTALL \${glyphoria_dlls} DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    ")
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
