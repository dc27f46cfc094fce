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

// Decodes BMP files: the 1, 4 and 8-bit palette forms (also run-length
// encoded), 16, 24 and 32-bit pixels with or without bit fields, under every
// header Windows and OS/2 wrote. It reads what Qt's reader reads, with the
// same verdicts and pixels, so that a strip looks the same in the window and
// on the command line; where Qt's reader is plainly wrong it keeps to the
// format instead:
// - pixels that the data never sets (rows of a file cut short, pixels a
//   run-length delta skips) are 0, the first palette entry or black, where
//   Qt's reader leaves whatever its memory held;
// - a palette ends where the header says the pixel data starts, where Qt's
//   reader would take pixel bytes for colours (an OS/2 header has no colour
//   count, so its palette is told by that gap alone).
// Pictures beyond PictureCheck::CheckDimensions are refused before anything
// is allocated for them, and nothing past the data is read.
namespace BmpDecoder {
// The picture of the BMP file that starts at the device's current position;
// `name` names the file in a failure. Pixels are Mono (1-bit files),
// Indexed8 (4 and 8-bit files), Argb32 (pixels with an alpha mask) or Rgb32.
Result<PixelImage> Decode(QIODevice& device, const QString& name);
Result<PixelImage> Decode(const QByteArray& bytes, const QString& name);

// The headers' verdict without decoding the pixels: nothing where Qt's reader
// would refuse the file at its headers. Leaves the device where it was.
std::optional<PictureHeader> ReadHeader(QIODevice& device);
}  // namespace BmpDecoder

}  // namespace glyphoria
