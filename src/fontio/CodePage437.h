// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

namespace glyphoria {

// The characters of the IBM PC's code page 437 as its screens drew them: codes
// 1 to 31 and 127 are the pictures (smileys, card suits, arrows, the house),
// not control characters, as console fonts and tile sheets order their glyphs.
namespace CodePage437 {
// The character drawn for a code 0 to 255; code 0 gives 0.
char32_t Character(int code);
}  // namespace CodePage437

}  // namespace glyphoria
