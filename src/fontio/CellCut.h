// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <QList>
#include <QSize>

#include "base/Result.h"
#include "fontio/GlyphSet.h"

namespace glyphoria {

// A font with metrics cut to a cell of its own choosing: an imported font's
// cell is the union of all its glyphs' boxes, so that one glyph reaching far
// past its advance widens the cell of every glyph, and the fixed cells lie
// that much further apart. Cut to a smaller cell, the few glyphs that reach
// outside it lose those pixels and are named.
namespace CellCut {
struct Cut {
    GlyphSet Set;
    QList<char32_t> Clipped;  // the glyphs that lost ink, in cell order
};

// The font's own box: as wide as its most frequent advance, from the pen,
// and ascent + descent high; for a monospace font the pitch it is set at.
QSize FontBox(const GlyphSet& set);

// The set with every glyph in a cell of `cell`, its left edge at the pen and
// its top row the ascent above the baseline; advances are kept. Fails for a
// set without metrics or a side outside 1 to 4096.
Result<Cut> Into(const GlyphSet& set, QSize cell);
}  // namespace CellCut

}  // namespace glyphoria
