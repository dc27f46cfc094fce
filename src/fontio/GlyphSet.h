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
// keep their colours. A font of few colours costs one byte a pixel, so that
// one of Unifont's size stays small on its way to the strip.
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
        const size_t at = PixelIndex(glyph, x, y);
        return indexed_ ? colours_[indexes_[at]] : wide_[at];
    }
    // Whether a pixel is ink, not background: Pixel() != 0 without its colour.
    bool IsInk(qsizetype glyph, int x, int y) const {
        const size_t at = PixelIndex(glyph, x, y);
        return indexed_ ? indexes_[at] != 0 : wide_[at] != 0;
    }
    void SetPixel(qsizetype glyph, int x, int y, Rgb pixel) {
        const size_t at = PixelIndex(glyph, x, y);
        if (!indexed_) {
            wide_[at] = pixel;
        } else if (pixel == colours_[lastIndex_]) {
            indexes_[at] = lastIndex_;
        } else {
            SetNewColour(at, pixel);
        }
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
    // The width of the outline drawn into the glyphs (BakedLettering), which
    // a BMFont states as its outline thickness; 0 for none.
    int Outline = 0;
    // How the font's folder compares characters.
    Comparison CompareMode = kBinaryCompare;
    // Names, licence and metrics, as the source gives them (a font folder's
    // shape.txt).
    FontShape Shape;

    // The pixels by colour: while the set holds at most kMaxIndexed colours
    // (0, the background, among them), each pixel is an index into
    // Colours(), one byte a pixel; Indexed() is false once it holds more.
    static constexpr qsizetype kMaxIndexed = 256;
    bool Indexed() const { return indexed_; }
    // The colours the pixels were given, 0 first, each once, in the order
    // first given; only while Indexed().
    const std::vector<Rgb>& Colours() const { return colours_; }
    // The index of every pixel of a cell, row by row; only while Indexed().
    const quint8* IndexesOf(qsizetype glyph) const {
        return indexes_.data() + PixelIndex(glyph, 0, 0);
    }

private:
    size_t PixelIndex(qsizetype glyph, int x, int y) const {
        return size_t((glyph * height_ + y) * qsizetype(width_) + x);
    }
    // SetPixel for a colour other than the last one given.
    void SetNewColour(size_t at, Rgb pixel);

    int width_ = 0;
    int height_ = 0;
    std::vector<char32_t> characters_;
    bool indexed_ = true;
    std::vector<quint8> indexes_;  // while Indexed()
    std::vector<Rgb> colours_{0};  // by index
    QHash<Rgb, quint8> indexOf_;   // colours_ the other way round
    quint8 lastIndex_ = 0;         // of the colour last given
    std::vector<Rgb> wide_;        // every pixel's colour, once not Indexed()
    QHash<char32_t, qsizetype> seen_;
};

}  // namespace glyphoria
