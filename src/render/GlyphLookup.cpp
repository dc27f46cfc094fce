#include "GlyphLookup.h"

GlyphLookup::GlyphLookup(QStringView charset, bool ignoreCase) : ignoreCase_(ignoreCase) {
    small_.fill(-1);
    ForEachCodePoint(charset, [&](char32_t c) {
        const char32_t key = Key(c);
        if (key < small_.size()) {
            if (small_[key] < 0) small_[key] = size_;
        } else if (!other_.contains(key)) {
            other_.insert(key, size_);
        }
        ++size_;
    });
}

GlyphLookup::GlyphLookup(const FontRecord& font)
    : GlyphLookup(font.Charset, font.CompareMode == kTextCompare) {}

qint32 GlyphLookup::Find(char32_t c) const {
    const char32_t key = Key(c);
    if (key < small_.size()) return small_[key];
    return other_.value(key, -1);
}
