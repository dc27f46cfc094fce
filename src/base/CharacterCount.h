// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <QStringView>

namespace glyphoria {

// The number of characters (code points) in a text, as people count them: a
// character outside the basic plane takes two UTF-16 units but counts once;
// a lone surrogate counts as one.
inline qsizetype CharacterCount(QStringView text) {
    qsizetype count = text.size();
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
            --count;
            ++i;
        }
    }
    return count;
}

}  // namespace glyphoria
