// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include "base/PixelImage.h"
#include "base/Result.h"
#include "picturefiles/PictureHeader.h"

namespace glyphoria {

// Decodes PNG files through libpng into the pixels Qt's reader gives: 1-bit
// grey and 1-bit palette pictures as Mono, other palette and grey pictures
// with a transparent grey as Indexed8 (with their colour table), the rest as
// Rgb32, or Argb32 where the file has alpha or a transparent colour. 16-bit
// samples become the nearest 8-bit value (halves down), as Qt converts them. The file's gamma and
// colour space leave the pixels as they are. Pictures beyond PictureCheck::CheckDimensions are
// refused before anything is allocated for them.
namespace PngDecoder {
// How 8-bit grey pictures (without a transparent grey) come: as Qt's reader
// gives them, grey colours at 4 bytes a pixel, or one byte a pixel with a
// table of the 256 greys, the same colours in the room Qt's grey pictures take.
enum class Grey { AsColour, AsPalette };

// The picture of the PNG file that starts at the device's current position;
// `name` names the file in a failure.
Result<PixelImage> Decode(QIODevice& device, const QString& name, Grey grey = Grey::AsColour);
Result<PixelImage> Decode(const QByteArray& bytes, const QString& name, Grey grey = Grey::AsColour);

// The size and pixel format from the file's chunks before its image data;
// nothing where libpng refuses them. Leaves the device where it was.
std::optional<PictureHeader> ReadHeader(QIODevice& device, Grey grey = Grey::AsColour);
}  // namespace PngDecoder

}  // namespace glyphoria
