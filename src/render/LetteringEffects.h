// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <functional>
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

    // Draws `band`, rows [top, top + band.height()) of the drawing of
    // `layout` from column `left` (Rgb32 or Bgr888), on the back colour,
    // with the effects, a few rows at a time so that the pixels stay in the
    // processor's cache. `drawCells` draws the cells of a piece of the band
    // (a picture over its rows, and its top in the drawing) as they are
    // drawn without effects, on the back colour when told to fill the piece
    // first, or else on whatever the piece holds: the effects then paint the
    // background too. `cellsClearInBack` tells whether a cell drawn whole
    // shows the back colour where it is clear (GlyphStrip::Back).
    using DrawCells = std::function<void(PixelImage& piece, qint64 pieceTop, bool fill)>;
    void Paint(const TextLayout& layout, PixelImage& band, qint64 top, qint64 left, Rgb back,
               bool cellsClearInBack, const DrawCells& drawCells) const;

    // Paints the effects of these settings around the pixels of one picture
    // of its own, width x height row by row, 0 where nothing is drawn and
    // anything else ink: an exported glyph with its outline and shadow baked
    // in. The pixels leave room for SpreadOf() on each side. The effects are
    // opaque (alpha 255).
    static void PaintAround(const RenderSettings& settings, std::vector<Rgb>& pixels, qint64 width,
                            qint64 height);

private:
    // The bytes of a band's piece: it stays in the cache between the
    // drawing of its cells and the painting of the effects.
    static constexpr qint64 kPieceBytes = 128 * 1024;
    // The most rows of a piece, however narrow the band: the lettering is
    // grown a piece at a time.
    static constexpr qint64 kMaxPieceRows = 128;

    LetteringEffects(const RenderSettings& settings, GlyphStrip inkStrip);
    // Paint for bands whose pixels `pixels` (FourPixels) paints.
    template <typename Pixels>
    void PaintPieces(const TextLayout& layout, PixelImage& band, qint64 top, qint64 left,
                     bool cellsClearInBack, const DrawCells& drawCells, const Pixels& pixels) const;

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
