# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
#
#   cmake -DSOURCE_DIR=<src> -P MarkedReasons.cmake
#
# Fails, naming the file, for every failure of the core (base, files,
# picturefiles, fonts, render, fontio) whose reason is a bare literal:
#   Failure{kCode, QStringLiteral("...")}   return {kCode, QStringLiteral("...")}
#   InputFile::Whole/AtLine/AtOffset(..., QStringLiteral("..."))   lines.Fail(QStringLiteral("..."))
# Such a reason stays English in the Russian window; it is written as
#   Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "..."), {arguments})
# instead. Reasons from elsewhere (the system's, a library's) are not literals
# and pass.

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "give -DSOURCE_DIR=<the src folder>")
endif()
set(faults "")
foreach(folder base files picturefiles fonts render fontio)
    file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
        file(READ "${source}" text)
        string(REGEX MATCHALL
            "(Failure[ \t\n]*\\{|return[ \t\n]*\\{)[ \t\n]*k[A-Za-z]+,[ \t\n]*QStringLiteral\\([ \t\n]*\"|(Whole|AtLine|AtOffset|Fail|FailAt)\\([^;()]*QStringLiteral\\([ \t\n]*\"[a-z]"
            found "${text}")
        if(found)
            file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
            list(LENGTH found count)
            list(APPEND faults "src/${shown}: ${count} reason(s) written as a bare QStringLiteral")
        endif()
    endforeach()
endforeach()
if(faults)
    list(JOIN faults "\n" listed)
    message(FATAL_ERROR "${listed}\nmark each with Reason(QT_TRANSLATE_NOOP(\"glyphoria::Reason\", ...), {...})")
endif()
