// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/GlyphLookup.h"

namespace glyphoria {

GlyphLookup::GlyphLookup(QStringView charset, bool ignoreCase) : ignoreCase_(ignoreCase) {
    small_.fill(-1);
    if (charset.size() > kLargeSet) basic_.assign(0x10000, -1);
    ForEachCodePoint(charset, [&](char32_t c) {
        const char32_t key = Key(c);
        if (key < small_.size()) {
            if (small_[key] < 0) small_[key] = size_;
        } else if (key < basic_.size()) {
            if (basic_[key] < 0) basic_[key] = size_;
        } else if (!other_.contains(key)) {
            other_.insert(key, size_);
        }
        ++size_;
    });
    // Folding once per small character here spares it for every character
    // of the text.
    for (char32_t c = 0; c < kSmall; ++c) direct_[c] = FindKey(Key(c));
}

GlyphLookup::GlyphLookup(const FontRecord& font)
    : GlyphLookup(font.Charset, font.CompareMode == kTextCompare) {}

qint32 GlyphLookup::FindKey(char32_t key) const {
    if (key < kSmall) return small_[key];
    if (key < basic_.size()) return basic_[key];
    return other_.value(key, -1);
}

}  // namespace glyphoria
