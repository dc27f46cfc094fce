# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
#
# Runs IncludeLevels.cmake over small made-up trees: a sound one passes, and
# an upward include, an include between siblings, an unlisted folder, an
# upward entry in the map itself and a test outside the folder of what it
# tests each fail it, named.

file(REMOVE_RECURSE "${WORK_DIR}")

set(map "| level | folder | holds | may use |\n|---|---|---|---|\n| 1 | base | b | |\n| 2 | fonts | f | base |\n| 2 | ui | u | base |\n| 3 | render | r | base, fonts |\n")

function(tree name readme)
    file(WRITE "${WORK_DIR}/${name}/README.md" "${readme}")
    file(WRITE "${WORK_DIR}/${name}/base/Result.h" "#pragma once\n")
    file(WRITE "${WORK_DIR}/${name}/fonts/Font.h" "#include \"base/Result.h\"\n")
    file(WRITE "${WORK_DIR}/${name}/render/Job.cpp" "#include \"fonts/Font.h\"\n#include <QImage>\n#include \"generated/Version.h\"\n")
endfunction()

function(expect name outcome pattern)
    # A tree's tests, where it has them, stand beside it in <name>-tests.
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR}/${name}
                            -DTESTS_DIR=${WORK_DIR}/${name}-tests -P ${SCRIPT}
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(outcome STREQUAL "pass" AND NOT result EQUAL 0)
        message(FATAL_ERROR "${name}: the check failed a sound tree:\n${err}")
    endif()
    if(outcome STREQUAL "fail")
        if(result EQUAL 0)
            message(FATAL_ERROR "${name}: the check passed a faulty tree")
        endif()
        if(NOT err MATCHES "${pattern}")
            message(FATAL_ERROR "${name}: the failure does not say \"${pattern}\":\n${err}")
        endif()
    endif()
endfunction()

tree(sound "${map}")
expect(sound pass "")

tree(upward "${map}")
file(WRITE "${WORK_DIR}/upward/fonts/Font.h" "#include \"render/Job.h\"\n")
expect(upward fail "src/fonts/Font.h: \"render/Job.h\": it runs upward, from level 2 to 3")

tree(siblings "${map}")
file(WRITE "${WORK_DIR}/siblings/ui/Box.h" "  #  include \"fonts/Font.h\"\n")
expect(siblings fail "src/ui/Box.h: \"fonts/Font.h\": both are level 2")

tree(unlisted "${map}")
file(WRITE "${WORK_DIR}/unlisted/extra/X.h" "#include \"base/Result.h\"\n")
expect(unlisted fail "src/extra: a folder the level map")

tree(upwardMap "${map}| 1 | low | l | render |\n")
expect(upwardMap fail "low \\(level 1\\) may not use render \\(level 3\\)")

# Tests: beside what they test, or with a folder that uses it and that they
# drive too; a helper folder of the tests (support) is no area.
tree(soundTests "${map}")
file(WRITE "${WORK_DIR}/soundTests-tests/base/ResultTest.cpp" "#include \"base/Result.h\"\n")
file(WRITE "${WORK_DIR}/soundTests-tests/render/FontTest.cpp" "#include \"Harness.h\"\n")
file(WRITE "${WORK_DIR}/soundTests-tests/render/Harness.h" "#include \"render/Job.h\"\n")
file(WRITE "${WORK_DIR}/soundTests-tests/support/ResultTest.cpp" "#include \"base/Result.h\"\n")
expect(soundTests pass "")

tree(misplacedTest "${map}")
file(WRITE "${WORK_DIR}/misplacedTest-tests/fonts/ResultTest.cpp" "#include \"base/Result.h\"\n")
expect(misplacedTest fail "tests/fonts/ResultTest.cpp tests src/base/Result.h:[ \n]+it belongs in[ \n]+tests/base")

# A test that drives a folder may still not stand below what it tests.
tree(testBelow "${map}")
file(WRITE "${WORK_DIR}/testBelow-tests/base/FontTest.cpp" "#include \"base/Result.h\"\n#include \"fonts/Font.h\"\n")
expect(testBelow fail "tests/base/FontTest.cpp tests src/fonts/Font.h:[ \n]+it belongs in[ \n]+tests/fonts")
