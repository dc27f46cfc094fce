// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include "base/PixelImage.h"

#include "base/Result.h"
#include "fonts/FontRecord.h"

namespace glyphoria {

// Where a font's cells lie in its glyph strip: one row of cells, or several
// (FontRecord::StripColumns, for fonts too wide for one picture). The
// renderer reads the strip as stored (CellOrigin); the font check and the
// export read it laid out in one row (Load, OneRow), cell n at column
// n x (width + 1) as in a strip of one row.
namespace StripPicture {
// A point of the strip picture.
struct Point {
    qint64 X, Y;
};

// Where the top-left pixel of cell `glyph` (0-based) lies in the strip as
// stored: cells are width + 1 pixels apart, and each row of cells is
// height + 1 pixels high, its first pixel row belonging to no glyph.
inline Point CellOrigin(const FontRecord& font, qint64 glyph) {
    const qint64 stride = qint64(font.GlyphWidth) + 1;
    if (font.StripColumns <= 0) return {stride * glyph, 1};
    const qint64 perRow = font.StripColumns;
    return {stride * (glyph % perRow), (qint64(font.GlyphHeight) + 1) * (glyph / perRow) + 1};
}

// Loads font.BitmapPath (PictureReader::Load) and lays it out in one row.
Result<PixelImage> Load(const FontRecord& font);

// The strip as one row: the same picture when it is one already. Row b of
// cells (rows height + 1 pixels apart, b from 0) is placed after row b - 1,
// from column b x StripColumns x (width + 1); rows missing from the picture
// are left out, so that the strip reads as too short; columns a row lacks
// are the key colour.
PixelImage OneRow(const PixelImage& strip, const FontRecord& font);
}  // namespace StripPicture

}  // namespace glyphoria
