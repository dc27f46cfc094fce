// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include "fontio/GlyphSet.h"

namespace glyphoria {

// What the export formats need that a font folder does not say.
namespace GlyphPlacement {
// Rows from the cell's top down to the baseline: below the lowest ink of
// the capital Latin letters and digits the font has (those sit on the
// baseline), else the cell's bottom.
int Baseline(const GlyphSet& set);
}  // namespace GlyphPlacement

}  // namespace glyphoria
