// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/FntColour.h"

#include <algorithm>

namespace glyphoria {

namespace {

// The factor 256 / brightness, to the nearest integer (no brightness from 1
// to 255 gives a tie). Brightness 0 has no factor: see Tint.
int Factor(int brightness) { return (2 * 256 + brightness) / (2 * brightness); }

// A black or near-black glyph pixel (brightness 0) counts as an unbounded
// factor: every component the fore colour has at all comes out full.
qint16 Tint(qint16 foreComponent, int brightness) {
    if (brightness <= 0) return foreComponent > 0 ? 255 : 0;
    return static_cast<qint16>(std::clamp(Factor(brightness) * foreComponent, 0, 255));
}

}  // namespace

void SplitRgb(Colour colour, qint16& red, qint16& green, qint16& blue) {
    // The stored number's arithmetic, so that kNoColour splits as it always has.
    const qint32 v = colour.Value();
    red = static_cast<qint16>(v % 256);
    green = static_cast<qint16>(((v & -256) / 256) % 256);
    blue = static_cast<qint16>((v & 0xFF0000) / 65536);
}

FntPalette::FntPalette(Colour fore) {
    qint16 red = 0, green = 0, blue = 0;
    SplitRgb(fore, red, green, blue);
    for (int b = 0; b < 256; ++b) {
        colours_[static_cast<size_t>(b)] = RgbColour(Tint(red, b), Tint(green, b), Tint(blue, b));
    }
}

int FntPalette::Brightness(Colour pixel) {
    qint16 red = 0, green = 0, blue = 0;
    SplitRgb(pixel, red, green, blue);
    return std::clamp((red + green + blue + 3) / 3 - 1, 0, 255);
}

}  // namespace glyphoria
