// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include <QHash>

#include "render/InkSpan.h"

namespace glyphoria {

// Kerning by the ink: how far a glyph may move left toward the glyph before
// it. It moves until, in some pair of rows at most kDistance apart (the same
// row, and diagonally the rows above and below), the inks would have fewer
// than kDistance empty pixels between them; the two glyphs' ink never
// overlaps, the right one's never starts left of the left one's, and the
// distance from one ink's start to the other's stays at least half the
// narrower ink's width. Pairs are worked out once each.
class InkKerning {
public:
    static constexpr int kDistance = 1;

    // The inked columns of each row of a glyph cell (Width 0 for a row
    // without ink): GlyphStrip::InkRowsOf.
    using RowsMeasure = std::function<std::vector<InkSpan>(qint32 glyph)>;

    // For a font of `glyphs` cells.
    InkKerning(RowsMeasure rowsOf, qint32 glyphs);

    // The pull of glyph `right`, whose cell lies `apart` columns right of the
    // cell of `left` and `drop` rows below it, each with its inked columns.
    qint64 Pull(qint32 left, InkSpan leftInk, qint32 right, InkSpan rightInk, qint64 apart,
                qint64 drop);

private:
    const std::vector<InkSpan>& RowsOf(qint32 glyph);

    // Fonts of at most this many cells keep the pulls in a table by pair.
    static constexpr qint32 kTableUpTo = 256;
    static constexpr qint32 kUnknown = -1;

    RowsMeasure rowsOf_;
    qint32 glyphs_;
    // Node-based: the rows of one glyph stay where they are while another's
    // are added.
    std::unordered_map<qint32, std::vector<InkSpan>> rows_;
    std::vector<qint32> table_;  // by left * glyphs + right
    QHash<quint64, qint64> pulls_;
};

}  // namespace glyphoria
