// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QString>
#include <QStringView>

namespace glyphoria {

// The start of a text for a message: a line of a megabyte must not make a
// megabyte message box.
inline QString Excerpt(QStringView text, qsizetype limit = 40) {
    if (text.size() <= limit) return text.toString();
    return text.first(limit).toString() + QChar(0x2026);
}

}  // namespace glyphoria
