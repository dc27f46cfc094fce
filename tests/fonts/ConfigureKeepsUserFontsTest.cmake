# cmake -DSOURCE_DIR=<the project> -DWORK_DIR=<scratch build folder> -DGENERATOR=<generator>
#       -P ConfigureKeepsUserFontsTest.cmake
# Configures the whole project into a scratch build folder whose fonts folder
# beside the program already holds a font and notes of a user's own, twice,
# as scripts/run.sh does at every start, and checks that they are all still there.

cmake_minimum_required(VERSION 3.25)

foreach(var SOURCE_DIR WORK_DIR GENERATOR)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "ConfigureKeepsUserFontsTest.cmake needs -D${var}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
set(fonts "${WORK_DIR}/bin/_fonts")
set(planted
    "My Font/font.dat=sz:5,7"
    "My Font/font.bmp=my strip"
    "Basic 5x7/notes.txt=my notes on a shipped font"
    "readme.txt=a stray file"
)
foreach(entry IN LISTS planted)
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 path)
    list(GET pair 1 content)
    file(WRITE "${fonts}/${path}" "${content}")
endforeach()

foreach(run 1 2)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${WORK_DIR}" -G "${GENERATOR}"
                -DGLYPHORIA_BUILD_TESTS=OFF -DGLYPHORIA_BUILD_BENCH=OFF -DGLYPHORIA_BUILD_FUZZ=OFF
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "configuring failed (${status}):\n${output}")
    endif()
endforeach()

foreach(entry IN LISTS planted)
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 path)
    list(GET pair 1 content)
    if(NOT EXISTS "${fonts}/${path}")
        message(FATAL_ERROR "configuring removed ${fonts}/${path}:\n${output}")
    endif()
    file(READ "${fonts}/${path}" actual)
    if(NOT actual STREQUAL content)
        message(FATAL_ERROR "configuring changed ${fonts}/${path}")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")
