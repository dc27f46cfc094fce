// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <array>
#include <vector>

#include <QHash>
#include <QStringView>

#include "fonts/FontRecord.h"

namespace glyphoria {

// Finds a character's cell in a font's character set, the way the renderer
// does: the first occurrence counts, and with text comparison letters match
// by their case-folded form, so "a" finds "A" and "ж" finds "Ж".
class GlyphLookup {
public:
    GlyphLookup(QStringView charset, bool ignoreCase);
    explicit GlyphLookup(const FontRecord& font);

    // The 0-based cell of the character, or -1 when the set lacks it.
    qint32 Find(char32_t c) const { return c < kSmall ? direct_[c] : FindKey(Key(c)); }
    // How many cells the set names (each character once per occurrence).
    qint32 Size() const { return size_; }

    // Characters are whole code points: one outside the basic plane counts
    // once, in the text and in the character set alike.
    template <typename Visit>
    static void ForEachCodePoint(QStringView text, Visit visit) {
        const qsizetype size = text.size();
        for (qsizetype i = 0; i < size; ++i) {
            char32_t c = text[i].unicode();
            if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
                ++i;
            }
            visit(c);
        }
    }

private:
    static constexpr char32_t kSmall = 0x500;  // Latin and Cyrillic, the common case
    // Sets of more characters than this find the basic plane in a table: a
    // font of tens of thousands of characters costs no hashing at every text.
    static constexpr qsizetype kLargeSet = 2048;

    char32_t Key(char32_t c) const { return ignoreCase_ ? QChar::toCaseFolded(c) : c; }
    qint32 FindKey(char32_t key) const;

    bool ignoreCase_;
    qint32 size_ = 0;
    std::array<qint32, kSmall> small_{};   // by key
    std::array<qint32, kSmall> direct_{};  // by the character itself, already folded
    std::vector<qint32> basic_;            // large sets: by key, for the basic plane
    QHash<char32_t, qint32> other_;
};

}  // namespace glyphoria
