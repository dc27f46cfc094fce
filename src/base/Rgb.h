// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QtGlobal>

namespace glyphoria {

// A pixel as pictures hold it: 0xAARRGGBB, alpha in the highest byte (the
// layout of Qt's Rgb, so the window shows a picture without converting it).
using Rgb = quint32;

constexpr int RgbRed(Rgb rgb) { return int((rgb >> 16) & 0xFFu); }
constexpr int RgbGreen(Rgb rgb) { return int((rgb >> 8) & 0xFFu); }
constexpr int RgbBlue(Rgb rgb) { return int(rgb & 0xFFu); }
constexpr int RgbAlpha(Rgb rgb) { return int(rgb >> 24); }
constexpr Rgb MakeRgb(int r, int g, int b, int a = 255) {
    return (Rgb(a & 0xFF) << 24) | (Rgb(r & 0xFF) << 16) | (Rgb(g & 0xFF) << 8) | Rgb(b & 0xFF);
}

}  // namespace glyphoria
