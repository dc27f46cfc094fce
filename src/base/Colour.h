// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QtGlobal>

#include "base/Rgb.h"

namespace glyphoria {

// A colour as the program stores it: the number 0x00BBGGRR, red in the lowest
// byte, as descriptors, settings and colour choosers give it; -1 (kNoColour)
// is a point outside a picture, or a font without a key colour. Pictures keep
// pixels as Rgb, 0xAARRGGBB, with red and blue the other way round: the two
// convert into each other only by name (ToRgb, FromRgb), never silently.
class Colour {
public:
    constexpr Colour() = default;
    // The stored number.
    constexpr Colour(qint32 value) : value_(value) {}  // NOLINT: the stored form is the colour
    // An Rgb is an unsigned number in another layout: use FromRgb.
    Colour(quint32) = delete;
    Colour(qint64) = delete;

    constexpr qint32 Value() const { return value_; }
    // Three components and nothing else: kNoColour is none.
    constexpr bool IsReal() const { return value_ >= 0 && value_ <= 0xFFFFFF; }
    constexpr int Red() const { return value_ & 0xFF; }
    constexpr int Green() const { return (value_ >> 8) & 0xFF; }
    constexpr int Blue() const { return (value_ >> 16) & 0xFF; }

    constexpr bool operator==(const Colour&) const = default;

private:
    qint32 value_ = 0;
};

inline constexpr Colour kNoColour{-1};

constexpr bool IsRealColour(Colour colour) { return colour.IsReal(); }

constexpr Colour RgbColour(int red, int green, int blue) {
    return Colour(red + 256 * green + 65536 * blue);
}

// The pixel of the colour, opaque.
constexpr Rgb ToRgb(Colour colour) {
    const auto value = static_cast<quint32>(colour.Value());
    return 0xFF000000u | ((value & 0xFFu) << 16) | (value & 0xFF00u) | ((value >> 16) & 0xFFu);
}

// The colour of a pixel, its alpha aside.
constexpr Colour FromRgb(Rgb pixel) {
    return Colour(
        static_cast<qint32>(((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu)));
}

}  // namespace glyphoria
