// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <cstring>
#include <vector>

#include <QImage>
#include <QList>

#include "fonts/FontRecord.h"
#include "fonts/RenderSettings.h"
#include "render/InkSpan.h"

namespace glyphoria {

// A font's glyph strip with every pixel already in the colour it is painted
// in: key-colour pixels in the back colour, FNT pixels tinted, PIC pixels as
// they are. Cells read rows 1 to GlyphHeight; row 0 and the separator column
// after each cell belong to no glyph. It paints into pictures of four bytes a
// pixel (QImage::Format_RGB32, the surfaces) and of three
// (QImage::Format_BGR888, the bands written to BMP files).
class GlyphStrip {
public:
    // The colours of a mask strip: glyph pixels opaque, background clear.
    static constexpr QRgb kMaskOpaque = 0xFFFFFFFFu;
    static constexpr QRgb kMaskClear = 0xFF000000u;

    // The strip painted in the colours of the picture made with the settings.
    GlyphStrip(const QImage& strip, const FontRecord& font, const RenderSettings& settings);
    // The strip as the transparency mask sees it: kMaskClear where the
    // picture shows the back colour (key pixels, and what lies outside the
    // strip where that is the back colour), kMaskOpaque elsewhere.
    static GlyphStrip ForMask(const QImage& strip, const FontRecord& font);

    // The inked columns of every cell of the font, in strip order: the
    // columns where the picture shows something other than the back colour
    // (as the mask sees them), so what lies outside the strip counts as ink
    // for an FNT font and not for a PIC font.
    static std::vector<InkSpan> InkSpans(const QImage& strip, const FontRecord& font);

    // Whether a strip pixel is the font's key colour (its alpha aside): the
    // pixels painted in the back colour. A font without a key colour has none.
    static bool IsKey(QRgb pixel, const FontRecord& font) { return KeyTest(font)(pixel); }
    static bool HasKey(const FontRecord& font) { return IsRealColour(font.KeyColor); }
    // IsKey for one font, its key taken once: for loops over many pixels.
    class KeyTest {
    public:
        explicit KeyTest(const FontRecord& font)
            : hasKey_(HasKey(font)), key_(ToQRgb(font.KeyColor)) {}
        bool operator()(QRgb pixel) const { return hasKey_ && (pixel | 0xFF000000u) == key_; }

    private:
        bool hasKey_;
        QRgb key_;
    };
    // Whether a cell shows the back colour where its strip point lies outside
    // the strip; otherwise it shows the tint of "no colour".
    static bool OutsideIsBackground(const FontRecord& font);

    // The colours the font's cells can paint (the strip's cell columns as
    // painted, and the outside colour where a cell reaches beyond the strip),
    // each once, in no particular order; at most `atMost` of them, so that a
    // photograph of a strip costs no more than the question "more than
    // atMost?" needs.
    QList<QRgb> CellColours(qsizetype atMost) const;
    // The same with the verdict of `mask` (ForMask of the same strip and
    // font) on each pixel: the colours of pixels it clears with alpha 0.
    QList<QRgb> CellColoursWith(const GlyphStrip& mask, qsizetype atMost) const;

    // The bytes a pixel takes in a picture of that format: 3 for
    // Format_BGR888, 4 for Format_RGB32; 0 for formats it cannot paint.
    static int PixelBytes(QImage::Format format);

    // Paints rows [firstRow, firstRow + rows) and columns [firstColumn,
    // firstColumn + count) of cell `glyph` (all 0-based) into `target`, whose
    // rows lie bytesPerLine apart, pixelBytes (3 or 4) a pixel.
    // Inline, with plain loops: it runs for every cell drawn, and cell rows
    // are a few pixels wide, too few for a call to memmove to pay.
    void PaintCell(qint32 glyph, int firstRow, int rows, qint64 firstColumn, qint64 count,
                   uchar* target, qint64 bytesPerLine, int pixelBytes) const {
        const qint64 start = cellStride_ * glyph + firstColumn;  // strip column of the first pixel
        if (firstRow + rows > paintedHeight_ || start < 0 || start + count > paintedWidth_) {
            for (int row = firstRow; row < firstRow + rows; ++row, target += bytesPerLine) {
                PaintRowAtEdge(start, row, count, target, pixelBytes);
            }
            return;
        }
        const Plane& plane = pixelBytes == 3 ? packed_ : wide_;
        const uchar* source = plane.Bits + plane.BytesPerLine * firstRow + start * pixelBytes;
        const qint64 bytes = count * pixelBytes;
        for (int row = 0; row < rows; ++row, source += plane.BytesPerLine, target += bytesPerLine) {
            qint64 i = 0;
            for (; i + 8 <= bytes; i += 8) std::memcpy(target + i, source + i, 8);
            for (; i < bytes; ++i) target[i] = source[i];
        }
    }

    // What a cell shows where its strip point lies outside the strip.
    QRgb Outside() const { return outside_; }

private:
    GlyphStrip() = default;
    // InkSpans over a strip painted for the mask.
    std::vector<InkSpan> InkOfCells() const;
    // Keeps strip rows 1..GlyphHeight, each pixel turned into rule(pixel).
    template <typename PixelRule>
    void Paint(const QImage& strip, const FontRecord& font, PixelRule rule);

    // The painted strip in one pixel format.
    struct Plane {
        QImage Image;
        const uchar* Bits = nullptr;
        qint64 BytesPerLine = 0;
    };
    static Plane PlaneOf(QImage image);

    // PaintRow where the row reaches outside the strip.
    void PaintRowAtEdge(qint64 start, int row, qint64 count, uchar* target, int pixelBytes) const;

    // Strip rows 1.. as painted; row 0 of these images is strip row 1.
    Plane wide_;    // Format_RGB32
    Plane packed_;  // Format_BGR888
    qint64 paintedWidth_ = 0;
    qint64 paintedHeight_ = 0;
    QRgb outside_ = 0;
    qint64 cellStride_ = 1;
    qint64 glyphWidth_ = 0;
    qint64 glyphHeight_ = 0;
    qint64 cells_ = 0;  // cells the character set names
};

}  // namespace glyphoria
