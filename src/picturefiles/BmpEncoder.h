// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QByteArray>

#include "base/PixelImage.h"

namespace glyphoria {

// A picture held in memory as a whole BMP file, the form the program has
// always written such pictures in: bottom-up rows padded to four bytes, 24
// bits B G R for the 32-bit and 24-bit layouts (alpha dropped), a palette of
// 4 bits a pixel for a byte picture of up to 16 table entries, of 8 above,
// of 1 bit for a bit picture. Pictures drawn in bands go through
// BmpStreamWriter instead.
namespace BmpEncoder {
// The file; empty for a null picture or one too large for the format's
// 32-bit sizes.
QByteArray Encode(const PixelImage& picture, int pixelsPerMetre);
}  // namespace BmpEncoder

}  // namespace glyphoria
