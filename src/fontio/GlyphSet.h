// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <vector>

#include <QHash>
#include <QString>

#include "fonts/FontRecord.h"
#include "fonts/FontShape.h"

#include "base/Rgb.h"

namespace glyphoria {

// A font on its way between file formats: cells of one size, each with the one
// character it draws. A pixel is 0 (background, fully transparent) or an opaque
// colour. A one-colour font's ink is white or grey; a coloured font's pixels
// keep their colours.
class GlyphSet {
public:
    // Fonts larger than this many cell pixels are refused, before they are
    // made: no glyph strip could hold them.
    static constexpr qint64 kMaxPixels = qint64(64) << 20;

    GlyphSet() = default;
    GlyphSet(int width, int height) : width_(width), height_(height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    qsizetype Size() const { return static_cast<qsizetype>(characters_.size()); }
    char32_t Character(qsizetype glyph) const { return characters_[size_t(glyph)]; }
    bool Contains(char32_t c) const { return seen_.contains(c); }
    // The cell of a character, or -1.
    qsizetype IndexOf(char32_t c) const { return seen_.value(c, -1); }

    // Whether a font's character set can hold the character: not a control
    // character, CR, LF or the space (the renderer handles those itself), nor
    // a surrogate or a value beyond Unicode.
    static bool Drawable(char32_t c);

    // Whether one more cell stays within kMaxPixels.
    bool HasRoomForOneMore() const;

    // Adds a blank cell for the character and gives its index, or -1 when the
    // character is not drawable or already has a cell (the first one counts).
    qsizetype Add(char32_t c);
    // Takes the last cell out again, its character free for a later cell.
    void RemoveLast();

    Rgb Pixel(qsizetype glyph, int x, int y) const {
        return pixels_[size_t((glyph * height_ + y) * qsizetype(width_) + x)];
    }
    void SetPixel(qsizetype glyph, int x, int y, Rgb pixel) {
        pixels_[size_t((glyph * height_ + y) * qsizetype(width_) + x)] = pixel;
    }
    bool IsBlank(qsizetype glyph) const;

    // The name a font's folder gets unless told otherwise: its family (else
    // `fallback`), weight and slant where they are not the plain ones, and
    // its size, unless the fallback already ends with it.
    static QString DefaultName(const FontShape& shape, const QString& fallback, int size);

    // The characters in cell order, as one text.
    QString Text() const;

    bool Coloured = false;   // true: the pixels keep their colours
    QString Name;            // the name the font's folder gets unless told otherwise
    qsizetype Narrower = 0;  // glyphs whose advance was narrower than the cell
    // How the font's folder compares characters.
    Comparison CompareMode = kBinaryCompare;
    // Names, licence and metrics, as the source gives them (a font folder's
    // shape.txt).
    FontShape Shape;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<char32_t> characters_;
    std::vector<Rgb> pixels_;
    QHash<char32_t, qsizetype> seen_;
};

}  // namespace glyphoria
