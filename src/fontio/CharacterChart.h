// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include "fontio/GlyphSet.h"
#include "render/PngBandWriter.h"

namespace glyphoria {

// A picture of every character of a font in a grid, each cell captioned with
// its code point in hexadecimal, drawn in a small caption font: where a glyph
// sits in the wrong cell, its caption tells at once.
namespace CharacterChart {
inline constexpr int kColumns = 16;
inline constexpr int kPadding = 3;

// The chart as a picture drawn band by band, so that a font of a million
// glyphs costs a few bands of memory, not the whole picture. The caption font
// must draw the digits and the capitals A to F; both fonts must outlive the
// picture.
PngPicture Picture(const GlyphSet& font, const GlyphSet& captions);
QString Caption(char32_t c);
}  // namespace CharacterChart

}  // namespace glyphoria
