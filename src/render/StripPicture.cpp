// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "render/StripPicture.h"

#include <algorithm>
#include <cstring>

#include "base/CharacterCount.h"
#include "picturefiles/PictureReader.h"
#include "render/Surface.h"

namespace glyphoria {

// Turns a glyph strip stored as several rows of cells into one long row, by copying each row of
// cells to the right of the one before. Load does so only for fonts with StripColumns set.
Result<PixelImage> StripPicture::Load(const FontRecord& font) {
    Result<PixelImage> strip = PictureReader::Load(font.BitmapPath);
    if (!strip || font.StripColumns <= 0) return strip;
    return OneRow(strip.Value(), font);
}

PixelImage StripPicture::OneRow(const PixelImage& strip, const FontRecord& font) {
    const qint64 cells = CharacterCount(font.Charset);
    const qint64 perRow = font.StripColumns;
    const qint64 bandHeight = qint64(font.GlyphHeight) + 1;
    // Past this test neither division below can be by zero.
    if (perRow <= 0 || cells <= perRow || font.GlyphWidth < 0 || font.GlyphHeight < 0) {
        return strip;
    }
    // Only whole rows of cells count, so the copy stays inside the strip. With 10 cells, 4 to a
    // row, up to 3 are used.
    const qint64 bands = std::min((cells + perRow - 1) / perRow, strip.Height() / bandHeight);
    if (bands <= 1) return strip;
    const qint64 bandWidth = perRow * (qint64(font.GlyphWidth) + 1);
    const qint64 copied = std::min<qint64>(strip.Width(), bandWidth);
    // The last row of cells adds only the columns it has, with no key colour after them.
    const qint64 width = (bands - 1) * bandWidth + copied;
    const PixelImage source = strip.ConvertedTo(PixelImage::Format::Rgb32);
    PixelImage row(int(width), int(bandHeight), PixelImage::Format::Rgb32);
    if (row.IsNull()) return strip;
    row.Fill(IsRealColour(font.KeyColor) ? ToRgb(font.KeyColor) : 0xFF000000u);
    for (qint64 band = 0; band < bands; ++band) {
        for (qint64 y = 0; y < bandHeight; ++y) {
            std::memcpy(row.Row(int(y)) + band * bandWidth * 4,
                        source.ConstRow(int(band * bandHeight + y)), size_t(copied * 4));
        }
    }
    return row;
}

}  // namespace glyphoria
