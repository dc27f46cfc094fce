// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include "base/PixelImage.h"

#include "base/Result.h"
#include "fontio/GlyphSet.h"
#include "fonts/FontRecord.h"

namespace glyphoria {

// Reads a font of the catalogue into a glyph set, as the renderer would draw
// it: key-colour pixels are background, the first cell of a character counts,
// and a font compared as text also draws the other letter case of each letter
// it holds (as "a" finds "A" in it).
namespace FontFolderReader {
Result<GlyphSet> Read(const FontRecord& font);
GlyphSet FromStrip(const PixelImage& strip, const FontRecord& font);
}  // namespace FontFolderReader

}  // namespace glyphoria
