// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QList>
#include <QString>

namespace glyphoria {

// The characters of a text, as the lists of missing characters hold them.
inline QList<char32_t> Points(const QString& text) {
    QList<char32_t> points;
    for (char32_t c : text.toUcs4()) points.append(c);
    return points;
}

}  // namespace glyphoria
