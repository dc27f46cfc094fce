// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/CellCut.h"

namespace glyphoria {

namespace {

// Moves the glyphs of a font with metrics into cells of another size, keeping advances and noting
// which glyphs lose ink. Into copies the set's shape, shifts each glyph by its old offsets and
// then gives all glyphs the same new offsets. FontBox offers a cell size taken from the font's own
// metrics.
constexpr int kMaxSide = 4096;

}  // namespace

QSize CellCut::FontBox(const GlyphSet& set) {
    const FontShape& shape = set.Shape;
    return {shape.Common.Advance, shape.Ascent + shape.Descent};
}

Result<CellCut::Cut> CellCut::Into(const GlyphSet& set, QSize cell) {
    if (!set.Shape.HasMetrics) {
        return Failure{kInvalidArgument,
                       Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                                "the font has no metrics to place a cell against"),
                              {})};
    }
    if (cell.width() < 1 || cell.height() < 1 || cell.width() > kMaxSide ||
        cell.height() > kMaxSide) {
        return Failure{
            kInvalidArgument,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "a cell of %1 x %2 holds no glyph"),
                   {cell.width(), cell.height()})};
    }
    Cut cut{GlyphSet(cell.width(), cell.height()), {}};
    GlyphSet& into = cut.Set;
    into.Coloured = set.Coloured;
    into.Name = set.Name;
    into.CompareMode = set.CompareMode;
    into.Shape = set.Shape;
    FontShape& shape = into.Shape;
    // The old entries hold offsets into the old cell; the loop enters new ones.
    shape.Glyphs.clear();
    const qint32 top = shape.Ascent;  // the new cell's top row, above the baseline
    for (qsizetype g = 0; g < set.Size(); ++g) {
        const char32_t c = set.Character(g);
        // Read from `set`, since the copied shape has just lost its entries.
        const GlyphMetrics old = set.Shape.MetricsOf(c);
        const qsizetype glyph = into.Add(c);
        // Where the old cell's top-left pixel lands in the new one.
        const int dx = old.OffsetX;
        // With ascent 12 and OffsetY 15 this is -3: the old cell's top three rows fall outside,
        // and ink there marks the glyph as clipped.
        const int dy = top - old.OffsetY;
        bool clipped = false;
        for (int y = 0; y < set.Height(); ++y) {
            for (int x = 0; x < set.Width(); ++x) {
                const Rgb pixel = set.Pixel(g, x, y);
                if (pixel == 0) continue;
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= cell.width() || ny >= cell.height()) {
                    clipped = true;
                } else {
                    into.SetPixel(glyph, nx, ny, pixel);
                }
            }
        }
        if (clipped) cut.Clipped.append(c);
        if (old.Advance < cell.width()) ++into.Narrower;
        shape.Glyphs.insert(c, {old.Advance, 0, top});
    }
    // The space can have metrics without being a glyph of the set; its advance would otherwise be
    // lost with the cleared entries.
    if (set.Shape.Glyphs.contains(U' ')) {
        shape.Glyphs.insert(U' ', {set.Shape.MetricsOf(U' ').Advance, 0, top});
    }
    shape.Common = {set.Shape.Common.Advance, 0, top};
    shape.DropCommon();
    return cut;
}

}  // namespace glyphoria
