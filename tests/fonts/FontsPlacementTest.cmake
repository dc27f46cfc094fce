# cmake -DSCRIPT=<_fonts/PlaceShippedFonts.cmake> -DWORK_DIR=<scratch folder>
#       -P FontsPlacementTest.cmake
# Runs the build's font placement in a scratch folder, one case after another,
# with fonts and notes of a user's own planted in the fonts folder, and checks
# that the build writes and removes only what it wrote itself.

cmake_minimum_required(VERSION 3.21)

foreach(var SCRIPT WORK_DIR)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "FontsPlacementTest.cmake needs -D${var}=...")
    endif()
endforeach()

set(failures "")

function(fail text)
    message(SEND_ERROR "${case}: ${text}")
endfunction()

# A fresh scratch layout: what the build made (staged), the fonts folder, the record.
function(begin_case)
    set(root "${WORK_DIR}/${case}")
    file(REMOVE_RECURSE "${root}")
    file(MAKE_DIRECTORY "${root}/made" "${root}/fonts" "${root}/written")
    set(made "${root}/made" PARENT_SCOPE)
    set(fonts "${root}/fonts" PARENT_SCOPE)
    set(root "${root}" PARENT_SCOPE)
endfunction()

# The build made the font with these descriptor and strip bytes.
function(make_font font dat bmp)
    file(WRITE "${made}/${font}/font.dat" "${dat}")
    file(WRITE "${made}/${font}/font.bmp" "${bmp}")
endfunction()

# One build's placement of the fonts named; the result in placed_status.
function(place)
    list(JOIN ARGN "\n" names)
    file(WRITE "${root}/shipped.txt" "${names}\n")
    execute_process(
        COMMAND ${CMAKE_COMMAND} "-DFONTS_LIST=${root}/shipped.txt" "-DSTAGED_DIR=${made}"
                "-DFONTS_DIR=${fonts}" "-DRECORD_DIR=${root}/written" -P "${SCRIPT}"
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(placed_status "${status}" PARENT_SCOPE)
    set(placed_output "${output}" PARENT_SCOPE)
endfunction()

function(expect_status expected)
    if(expected EQUAL 0 AND NOT placed_status EQUAL 0)
        fail("the placement failed (${placed_status}): ${placed_output}")
    elseif(NOT expected EQUAL 0 AND placed_status EQUAL 0)
        fail("the placement succeeded where it must refuse: ${placed_output}")
    endif()
endfunction()

function(expect_file path content)
    if(NOT EXISTS "${fonts}/${path}")
        fail("${path} is gone")
        return()
    endif()
    file(READ "${fonts}/${path}" actual)
    if(NOT actual STREQUAL content)
        fail("${path} holds \"${actual}\", not \"${content}\"")
    endif()
endfunction()

function(expect_absent path)
    if(EXISTS "${fonts}/${path}")
        fail("${path} is still there")
    endif()
endfunction()

function(expect_message text)
    # CMake wraps its messages: compare with the blanks run together.
    string(REGEX REPLACE "[ \n]+" " " output "${placed_output}")
    string(FIND "${output}" "${text}" at)
    if(at LESS 0)
        fail("the output does not say \"${text}\": ${placed_output}")
    endif()
endfunction()

# The cases, one function each.

function(case_fresh_folder)
    make_font("Basic" "dat 1" "bmp 1")
    place("Basic")
    expect_status(0)
    expect_file("Basic/font.dat" "dat 1")
    expect_file("Basic/font.bmp" "bmp 1")
endfunction()

function(case_user_files_survive_every_build)
    make_font("Basic" "dat 1" "bmp 1")
    file(WRITE "${fonts}/My Font/font.dat" "my descriptor")
    file(WRITE "${fonts}/My Font/font.bmp" "my strip")
    file(WRITE "${fonts}/Basic/notes.txt" "my notes")
    file(WRITE "${fonts}/Basic/.keep" "")
    file(WRITE "${fonts}/readme.txt" "a stray file")
    foreach(build 1 2 3)
        place("Basic")
        expect_status(0)
    endforeach()
    make_font("Basic" "dat 2" "bmp 2")
    place("Basic")
    expect_status(0)
    expect_file("My Font/font.dat" "my descriptor")
    expect_file("My Font/font.bmp" "my strip")
    expect_file("Basic/notes.txt" "my notes")
    expect_file("Basic/.keep" "")
    expect_file("readme.txt" "a stray file")
    expect_file("Basic/font.dat" "dat 2")
endfunction()

function(case_unchanged_file_is_updated)
    make_font("Basic" "dat 1" "bmp 1")
    place("Basic")
    make_font("Basic" "dat 2" "bmp 2")
    place("Basic")
    expect_status(0)
    expect_file("Basic/font.dat" "dat 2")
    expect_file("Basic/font.bmp" "bmp 2")
endfunction()

function(case_file_edited_by_hand_is_kept)
    make_font("Basic" "dat 1" "bmp 1")
    place("Basic")
    file(WRITE "${fonts}/Basic/font.dat" "edited by hand")
    make_font("Basic" "dat 2" "bmp 2")
    place("Basic")
    expect_status(1)
    expect_message("Basic/font.dat was changed or put there by someone other than the build")
    expect_file("Basic/font.dat" "edited by hand")
    # A second build refuses again rather than taking the edit for its own.
    place("Basic")
    expect_status(1)
    expect_file("Basic/font.dat" "edited by hand")
endfunction()

function(case_font_planted_before_the_first_build_is_kept)
    make_font("Basic" "dat 1" "bmp 1")
    file(WRITE "${fonts}/Basic/font.dat" "a user's own Basic")
    place("Basic")
    expect_status(1)
    expect_file("Basic/font.dat" "a user's own Basic")
endfunction()

function(case_identical_file_is_taken_over)
    make_font("Basic" "dat 1" "bmp 1")
    file(WRITE "${fonts}/Basic/font.dat" "dat 1")
    file(WRITE "${fonts}/Basic/font.bmp" "bmp 1")
    place("Basic")
    expect_status(0)
    make_font("Basic" "dat 2" "bmp 2")
    place("Basic")
    expect_status(0)
    expect_file("Basic/font.dat" "dat 2")
endfunction()

function(case_deleted_file_comes_back)
    make_font("Basic" "dat 1" "bmp 1")
    place("Basic")
    file(REMOVE "${fonts}/Basic/font.bmp")
    place("Basic")
    expect_status(0)
    expect_file("Basic/font.bmp" "bmp 1")
endfunction()

function(case_font_no_longer_shipped_goes)
    make_font("Basic" "dat 1" "bmp 1")
    make_font("Old" "old dat" "old bmp")
    place("Basic" "Old")
    place("Basic")
    expect_status(0)
    expect_absent("Old")
    expect_file("Basic/font.dat" "dat 1")
endfunction()

function(case_old_font_folder_with_user_files_stays)
    make_font("Old" "old dat" "old bmp")
    place("Old")
    file(WRITE "${fonts}/Old/notes.txt" "my notes")
    file(WRITE "${fonts}/Old/font.bmp" "redrawn by hand")
    place()
    expect_status(0)
    expect_absent("Old/font.dat")
    expect_file("Old/font.bmp" "redrawn by hand")
    expect_file("Old/notes.txt" "my notes")
endfunction()

function(case_link_in_place_of_a_file_is_refused)
    make_font("Basic" "dat 1" "bmp 1")
    file(WRITE "${root}/elsewhere.txt" "not the build's")
    file(MAKE_DIRECTORY "${fonts}/Basic")
    file(CREATE_LINK "${root}/elsewhere.txt" "${fonts}/Basic/font.dat" SYMBOLIC)
    place("Basic")
    expect_status(1)
    file(READ "${root}/elsewhere.txt" target)
    if(NOT target STREQUAL "not the build's")
        fail("the file behind the link was overwritten")
    endif()
endfunction()

set(cases
    fresh_folder
    user_files_survive_every_build
    unchanged_file_is_updated
    file_edited_by_hand_is_kept
    font_planted_before_the_first_build_is_kept
    identical_file_is_taken_over
    deleted_file_comes_back
    font_no_longer_shipped_goes
    old_font_folder_with_user_files_stays
    link_in_place_of_a_file_is_refused
)
foreach(case IN LISTS cases)
    begin_case()
    cmake_language(CALL "case_${case}")
    message(STATUS "case ${case}: done")
endforeach()
