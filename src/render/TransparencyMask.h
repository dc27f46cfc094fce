// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include "base/PixelImage.h"

#include "render/GlyphStrip.h"

namespace glyphoria {

// Which pixels of a picture are background: the cleared picture and every
// pixel painted where the strip showed its key colour. A mask is an RGB32
// picture of the same size, white where the picture is opaque (glyph pixels)
// and black where it is background; PictureJob::Mask makes it, from the same
// layout and frame as the picture, with the strip as GlyphStrip::ForMask
// paints it. The picture itself stays opaque; the mask is made only when a
// transparent picture is asked for.
namespace TransparencyMask {
inline constexpr Rgb kOpaque = GlyphStrip::kMaskOpaque;
inline constexpr Rgb kClear = GlyphStrip::kMaskClear;

// The picture with the mask's background fully transparent (its colour
// kept) and everything else opaque; ARGB32, not premultiplied.
PixelImage Apply(const PixelImage& picture, const PixelImage& mask);
}  // namespace TransparencyMask

}  // namespace glyphoria
