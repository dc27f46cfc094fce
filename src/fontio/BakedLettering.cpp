// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/BakedLettering.h"

#include <algorithm>
#include <vector>

#include "base/Rgb.h"
#include "fontio/GlyphPlacement.h"
#include "render/LetteringEffects.h"

namespace glyphoria {

namespace {

// The set's metrics, those of its cells when it has none, each glyph's
// offsets moved out by the reach.
FontShape GrownShape(const GlyphSet& set, const LetteringEffects::Spread& spread, qint32 gap) {
    FontShape shape = set.Shape;
    if (!shape.HasMetrics) {
        const int baseline = GlyphPlacement::Baseline(set);
        // Kept aside because the next line replaces the whole shape, names included.
        const FontShape names = shape;
        shape = FontShape::CellMetrics(set.Width(), baseline);
        shape.Descent = set.Height() - baseline;
        shape.TakeNamesOf(names);
    }
    // Every glyph listed, so that the common one can move too.
    for (qsizetype g = 0; g < set.Size(); ++g) {
        const char32_t c = set.Character(g);
        if (!shape.Glyphs.contains(c)) shape.Glyphs.insert(c, shape.Common);
    }
    if (!shape.Glyphs.contains(U' ')) shape.Glyphs.insert(U' ', shape.Common);
    // The cell grows to the left and upwards while the ink stays put, so its left edge moves back
    // from the pen and its top further above the baseline. With a spread of 1 on both sides and a
    // gap of 1, advance 8 and offsets 0, 12 become 9 and -1, 13.
    const auto grow = [&](GlyphMetrics& metrics) {
        metrics.Advance += gap;
        metrics.OffsetX -= static_cast<qint32>(spread.Left);
        metrics.OffsetY += static_cast<qint32>(spread.Top);
    };
    grow(shape.Common);
    for (GlyphMetrics& metrics : shape.Glyphs) grow(metrics);
    shape.DropCommon();
    return shape;
}

}  // namespace

// Builds each glyph in one buffer of the grown size: the ink is copied in, PaintAround adds the
// effects, and the result goes into a new cell.
Result<GlyphSet> BakedLettering::Bake(const GlyphSet& set, const RenderSettings& effects) {
    const LetteringEffects::Spread spread = LetteringEffects::SpreadOf(effects);
    // A set of 8 x 16 with a spread of 1 left and top and 2 right and bottom gives cells of 11 x
    // 19.
    const int width = set.Width() + static_cast<int>(spread.Left + spread.Right);
    const int height = set.Height() + static_cast<int>(spread.Top + spread.Bottom);
    GlyphSet baked(width, height);
    baked.Coloured = true;
    baked.Name = set.Name;
    baked.Narrower = set.Narrower;
    baked.Outline = effects.Outline ? effects.Outline->Width : 0;
    baked.CompareMode = set.CompareMode;
    baked.Shape = GrownShape(set, spread, effects.NoIndents ? 0 : effects.CharGap);
    std::vector<Rgb> pixels(size_t(width) * size_t(height));
    const auto left = static_cast<int>(spread.Left), top = static_cast<int>(spread.Top);
    for (qsizetype g = 0; g < set.Size(); ++g) {
        // Asked before each Add, so too large a set ends in a failure and not in a font with
        // glyphs left out.
        if (!baked.HasRoomForOneMore()) {
            return Failure{
                kInvalidArgument,
                Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                         "the glyphs with their outline and shadow, %1 x %2 "
                                         "pixels each, would take more than %3 pixels"),
                       {width, height, GlyphSet::kMaxPixels})};
        }
        const qsizetype cell = baked.Add(set.Character(g));
        if (cell < 0) continue;
        // The copy below fills only the inner area; without clearing, the previous glyph's outline
        // and shadow would remain in the margins.
        std::fill(pixels.begin(), pixels.end(), 0);
        for (int y = 0; y < set.Height(); ++y) {
            for (int x = 0; x < set.Width(); ++x) {
                // The ink moves in by the left and top spread: with both 1 and a width of 11,
                // pixel 0, 0 lands at index 12.
                pixels[size_t(y + top) * size_t(width) + size_t(x + left)] = set.Pixel(g, x, y);
            }
        }
        // Needs the glyph's ink in place already, as the effects are worked out from it.
        LetteringEffects::PaintAround(effects, pixels, width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                baked.SetPixel(cell, x, y, pixels[size_t(y) * size_t(width) + size_t(x)]);
            }
        }
    }
    return baked;
}

}  // namespace glyphoria
