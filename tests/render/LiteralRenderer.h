// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>

#include <QString>

#include "base/Failure.h"
#include "base/PixelImage.h"
#include "fonts/FontRecord.h"
#include "fonts/RenderSettings.h"

namespace glyphoria {

// The render rule written out as slowly and plainly as it reads: every glyph
// pixel read with PixelAt and painted with SetPixel, the zoom done pixel by pixel.
// The fast renderer must give exactly this picture.
struct LiteralPicture {
    std::optional<Failure> Failed;
    PixelImage Picture;  // the output picture as shown, also after a failure
};

// The FNT colour of a strip pixel as the rule reads: SplitRgb both colours,
// the brightness b = (R + G + B + 3) / 3 - 1, the factor 256 / b to the
// nearest integer (unbounded for b = 0: every component the fore colour has
// comes out full), each product capped at 255. The renderer's FntPalette
// must give exactly this colour.
Colour FntColour(Colour pixel, Colour fore);

LiteralPicture LiteralRender(const QString& text, const FontRecord& font,
                             const RenderSettings& settings, Colour pictureBack, int width,
                             int height);

}  // namespace glyphoria
