// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include "base/PixelImage.h"

#include "base/Result.h"
#include "fonts/FontRecord.h"
#include "fonts/FontShape.h"

namespace glyphoria {

// Kerning by the ink (InkKerning) worked out once for every pair of a font's
// glyphs and kept in the font's shape as its own kerning pairs, so that
// proportional spacing sets them without measuring a glyph. The pairs are
// those the layout finds at `gap` pixels between characters (the start
// character gap), so a text set with them at that gap is the picture kerning
// by the ink makes; at other gaps they add to the gap as a font's own
// kerning does. A font without metrics gets the metrics its ink spacing
// already has (each glyph advancing by its inked columns, a space and a
// glyph without ink by half a cell), so that nothing else moves.
class FontKerning {
public:
    // Every pair of this many glyphs is looked at: beyond it, millions of
    // pairs would take minutes.
    static constexpr qint32 kMaxGlyphs = 2048;

    struct Kerned {
        FontShape Shape;
        qsizetype Found = 0;  // pairs the ink brought closer
        qsizetype Kept = 0;   // pairs the font named already, kept as they were
    };

    // `strip` is the font's strip as read.
    static Result<Kerned> Of(const FontRecord& font, const PixelImage& strip, qint32 gap);

    // The metrics of ink spacing for a font without metrics of its own.
    static FontShape InkMetrics(const FontRecord& font, const PixelImage& strip);
};

}  // namespace glyphoria
