// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include "base/Result.h"
#include "fontio/GlyphSet.h"
#include "fonts/RenderSettings.h"

namespace glyphoria {

// A font with the outline and the shadow of the settings drawn into its
// glyphs, for engines that draw a text glyph by glyph without a shader: each
// cell grows by how far the effects reach (LetteringEffects::SpreadOf) and
// holds the glyph's ink in its colours, the outline around it and the shadow
// under both, worked out on the glyph's pixels as the picture's are. The
// offsets move by that reach, so the ink stays where it was. An engine has
// no character gap: the advances take the settings' (CharGap, none with
// NoIndents), so that the text keeps the spacing Glyphoria gives it, the
// outline room between the glyphs; the line height (lines edge to edge, as
// with the line gap 0) and the kerning stay. A font without metrics gets
// those of its cells (GlyphPlacement). The font is
// coloured: the effects keep their colours, the ink its own (a one-colour
// font's white or grey).
//
// An engine draws glyph after glyph, each over the ones before; Glyphoria's
// picture lays ink over outline over shadow across the whole text. The two
// agree wherever a glyph's outline and shadow do not reach the ink or the
// outline of a glyph drawn before it: with the start gap, a one-pixel outline
// and a shadow down and right; not for a shadow up or left (it covers the
// glyph before it), an outline wider than the room between two glyphs, or a
// kerned pair whose second glyph casts its shadow on the first one's outline.
namespace BakedLettering {
// Fails when the grown cells would hold more than GlyphSet::kMaxPixels.
Result<GlyphSet> Bake(const GlyphSet& set, const RenderSettings& effects);
}  // namespace BakedLettering

}  // namespace glyphoria
