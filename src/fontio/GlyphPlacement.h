// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <vector>

#include <QRect>

#include "fontio/GlyphSet.h"

namespace glyphoria {

// What the export formats need: where each glyph's ink lies against the pen
// and the baseline, and how far it advances, from the set's metrics or, for
// a font without them, from its cells.
namespace GlyphPlacement {
// Rows from the cell's top down to the baseline: where the font's metrics
// put it (the common glyph's offset), else below the ink of most of the
// capital Latin letters and digits the font has (those stand on the
// baseline; J and Q may reach below it), else the cell's bottom.
int Baseline(const GlyphSet& set);

struct Placed {
    char32_t Character = 0;
    qsizetype Cell = -1;  // its cell in the set; -1 for the space, which has none
    QRect Ink;            // the inked pixels' box within the cell; empty when none
    int Advance = 0;
    int Left = 0;  // columns from the pen to the ink's left edge
    int Top = 0;   // rows from the baseline up to the ink's top row
};

struct PlacedFont {
    int Ascent = 0;
    int Descent = 0;
    std::vector<Placed> Glyphs;  // the space first, then the cells in order
};

// A font without metrics advances by its cell width, each cell on the
// baseline Baseline() finds.
PlacedFont Place(const GlyphSet& set);
}  // namespace GlyphPlacement

}  // namespace glyphoria
