// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/GlyphPlacement.h"

#include <algorithm>

namespace glyphoria {

// Finds the lowest inked row among the cells of A to Z and 0 to 9 and gives the row below it: if
// that is row 12, the result is 13. Without such ink it is the cell height.
int GlyphPlacement::Baseline(const GlyphSet& set) {
    int lowest = -1;
    for (qsizetype g = 0; g < set.Size(); ++g) {
        const char32_t c = set.Character(g);
        if (!((c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9'))) continue;
        // Rows at or above the lowest found so far cannot change the result.
        for (int y = set.Height() - 1; y > lowest; --y) {
            bool ink = false;
            for (int x = 0; x < set.Width() && !ink; ++x) ink = set.Pixel(g, x, y) != 0;
            if (ink) {
                lowest = y;
                break;
            }
        }
    }
    return lowest < 0 ? set.Height() : lowest + 1;
}

}  // namespace glyphoria
