// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "render/StripPicture.h"

#include <algorithm>
#include <cstring>

#include "base/CharacterCount.h"
#include "picturefiles/PictureReader.h"
#include "render/Surface.h"

namespace glyphoria {

Result<QImage> StripPicture::Load(const FontRecord& font) {
    Result<QImage> strip = PictureReader::Load(font.BitmapPath);
    if (!strip || font.StripColumns <= 0) return strip;
    return OneRow(strip.Value(), font);
}

QImage StripPicture::OneRow(const QImage& strip, const FontRecord& font) {
    const qint64 cells = CharacterCount(font.Charset);
    const qint64 perRow = font.StripColumns;
    const qint64 bandHeight = qint64(font.GlyphHeight) + 1;
    if (perRow <= 0 || cells <= perRow || font.GlyphWidth < 0 || font.GlyphHeight < 0) {
        return strip;
    }
    const qint64 bands = std::min((cells + perRow - 1) / perRow, strip.height() / bandHeight);
    if (bands <= 1) return strip;
    const qint64 bandWidth = perRow * (qint64(font.GlyphWidth) + 1);
    const qint64 copied = std::min<qint64>(strip.width(), bandWidth);
    const qint64 width = (bands - 1) * bandWidth + copied;
    const QImage source = strip.convertToFormat(QImage::Format_RGB32);
    QImage row(int(width), int(bandHeight), QImage::Format_RGB32);
    if (row.isNull()) return strip;
    row.fill(IsRealColour(font.KeyColor) ? ToRgb(font.KeyColor) : 0xFF000000u);
    for (qint64 band = 0; band < bands; ++band) {
        for (qint64 y = 0; y < bandHeight; ++y) {
            std::memcpy(row.scanLine(int(y)) + band * bandWidth * 4,
                        source.constScanLine(int(band * bandHeight + y)), size_t(copied * 4));
        }
    }
    return row;
}

}  // namespace glyphoria
