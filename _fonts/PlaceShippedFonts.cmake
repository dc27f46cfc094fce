# Puts the shipped fonts the build made into the fonts folder beside the
# program, run as a script at every build:
#
#   cmake -DFONTS_LIST=<file> -DSTAGED_DIR=<dir> -DFONTS_DIR=<dir> -DRECORD_DIR=<dir>
#         -P PlaceShippedFonts.cmake
#
# FONTS_LIST names the shipped fonts, one a line; STAGED_DIR holds what the
# build made for each (<font>/font.dat and <font>/font.bmp); RECORD_DIR is the
# build's record of the files it wrote into FONTS_DIR and what they held.
#
# Users keep fonts and notes of their own in that folder too, so the build
# changes only files it wrote itself: a file is written when it is absent,
# already holds the new bytes, or still holds what the build wrote there last.
# Anything else stops the build with a message and stays as it is. The files
# of fonts that are no longer shipped are removed only while they still hold
# what the build wrote, and their folder only when nothing else is left in it.

cmake_minimum_required(VERSION 3.21)

foreach(required FONTS_LIST STAGED_DIR FONTS_DIR RECORD_DIR)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "PlaceShippedFonts.cmake needs -D${required}=...")
    endif()
endforeach()

set(font_files font.dat font.bmp)

# The record of one written file: its SHA-256 on the first line, its path on the second.
function(read_record record out_hash out_path)
    set(hash "")
    set(path "")
    if(EXISTS "${record}")
        file(STRINGS "${record}" lines)
        list(LENGTH lines count)
        if(count EQUAL 2)
            list(GET lines 0 hash)
            list(GET lines 1 path)
        endif()
    endif()
    set(${out_hash} "${hash}" PARENT_SCOPE)
    set(${out_path} "${path}" PARENT_SCOPE)
endfunction()

# Copies one made file into place unless that would replace something the build did not write.
function(place_file from to record)
    file(SHA256 "${from}" new_hash)
    if(EXISTS "${to}" OR IS_SYMLINK "${to}")
        if(IS_DIRECTORY "${to}" OR IS_SYMLINK "${to}")
            message(FATAL_ERROR "${to} is not a file the build wrote; it is left as it is. "
                                "Move it away so that the build can put the shipped font there.")
        endif()
        file(SHA256 "${to}" old_hash)
        read_record("${record}" written_hash written_path)
        if(old_hash STREQUAL new_hash)
            # Already in place: nothing to write.
        elseif(old_hash STREQUAL written_hash AND written_path STREQUAL to)
            file(COPY_FILE "${from}" "${to}")
        else()
            message(FATAL_ERROR
                "${to} was changed or put there by someone other than the build; it is left "
                "as it is. Move it away so that the build can put the shipped font there "
                "(fonts of your own belong in ~/.local/share/glyphoria/_fonts, see README.md).")
        endif()
    else()
        get_filename_component(folder "${to}" DIRECTORY)
        file(MAKE_DIRECTORY "${folder}")
        file(COPY_FILE "${from}" "${to}")
    endif()
    get_filename_component(record_folder "${record}" DIRECTORY)
    file(MAKE_DIRECTORY "${record_folder}")
    file(WRITE "${record}" "${new_hash}\n${to}\n")
endfunction()

# Removes what the build wrote for a font it no longer ships, if still unchanged.
function(forget_font font)
    file(GLOB records "${RECORD_DIR}/${font}/*.sha256")
    foreach(record IN LISTS records)
        read_record("${record}" written_hash written_path)
        if(written_path AND EXISTS "${written_path}" AND NOT IS_DIRECTORY "${written_path}"
           AND NOT IS_SYMLINK "${written_path}")
            file(SHA256 "${written_path}" hash)
            if(hash STREQUAL written_hash)
                message(STATUS "Removing ${written_path}: its font is no longer shipped")
                file(REMOVE "${written_path}")
            else()
                message(STATUS "Keeping ${written_path}: changed since the build wrote it")
            endif()
        endif()
        if(written_path)
            get_filename_component(folder "${written_path}" DIRECTORY)
            file(GLOB left LIST_DIRECTORIES true "${folder}/*")
            if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}" AND NOT left)
                file(REMOVE_RECURSE "${folder}")
            endif()
        endif()
        file(REMOVE "${record}")
    endforeach()
    file(REMOVE_RECURSE "${RECORD_DIR}/${font}")
endfunction()

file(STRINGS "${FONTS_LIST}" shipped)
foreach(font IN LISTS shipped)
    foreach(name IN LISTS font_files)
        place_file("${STAGED_DIR}/${font}/${name}" "${FONTS_DIR}/${font}/${name}"
                   "${RECORD_DIR}/${font}/${name}.sha256")
    endforeach()
endforeach()

file(GLOB recorded_fonts LIST_DIRECTORIES true RELATIVE "${RECORD_DIR}" "${RECORD_DIR}/*")
foreach(font IN LISTS recorded_fonts)
    if(IS_DIRECTORY "${RECORD_DIR}/${font}" AND NOT font IN_LIST shipped)
        forget_font("${font}")
    endif()
endforeach()
