# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
#
# Runs MarkedReasons.cmake over small made-up trees: marked reasons and the
# system's words pass; each bare literal form fails, naming its file.

file(REMOVE_RECURSE "${WORK_DIR}")

function(expect name outcome body)
    file(WRITE "${WORK_DIR}/${name}/fonts/Loader.cpp" "${body}")
    file(WRITE "${WORK_DIR}/${name}/mainwindow/Window.cpp"
         "return Failure{kDeviceIO, QStringLiteral(\"the window's own, through tr\")};\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR}/${name} -P ${SCRIPT}
                    RESULT_VARIABLE result ERROR_VARIABLE err)
    if(outcome STREQUAL "pass" AND NOT result EQUAL 0)
        message(FATAL_ERROR "${name}: the check failed a sound tree:\n${err}")
    endif()
    if(outcome STREQUAL "fail" AND (result EQUAL 0 OR NOT err MATCHES "src/fonts/Loader.cpp"))
        message(FATAL_ERROR "${name}: the check did not name the bare reason:\n${err}")
    endif()
endfunction()

expect(marked pass "return Failure{kOverflow, Reason(QT_TRANSLATE_NOOP(\"glyphoria::Reason\", \"too big\"), {})};\n")
expect(system pass "return Failure{kDeviceIO, file.errorString(), path};\n")
expect(bare_failure fail "return Failure{kOverflow, QStringLiteral(\"too big\")};\n")
expect(bare_braces fail "return {kOverflow,\n        QStringLiteral(\"too %1\").arg(n), path};\n")
expect(bare_at_line fail "return InputFile::AtLine(path, line, QStringLiteral(\"no glyphs\"));\n")
expect(bare_fail fail "return lines.Fail(QStringLiteral(\"the file ends\"));\n")
