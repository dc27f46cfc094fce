// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>

#include <QtGlobal>

#include "base/Colour.h"
#include "fonts/StartValues.h"

namespace glyphoria {

// Where each line of the text sits within the width of the block of lines.
enum class Alignment : qint8 { Left, Centre, Right };

// A ring around the ink of Width pixels, grown through the 4 or the 8
// neighbours of each pixel.
struct OutlineEffect {
    Colour Color = 0;
    qint16 Width = 1;
    bool EightNeighbours = true;

    bool operator==(const OutlineEffect&) const = default;
};

// The lettering (ink and outline) again, shifted by (Dx, Dy), under it.
struct ShadowEffect {
    Colour Color = 0;
    qint16 Dx = 1;
    qint16 Dy = 1;

    bool operator==(const ShadowEffect&) const = default;
};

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
    static constexpr int kMaxTabSize = 256;  // cells
    // Lines break at spaces and after hyphens so that none is wider than
    // this many pixels; 0 keeps the text's lines as they are.
    // kWrapAtPicture: the picture's width less the two side margins.
    qint32 WrapWidth = 0;
    static constexpr qint32 kWrapAtPicture = -1;
    Alignment Align = Alignment::Left;
    // Neighbouring glyphs brought together by their ink (TextLayout).
    bool AutoKern = false;
    // Effects drawn around the ink of the lettering (LetteringEffects).
    std::optional<OutlineEffect> Outline = std::nullopt;
    std::optional<ShadowEffect> Shadow = std::nullopt;
    static constexpr int kMaxOutline = 32;  // pixels
    static constexpr int kMaxShadow = 256;  // pixels either way

    bool operator==(const RenderSettings&) const = default;
};

}  // namespace glyphoria
