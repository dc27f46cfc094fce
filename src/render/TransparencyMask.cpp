// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/TransparencyMask.h"

#include <algorithm>

namespace glyphoria {

// Converts the picture to ARGB32, then sets each pixel's alpha from the mask pixel at the same
// place.
PixelImage TransparencyMask::Apply(const PixelImage& picture, const PixelImage& mask) {
    PixelImage result = picture.ConvertedTo(PixelImage::Format::Argb32);
    // Only the overlap is visited; pixels beyond a smaller mask keep their converted alpha.
    const int width = std::min(result.Width(), mask.Width());
    const int height = std::min(result.Height(), mask.Height());
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Rgb*>(result.Row(y));
        const auto* clear = reinterpret_cast<const Rgb*>(mask.ConstRow(y));
        for (int x = 0; x < width; ++x) {
            // The mask's top byte is ignored: under 0xFF000000, 0xFF102030 becomes 0x00102030; any
            // non-black mask colour forces alpha to 0xFF.
            row[x] =
                (clear[x] & 0x00FFFFFFu) == 0 ? (row[x] & 0x00FFFFFFu) : (row[x] | 0xFF000000u);
        }
    }
    return result;
}

}  // namespace glyphoria
