// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>
#include <vector>

#include <QList>

#include "base/PixelImage.h"
#include "base/Rgb.h"
#include "fonts/RenderSettings.h"
#include "render/GlyphStrip.h"

namespace glyphoria {

class TextLayout;

// The outline and the shadow of a picture's lettering, worked out on the
// drawing's pixels (before the zoom enlarges them), so that a picture holds
// only the colours chosen and its pixel grid stays exact. The ink is every
// pixel the transparency mask shows opaque; the outline is every other pixel
// within Width steps of it (through the 4 or the 8 neighbours of a pixel);
// the shadow is the ink and its outline again, shifted by (Dx, Dy), under
// both. Glyph pixels keep their colours.
class LetteringEffects {
public:
    // How far the effects reach beyond the ink, on each side.
    struct Spread {
        qint64 Left = 0, Top = 0, Right = 0, Bottom = 0;
    };

    // Nothing when the settings ask for no effect. `inkStrip` is the
    // picture's strip as the mask sees it (GlyphStrip::ForMask).
    static std::optional<LetteringEffects> For(const RenderSettings& settings, GlyphStrip inkStrip);

    // How far the effects of these settings reach.
    static Spread SpreadOf(const RenderSettings& settings);
    Spread Reach() const { return spread_; }
    // The colours the effects paint.
    QList<Rgb> Colours() const;
    // The same effects painted in one colour: the transparency mask's opaque.
    LetteringEffects InColour(Rgb colour) const;

    // Paints the effects into `band`, rows [top, top + band.height()) of the
    // drawing of `layout` from column `left`, whose cells are drawn in it
    // already (Rgb32 or Bgr888).
    void Paint(const TextLayout& layout, PixelImage& band, qint64 top, qint64 left = 0) const;

    // Paints the effects of these settings around the pixels of one picture
    // of its own, width x height row by row, 0 where nothing is drawn and
    // anything else ink: an exported glyph with its outline and shadow baked
    // in. The pixels leave room for SpreadOf() on each side. The effects are
    // opaque (alpha 255).
    static void PaintAround(const RenderSettings& settings, std::vector<Rgb>& pixels, qint64 width,
                            qint64 height);

private:
    // The rows of a band worked out at a time.
    static constexpr qint64 kPieceRows = 128;

    LetteringEffects(const RenderSettings& settings, GlyphStrip inkStrip);

    int outlineWidth_ = 0;  // 0: no outline
    bool eightNeighbours_ = true;
    Rgb outline_ = 0;
    bool shadowed_ = false;
    qint64 dx_ = 0, dy_ = 0;
    Rgb shadow_ = 0;
    GlyphStrip ink_;
    Spread spread_;
};

}  // namespace glyphoria
