// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include "fontio/GlyphSet.h"

namespace glyphoria {

// Decides whether a set read from pictures is a one-colour font: glyphs of a
// single ink colour become white ink (tinted by the renderer like any one-colour
// font), glyphs all in greys stay grey; any other colour keeps the colours.
namespace InkColours {
enum class Kind { kAuto, kOneColour, kColoured };

void Decide(GlyphSet& set, Kind kind = Kind::kAuto);
}  // namespace InkColours

}  // namespace glyphoria
