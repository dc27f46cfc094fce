// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

namespace glyphoria {

// The 8-bit code pages fonts come in that Qt has no codec for: each gives the
// character of a code 0 to 255 (ASCII below 128), and 0 for a code outside.
namespace EightBitCodePages {
// ParaType's PT154, for Kazakh and the other Cyrillic languages of Asia
// (Terminus ships a font in it).
char32_t Pt154(int code);
// ISO 8859-16, Latin for south-eastern Europe (X11's fixed fonts come in it).
char32_t Iso8859_16(int code);
}  // namespace EightBitCodePages

}  // namespace glyphoria
