// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QPoint>
#include <QRect>

namespace glyphoria::ui {

// Layouts are drawn up in twips, 1440 to the inch; on screen 15 make a pixel.
namespace TwipScale {

inline constexpr int kTwipsPerPixel = 15;

constexpr int Pixels(int twips) { return twips / kTwipsPerPixel; }
inline QPoint Point(int x, int y) { return {Pixels(x), Pixels(y)}; }
inline QRect Rect(int left, int top, int width, int height) {
    return {Pixels(left), Pixels(top), Pixels(width), Pixels(height)};
}
}  // namespace TwipScale

}  // namespace glyphoria::ui
