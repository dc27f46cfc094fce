// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <QImage>

#include "fontio/GlyphSet.h"

namespace glyphoria {

// A picture of every character of a font in a grid, each cell captioned with
// its code point in hexadecimal, drawn in a small caption font: where a glyph
// sits in the wrong cell, its caption tells at once.
class CharacterChart {
public:
    static constexpr int kColumns = 16;
    static constexpr int kPadding = 3;

    // The caption font must draw the digits and the capitals A to F.
    static QImage Draw(const GlyphSet& font, const GlyphSet& captions);
    static QString Caption(char32_t c);
};

}  // namespace glyphoria
