// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/GlyphSet.h"

#include <QChar>

namespace glyphoria {

// Keeps a font's characters, their pixels and the set of characters seen in step. Add appends to
// all three and RemoveLast takes from all three, so a glyph's index gives both its character and
// its block of pixels. Add does not check the size limit itself; HasRoomForOneMore is to be asked
// first.
bool GlyphSet::Drawable(char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    if (c == U' ') return false;
    return QChar::category(c) != QChar::Other_Control;
}

bool GlyphSet::HasRoomForOneMore() const {
    // The 64-bit count comes first so that the product is not worked out in int.
    return (qint64(Size()) + 1) * width_ * height_ <= kMaxPixels;
}

qsizetype GlyphSet::Add(char32_t c) {
    if (!Drawable(c) || seen_.contains(c)) return -1;
    seen_.insert(c);
    characters_.push_back(c);
    pixels_.resize(pixels_.size() + size_t(width_) * size_t(height_), 0);
    return Size() - 1;
}

void GlyphSet::RemoveLast() {
    if (characters_.empty()) return;
    seen_.remove(characters_.back());
    characters_.pop_back();
    pixels_.resize(pixels_.size() - size_t(width_) * size_t(height_));
}

bool GlyphSet::IsBlank(qsizetype glyph) const {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (Pixel(glyph, x, y) != 0) return false;
        }
    }
    return true;
}

QString GlyphSet::Text() const {
    QString text;
    text.reserve(Size());
    for (char32_t c : characters_) text += QChar::fromUcs4(c);
    return text;
}

}  // namespace glyphoria
