// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <array>
#include <utility>
#include <vector>

#include <QHash>
#include <QStringView>

#include "fonts/FontRecord.h"

// A loop over a text and the body it calls once a character, inlined into
// their caller: a call would cost more than most of what the body does, and
// the caller's state would live in memory instead of registers.
#if defined(__GNUC__)
#define GLYPHORIA_INLINED __attribute__((always_inline))
#else
#define GLYPHORIA_INLINED
#endif

namespace glyphoria {

// Finds a character's cell in a font's character set, the way the renderer
// does: the first occurrence counts, and with text comparison letters match
// by their case-folded form, so "a" finds "A" and "ж" finds "Ж". A font's
// aliases (FontShape::Aliases) find the cell of their glyph's character.
class GlyphLookup {
public:
    GlyphLookup(QStringView charset, bool ignoreCase);
    explicit GlyphLookup(const FontRecord& font);

    // The 0-based cell of the character, or -1 when the set lacks it.
    qint32 Find(char32_t c) const { return c < kSmall ? direct_[c] : FindKey(Key(c)); }
    // How many cells the set names (each character once per occurrence).
    qint32 Size() const { return size_; }
    // The character a cell is drawn for: its place in the set.
    char32_t CharacterOf(qint32 glyph) const { return characters_[static_cast<size_t>(glyph)]; }
    // The cell drawn for a character the font lacks, or -1: the font's
    // default character where it names one it has.
    qint32 DefaultGlyph() const { return defaultGlyph_; }

    // Calls visit(c, Find(c), at) for each character of the text as it is
    // looked up, `at` its place in the text (a composed one's, its letter's): a letter followed by
    // combining marks is looked up in its composed form (Unicode normal form C) where the font has
    // all of that form, or lacks fewer of it than of the letter and marks apart, so "И" + U+0306
    // finds "Й".
    template <typename Visit>
    GLYPHORIA_INLINED void ForEachCharacter(QStringView text, Visit visit) const {
        const qsizetype size = text.size();
        qsizetype i = 0;
        while (i < size) {
            qsizetype next = i;
            const char32_t c = CodePointAt(text, next);
            if (next < size && text[next].unicode() >= kFirstComposing &&
                ComposesWith(text, next)) {
                qsizetype end = next;
                while (end < size && ComposesWith(text, end)) CodePointAt(text, end);
                for (const auto& [composed, glyph] : Composed(text.sliced(i, end - i))) {
                    visit(composed, glyph, i);
                }
                i = end;
                continue;
            }
            visit(c, Find(c), i);
            i = next;
        }
    }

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
    // Below this no character composes with the one before it.
    static constexpr char16_t kFirstComposing = 0x300;

    // The code point at text[i], i moved past it.
    static char32_t CodePointAt(QStringView text, qsizetype& i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        ++i;
        return c;
    }
    // Whether the code point at text[i] may compose with what precedes it:
    // a combining mark, or a Hangul vowel or final consonant.
    static bool ComposesWith(QStringView text, qsizetype i);
    // A letter and its marks as they are looked up, each with its cell.
    std::vector<std::pair<char32_t, qint32>> Composed(QStringView cluster) const;
    void AddAliases(const FontShape& shape);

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
    std::vector<char32_t> characters_;  // by cell
    qint32 defaultGlyph_ = -1;
};

}  // namespace glyphoria
