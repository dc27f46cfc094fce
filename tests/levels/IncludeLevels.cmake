# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
#
#   cmake -DSOURCE_DIR=<src> [-DTESTS_DIR=<tests>] -P IncludeLevels.cmake
#
# Reads the level map of SOURCE_DIR/README.md (rows "| level | folder | holds
# | may use |") and fails, naming file, line and include, for every #include
# "folder/..." of a source file under SOURCE_DIR that runs to a folder its own
# folder may not use. The map itself is checked too: a folder may use only
# folders of lower levels, or of its own level where the map names them.
# With TESTS_DIR, every test named after a file of src/ must stand in the
# tests folder of that file's folder (or with a folder that uses it, which the
# test then drives too).

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "give -DSOURCE_DIR=<the src folder>")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
file(STRINGS "${SOURCE_DIR}/README.md" rows REGEX "^\\| *[0-9]+ *\\|")
set(folders "")
foreach(row IN LISTS rows)
    string(REGEX MATCH "^\\| *([0-9]+) *\\| *([a-z_]+) *\\|[^|]*\\|([^|]*)\\|" matched "${row}")
    if(NOT matched)
        message(FATAL_ERROR "src/README.md: a row of the level map is not \"| level | folder | holds | may use |\": ${row}")
    endif()
    set(folder "${CMAKE_MATCH_2}")
    set(level_${folder} "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "[ ]" "" uses "${CMAKE_MATCH_3}")
    string(REPLACE "," ";" uses "${uses}")
    set(uses_${folder} "${uses}")
    list(APPEND folders "${folder}")
endforeach()
if(NOT folders)
    message(FATAL_ERROR "src/README.md has no level map")
endif()

set(faults "")
foreach(folder IN LISTS folders)
    foreach(used IN LISTS uses_${folder})
        if(NOT DEFINED level_${used})
            list(APPEND faults "src/README.md: ${folder} may use ${used}, which the map does not list")
        elseif(level_${used} GREATER level_${folder})
            list(APPEND faults "src/README.md: ${folder} (level ${level_${folder}}) may not use ${used} (level ${level_${used}}): that runs upward")
        endif()
    endforeach()
endforeach()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h.in")
foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]+" folder "${source}")
    if(source STREQUAL folder)
        continue()  # a file at the root of src/
    endif()
    if(NOT DEFINED level_${folder})
        list(APPEND faults "src/${folder}: a folder the level map in src/README.md does not list")
        continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
    foreach(include IN LISTS includes)
        string(REGEX MATCH "\"([a-z_]+)/[^\"]*\"" target "${include}")
        set(used "${CMAKE_MATCH_1}")
        if(used STREQUAL folder)
            continue()
        endif()
        if(NOT DEFINED level_${used})
            continue()  # not a folder of src/ (a generated or outside header)
        endif()
        list(FIND uses_${folder} "${used}" allowed)
        if(allowed EQUAL -1)
            if(level_${used} GREATER level_${folder})
                set(why "it runs upward, from level ${level_${folder}} to ${level_${used}}")
            elseif(level_${used} EQUAL level_${folder})
                set(why "both are level ${level_${folder}}, and the map does not let ${folder} use ${used}")
            else()
                set(why "the map does not let ${folder} use ${used}")
            endif()
            list(APPEND faults "src/${source}: ${target}: ${why}")
        endif()
    endforeach()
endforeach()

# The tests mirror the folders. A test named after a file of src/ (FooTest.cpp
# for Foo.h) stands in the tests folder of that file's folder, unless it
# drives a folder that may use that one: then it stands with that folder, and
# includes its code (directly, or through a helper of its own tests folder).
if(TESTS_DIR)
    get_filename_component(TESTS_DIR "${TESTS_DIR}" ABSOLUTE)
    file(GLOB_RECURSE headers RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h")
    foreach(header IN LISTS headers)
        string(REGEX MATCH "^([^/]+)/([^/]+)\\.h$" matched "${header}")
        if(matched)
            list(APPEND home_${CMAKE_MATCH_2} "${CMAKE_MATCH_1}")
        endif()
    endforeach()
    file(GLOB tests RELATIVE "${TESTS_DIR}" "${TESTS_DIR}/*/*Test.cpp")
    foreach(test IN LISTS tests)
        string(REGEX MATCH "^([^/]+)/(.+)Test\\.cpp$" matched "${test}")
        set(area "${CMAKE_MATCH_1}")
        set(subject "${CMAKE_MATCH_2}")
        if(NOT DEFINED level_${area} OR NOT DEFINED home_${subject})
            continue()  # a folder of no area (support, levels...), or no file of that name
        endif()
        list(FIND home_${subject} "${area}" here)
        if(NOT here EQUAL -1)
            continue()
        endif()
        list(GET home_${subject} 0 home)
        # What the test includes of its own folder's code, itself or through
        # the helpers beside it.
        file(STRINGS "${TESTS_DIR}/${test}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line IN LISTS lines)
            string(REGEX MATCH "\"([^\"/]+\\.h)\"" helper "${line}")
            if(helper AND EXISTS "${TESTS_DIR}/${area}/${CMAKE_MATCH_1}")
                file(STRINGS "${TESTS_DIR}/${area}/${CMAKE_MATCH_1}" more
                     REGEX "^[ \t]*#[ \t]*include[ \t]*\"${area}/")
                list(APPEND lines ${more})
            endif()
        endforeach()
        list(FIND uses_${area} "${home}" mayUse)
        string(REGEX MATCH "#[ \t]*include[ \t]*\"${area}/" drivesOwn "${lines}")
        if(mayUse EQUAL -1 OR NOT drivesOwn)
            list(APPEND faults "tests/${test} tests src/${home}/${subject}.h: it belongs in tests/${home}")
        endif()
    endforeach()
endif()

if(faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "includes and tests the level map (src/README.md) does not allow:\n${text}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files of src/ keep to the level map")
