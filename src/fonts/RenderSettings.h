// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QtGlobal>

#include "base/Colour.h"
#include "fonts/StartValues.h"

namespace glyphoria {

// The user's render options; gaps and margins are in pixels of the output.
struct RenderSettings {
    bool NoIndents = false;  // gaps count as 0; margins still apply
    Colour ForeColor = 0;    // tint of FNT glyphs
    Colour BackColor = 0;    // painted where the strip shows its key colour
    qint16 LineGap = 0;
    qint16 CharGap = 0;
    qint16 LeftMargin = 0;   // the window's "Left field:" box
    qint16 UpperMargin = 0;  // the window's "Upper field:" box
    qint16 Zoom = 0;         // whole-number magnification, 1 to 10
    // The font's own spacing where it has metrics, else each glyph advancing
    // by its inked width, plus the character gap, instead of the whole cell
    // (TextLayout says how). Off unless asked for.
    bool Proportional = false;
    // A tab advances to the next multiple of this many character cells.
    qint16 TabSize = start::kTabSize;

    bool operator==(const RenderSettings&) const = default;
};

}  // namespace glyphoria
