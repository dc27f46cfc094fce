// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QString>
#include <QTextDocument>

namespace glyphoria::ui {

// Tool tips take text that looks like markup as rich text; a font or file
// name such as "<u>Under" is to show as it is written. Plain text that could
// be taken for markup is escaped, keeping its line breaks; other text is
// returned unchanged.
inline QString PlainToolTip(const QString& text) {
    if (!Qt::mightBeRichText(text)) return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

}  // namespace glyphoria::ui
