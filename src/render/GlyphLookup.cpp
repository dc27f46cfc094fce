// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/GlyphLookup.h"

namespace glyphoria {

// Numbers the characters in order and files each under its key in one of three places: small_
// below 0x500, basic_ for the rest of the basic plane in large sets, other_ for what remains. With
// basic_ left empty its size is 0, so the second test fails and the key goes to other_. An
// occupied entry is not overwritten, which makes the first occurrence count.
GlyphLookup::GlyphLookup(QStringView charset, bool ignoreCase) : ignoreCase_(ignoreCase) {
    small_.fill(-1);
    if (charset.size() > kLargeSet) basic_.assign(0x10000, -1);
    characters_.reserve(static_cast<size_t>(charset.size()));
    ForEachCodePoint(charset, [&](char32_t c) {
        characters_.push_back(c);
        const char32_t key = Key(c);
        if (key < small_.size()) {
            if (small_[key] < 0) small_[key] = size_;
        } else if (key < basic_.size()) {
            if (basic_[key] < 0) basic_[key] = size_;
        } else if (!other_.contains(key)) {
            other_.insert(key, size_);
        }
        // Counted for repeated characters too, so that numbers stay in step with the cells of the
        // strip.
        ++size_;
    });
    // Folding once per small character here spares it for every character
    // of the text.
    for (char32_t c = 0; c < kSmall; ++c) direct_[c] = FindKey(Key(c));
}

GlyphLookup::GlyphLookup(const FontRecord& font)
    : GlyphLookup(font.Charset, font.CompareMode == kTextCompare) {
    AddAliases(font.Shape);
    // Looked up after the aliases are in, so the default character may itself be an alias.
    if (font.Shape.DefaultCharacter) defaultGlyph_ = Find(*font.Shape.DefaultCharacter);
}

void GlyphLookup::AddAliases(const FontShape& shape) {
    if (shape.Aliases.isEmpty()) return;
    for (auto alias = shape.Aliases.cbegin(); alias != shape.Aliases.cend(); ++alias) {
        const char32_t key = Key(alias.key());
        const qint32 glyph = Find(alias.value());
        // The set's own cells come first; an alias only adds.
        if (glyph < 0 || FindKey(key) >= 0) continue;
        if (key < small_.size()) {
            small_[key] = glyph;
        } else if (key < basic_.size()) {
            basic_[key] = glyph;
        } else {
            other_.insert(key, glyph);
        }
    }
    // Find reads direct_ alone for characters below 0x500; without this second filling, aliases
    // there would not be found.
    for (char32_t c = 0; c < kSmall; ++c) direct_[c] = FindKey(Key(c));
}

bool GlyphLookup::ComposesWith(QStringView text, qsizetype i) {
    qsizetype at = i;
    const char32_t c = CodePointAt(text, at);
    return QChar::isMark(c) || (c >= 0x1161 && c <= 0x1175) || (c >= 0x11A8 && c <= 0x11C2);
}

// Looks the cluster up both ways and counts the misses. A tie goes to the text as typed, unless
// the composed form misses nothing: with one miss each, the letter and its mark stay apart.
std::vector<std::pair<char32_t, qint32>> GlyphLookup::Composed(QStringView cluster) const {
    const auto lookedUp = [this](const QString& text, int& missing) {
        std::vector<std::pair<char32_t, qint32>> found;
        ForEachCodePoint(text, [&](char32_t c) {
            found.emplace_back(c, Find(c));
            missing += found.back().second < 0;
        });
        return found;
    };
    int apart = 0, together = 0;
    auto asTyped = lookedUp(cluster.toString(), apart);
    auto composed = lookedUp(cluster.toString().normalized(QString::NormalizationForm_C), together);
    // Composed where the font has every character of that form, or more of
    // them than of the text as typed.
    return together == 0 || together < apart ? composed : asTyped;
}

qint32 GlyphLookup::FindKey(char32_t key) const {
    if (key < kSmall) return small_[key];
    if (key < basic_.size()) return basic_[key];
    return other_.value(key, -1);
}

}  // namespace glyphoria
