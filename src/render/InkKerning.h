// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <algorithm>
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
// narrower ink's width.
//
// Each pair is measured once and its pull kept, a pull of nothing too: a
// pair met again is a look-up. The pulls hold for one font, strip and
// character gap, where the layout sets a pair the same way wherever it
// meets it; StripCache keeps them from one picture to the next.
class InkKerning {
public:
    static constexpr int kDistance = 1;

    // The inked columns of each row of a glyph cell (Width 0 for a row
    // without ink): GlyphStrip::InkRowsOf.
    using RowsMeasure = std::function<std::vector<InkSpan>(qint32 glyph)>;

    // For a font of `glyphs` cells.
    InkKerning(RowsMeasure rowsOf, qint32 glyphs);

    // The pull of glyph `right`, whose cell lies `apart` columns right of the
    // cell of `left` and `drop` rows below it, each with its inked columns;
    // both glyphs are cells of the font.
    qint64 Pull(qint32 left, InkSpan leftInk, qint32 right, InkSpan rightInk, qint64 apart,
                qint64 drop) {
        // The glyphs a text uses first have a place in the table: a pair of
        // them met again costs three reads.
        const qint32 l = place_[size_t(left)], r = place_[size_t(right)];
        if ((l | r) >= 0) {
            const qint32 known = table_[size_t(l) * size_t(side_) + size_t(r)];
            if (known != kUnknown) [[likely]]
                return known;
        }
        // Where the inks start apart, and the narrower ink.
        return Measure(left, right, apart + rightInk.Left - leftInk.Left,
                       std::min(leftInk.Width, rightInk.Width), apart, drop);
    }

    // How many pairs were measured so far: for tests and benchmarks.
    qsizetype Measured() const { return measured_; }

private:
    // Out of the layout's way: each pair is measured once.
    qint64 Measure(qint32 left, qint32 right, qint64 starts, qint32 narrower, qint64 apart,
                   qint64 drop);
    const std::vector<InkSpan>& RowsOf(qint32 glyph);
    // The glyph's place in the table, given while places are left; -1.
    qint32 PlaceOf(qint32 glyph);

    // The pairs of the first this many glyphs measured are kept in a table
    // by their places, the others by a hash of the pair: a table of the
    // glyphs a text uses, however far into a large font they lie (faster
    // than one of the font's first cells, and a hash beyond them).
    static constexpr qint32 kTableUpTo = 256;
    static constexpr qint32 kUnknown = -1;

    RowsMeasure rowsOf_;
    qint32 side_ = 0;    // the places in the table
    qint32 placed_ = 0;  // of which taken
    // Node-based: the rows of one glyph stay where they are while another's
    // are added.
    std::unordered_map<qint32, std::vector<InkSpan>> rows_;
    std::vector<qint32> table_;  // by left's place * side_ + right's
    std::vector<qint16> place_;  // by glyph; -1 for none
    QHash<quint64, qint64> pulls_;
    qsizetype measured_ = 0;
};

}  // namespace glyphoria
