// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <array>

#include <QtGlobal>

#include "base/Colour.h"

namespace glyphoria {

// Splits a colour into red, green and blue: bits 0-7, 8-15 and 16-23 for a
// real colour; kNoColour (-1) gives -1, -1 and 255.
void SplitRgb(Colour v, qint16& red, qint16& green, qint16& blue);

// The colour an FNT glyph pixel is painted in, for one fore colour, worked out
// once for every brightness: the fore colour, each component multiplied by a
// factor that grows as the pixel gets darker, capped at 255. Pixels with a
// mean of 171 or more give exactly the fore colour.
class FntPalette {
public:
    explicit FntPalette(Colour fore);

    static int Brightness(Colour pixel);
    Colour ForBrightness(int brightness) const { return colours_[static_cast<size_t>(brightness)]; }
    Colour Of(Colour pixel) const { return ForBrightness(Brightness(pixel)); }

private:
    std::array<Colour, 256> colours_{};
};

}  // namespace glyphoria
