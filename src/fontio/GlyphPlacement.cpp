// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/GlyphPlacement.h"

#include <algorithm>

#include <QHash>

namespace glyphoria {

int GlyphPlacement::Baseline(const GlyphSet& set) {
    if (set.Shape.HasMetrics) return set.Shape.Common.OffsetY;
    // The row below the ink of most letters that stand on the baseline: one
    // letter that reaches lower (a Q, a J with a tail) does not move it.
    QHash<int, int> votes;
    for (qsizetype g = 0; g < set.Size(); ++g) {
        const char32_t c = set.Character(g);
        const bool stands =
            (c >= U'A' && c <= U'Z' && c != U'J' && c != U'Q') || (c >= U'0' && c <= U'9');
        if (!stands) continue;
        for (int y = set.Height() - 1; y >= 0; --y) {
            bool ink = false;
            for (int x = 0; x < set.Width() && !ink; ++x) ink = set.Pixel(g, x, y) != 0;
            if (ink) {
                ++votes[y + 1];
                break;
            }
        }
    }
    int baseline = set.Height();
    int most = 0;
    for (auto vote = votes.cbegin(); vote != votes.cend(); ++vote) {
        if (vote.value() > most || (vote.value() == most && vote.key() > baseline)) {
            baseline = vote.key();
            most = vote.value();
        }
    }
    return baseline;
}

namespace {

// The box of the cell's pixels that are not background: each row read from
// its ends inwards, only as far as its first ink.
QRect InkBox(const GlyphSet& set, qsizetype glyph) {
    const int width = set.Width();
    int left = width, right = -1, top = set.Height(), bottom = -1;
    for (int y = 0; y < set.Height(); ++y) {
        int first = 0;
        while (first < width && !set.IsInk(glyph, first, y)) ++first;
        if (first == width) continue;
        int last = width - 1;
        while (!set.IsInk(glyph, last, y)) --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

GlyphPlacement::PlacedFont GlyphPlacement::Place(const GlyphSet& set) {
    FontShape shape = set.Shape;
    if (!shape.HasMetrics) {
        const int baseline = Baseline(set);
        shape = FontShape::CellMetrics(set.Width(), baseline);
        shape.Descent = set.Height() - baseline;
    }
    PlacedFont font{shape.Ascent, shape.Descent, {}};
    font.Glyphs.reserve(size_t(set.Size()) + 1);
    font.Glyphs.push_back({U' ', -1, QRect(), shape.MetricsOf(U' ').Advance, 0, 0});
    for (qsizetype g = 0; g < set.Size(); ++g) {
        const char32_t c = set.Character(g);
        const GlyphMetrics& metrics = shape.MetricsOf(c);
        const QRect ink = InkBox(set, g);
        font.Glyphs.push_back({c, g, ink, metrics.Advance, metrics.OffsetX + ink.left(),
                               metrics.OffsetY - ink.top()});
    }
    return font;
}

}  // namespace glyphoria
