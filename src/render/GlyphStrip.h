#pragma once

#include <QImage>

#include "FontRecord.h"
#include "RenderSettings.h"

// A font's glyph strip with every pixel already in the colour it is painted
// in: key-colour pixels in the back colour, FNT pixels tinted, PIC pixels as
// they are. Cells read rows 1 to GlyphHeight; row 0 and the separator column
// after each cell belong to no glyph.
class GlyphStrip {
public:
    GlyphStrip(const QImage& strip, const FontRecord& font, const RenderSettings& settings);

    // Paints columns [firstColumn, firstColumn + count) of row `row` (0-based)
    // of cell `glyph` (0-based) into `target`.
    void PaintRow(qint32 glyph, int row, qint64 firstColumn, qint64 count, QRgb* target) const;

    // What a cell shows where its strip point lies outside the strip.
    QRgb Outside() const { return outside_; }

private:
    QImage painted_;  // strip rows 1.. as painted; row 0 of this image is strip row 1
    const QRgb* paintedBits_ = nullptr;
    qint64 paintedStride_ = 0;  // pixels from one row of painted_ to the next
    qint64 paintedWidth_ = 0;
    qint64 paintedHeight_ = 0;
    QRgb outside_ = 0;
    qint64 cellStride_ = 1;
};
