// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/TransparencyMask.h"

#include <algorithm>

namespace glyphoria {

// Works on an ARGB32 copy, leaving the caller's picture untouched; pixels outside the area both
// images share keep their converted alpha.
QImage TransparencyMask::Apply(const QImage& picture, const QImage& mask) {
    QImage result = picture.convertToFormat(QImage::Format_ARGB32);
    const int width = std::min(result.width(), mask.width());
    const int height = std::min(result.height(), mask.height());
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        const auto* clear = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            // The mask's top byte is ignored: RGB32 black is normally 0xFF000000, which would not
            // equal zero whole.
            row[x] =
                (clear[x] & 0x00FFFFFFu) == 0 ? (row[x] & 0x00FFFFFFu) : (row[x] | 0xFF000000u);
        }
    }
    return result;
}

}  // namespace glyphoria
