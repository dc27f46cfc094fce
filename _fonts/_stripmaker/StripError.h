// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QString>

namespace glyphoria {

// A fault in the source files of a font: where it is and what is wrong. The
// strip maker stops at the first one and prints it in the form compilers use,
// so build logs and editors can jump to the line.
struct StripError {
    QString File;
    int Line = 0;  // 1-based; 0 when the fault concerns the file as a whole
    QString Message;

    QString Text() const {
        if (Line > 0) {
            return QStringLiteral("%1:%2: error: %3").arg(File).arg(Line).arg(Message);
        }
        return QStringLiteral("%1: error: %2").arg(File, Message);
    }
};

}  // namespace glyphoria
