// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QRgb>
#include <QtGlobal>

namespace glyphoria {

// A colour as the program stores it: 0x00BBGGRR, red in the lowest byte.
// Colours read from a picture outside its area are kNoColour.
using Colour = qint32;

inline constexpr Colour kNoColour = -1;

// A colour with its three components and nothing else: kNoColour is none.
constexpr bool IsRealColour(Colour colour) { return colour >= 0 && colour <= 0xFFFFFF; }

constexpr Colour RgbColour(int red, int green, int blue) {
    return red + 256 * green + 65536 * blue;
}

// Qt keeps pixels as 0xAARRGGBB; the two layouts swap red and blue.
constexpr QRgb ToQRgb(Colour colour) {
    const auto value = static_cast<quint32>(colour);
    return 0xFF000000u | ((value & 0xFFu) << 16) | (value & 0xFF00u) | ((value >> 16) & 0xFFu);
}

constexpr Colour FromQRgb(QRgb pixel) {
    return static_cast<Colour>(((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) |
                               ((pixel >> 16) & 0xFFu));
}

}  // namespace glyphoria
