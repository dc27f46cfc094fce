// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QtGlobal>

#include "base/Colour.h"

// What every load starts the render from, and the size of the window's
// picture: the one place each is written. The window shows these values at
// start, and glyphoria-render takes them as its defaults (and names them in
// its help), so that both make the same picture for the same text.
namespace glyphoria::start {

// The spacing box's start text; the start gaps are what it says for the
// font (the line gap its glyph height, the character gap 1).
inline constexpr char16_t kSpacingText[] = u"h,1";
inline constexpr qint16 kMargin = 3;  // LeftMargin and UpperMargin alike
inline constexpr Colour kForeColor = 0xFFFFFF;
inline constexpr Colour kBackColor = 0;
inline constexpr qint16 kZoom = 1;
inline constexpr bool kNoIndents = false;
// Tab stops lie every this many character cells.
inline constexpr qint16 kTabSize = 8;

// The window's output picture, in pixels; the zoom enlarges and crops
// within it.
inline constexpr int kPictureWidth = 453;
inline constexpr int kPictureHeight = 293;

}  // namespace glyphoria::start
