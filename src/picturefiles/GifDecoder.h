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

// Decodes the first picture of a GIF file through giflib into what Qt's
// reader gives: the logical screen (the first picture's extent where the
// screen has no size) as Rgb32, or Argb32 where the picture has
// a transparent index, whose pixels are then its colour with alpha 0. Screen
// that the picture leaves uncovered takes the transparent colour, else the
// background colour, else 0. Where Qt's reader is plainly wrong, this keeps
// to the format instead:
// - a file whose picture data ends short fails, where Qt's reader shows the
//   part it had as the whole picture;
// - interlaced pictures 3 or 4 rows high get their rows in the right places;
// - the background of a picture with its own colour table is taken from the
//   global table, where Qt's reader reads a table not yet filled in.
// Pictures beyond PictureCheck::CheckDimensions are refused before anything
// is allocated for them.
namespace GifDecoder {
// The first picture of the GIF file that starts at the device's current
// position; `name` names the file in a failure.
Result<PixelImage> Decode(QIODevice& device, const QString& name);
Result<PixelImage> Decode(const QByteArray& bytes, const QString& name);

// The size and pixel format of the first picture, reading up to its
// descriptor; nothing where the file has none. Leaves the device where it was.
std::optional<PictureHeader> ReadHeader(QIODevice& device);
}  // namespace GifDecoder

}  // namespace glyphoria
