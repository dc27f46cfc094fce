// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "fonts/FontRecord.h"
#include "fonts/RenderSettings.h"
#include "render/TextLayout.h"

namespace glyphoria {

// Which pixels of a rendered picture are background: the cleared picture and
// every pixel painted where the strip showed its key colour. A mask is an
// RGB32 picture of the same size, white where the picture is opaque (glyph
// pixels) and black where it is background. The render itself stays opaque;
// the mask is made only when a transparent picture is asked for.
class TransparencyMask {
public:
    static constexpr QRgb kOpaque = 0xFFFFFFFFu;
    static constexpr QRgb kClear = 0xFF000000u;

    // The mask of the cells of `layout` drawn with `strip` into a picture of
    // `size` whose row 0 is row `top` of the layout's grid, unmagnified.
    static QImage OfLayout(const TextLayout& layout, const QImage& strip, const FontRecord& font,
                           QSize size, qint64 top = 0);

    // The mask of the window's picture: the laid-out text drawn into a
    // picture of `size`, then enlarged by the zoom from the top-left corner
    // and cut to `size`, exactly as RenderText presents the drawing.
    static QImage OfWindowPicture(const TextLayout& layout, const QImage& strip,
                                  const FontRecord& font, const RenderSettings& settings,
                                  QSize size);

    // The mask of FittedRender's picture of the text: the area the cells and
    // margins cover, enlarged whole by the zoom.
    static QImage OfFittedPicture(const QString& text, const QImage& strip, const FontRecord& font,
                                  const RenderSettings& settings);

    // The mask enlarged `zoom` times into whole blocks, cut to `size`.
    static QImage Zoomed(const QImage& mask, qint64 zoom, QSize size);

    // The picture with the mask's background fully transparent (its colour
    // kept) and everything else opaque; ARGB32, not premultiplied.
    static QImage Apply(const QImage& picture, const QImage& mask);

    // The strip turned into mask colours, large enough that no cell reads
    // outside it: white for a glyph pixel, black for a key pixel, and what
    // the renderer shows outside a short strip (background for PIC fonts)
    // in the padding.
    static QImage MaskStrip(const QImage& strip, const FontRecord& font);
};

}  // namespace glyphoria
