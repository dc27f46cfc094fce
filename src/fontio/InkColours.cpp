// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/InkColours.h"

#include <QSet>

namespace glyphoria {

namespace {

// Walks a set's ink twice: first to learn whether it is one colour or all grey, then, for a single
// ink not kept as coloured, to repaint it white.
template <typename Visit>
void ForEachInk(GlyphSet& set, Visit visit) {
    for (qsizetype g = 0; g < set.Size(); ++g) {
        for (int y = 0; y < set.Height(); ++y) {
            for (int x = 0; x < set.Width(); ++x) {
                const Rgb pixel = set.Pixel(g, x, y);
                if (pixel != 0) visit(g, x, y, pixel);
            }
        }
    }
}

}  // namespace

void InkColours::Decide(GlyphSet& set, Kind kind) {
    QSet<Rgb> colours;
    bool greys = true;
    ForEachInk(set, [&](qsizetype, int, int, Rgb pixel) {
        // Two entries are enough to tell one ink from several, so the set never grows with the
        // picture's colours.
        if (colours.size() < 2) colours.insert(pixel);
        greys = greys && RgbRed(pixel) == RgbGreen(pixel) && RgbGreen(pixel) == RgbBlue(pixel);
    });
    const bool single = colours.size() <= 1;
    set.Coloured = kind == Kind::kColoured || (kind == Kind::kAuto && !single && !greys);
    // Several greys keep their shades, which white would merge.
    if (set.Coloured || !single) return;
    ForEachInk(set, [&](qsizetype g, int x, int y, Rgb) { set.SetPixel(g, x, y, 0xFFFFFFFFu); });
}

}  // namespace glyphoria
