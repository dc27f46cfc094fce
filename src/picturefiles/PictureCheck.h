// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>

#include <QByteArray>
#include <QFile>
#include <QString>

#include "base/Failure.h"

namespace glyphoria {

// Refuses picture files that cannot be drawn honestly, before any decoder
// allocates for them: a BMP header that promises more than the file holds, or
// a picture larger than the program will draw. The BMP decoder, like Qt's reader, fills missing
// data with black instead of failing, so a glyph strip cut short would otherwise show garbage
// glyphs with no word of warning.
namespace PictureCheck {
inline constexpr qint64 kMaxSide = 32768;                      // pixels, either way
inline constexpr qint64 kMaxPixelBytes = 256LL * 1024 * 1024;  // decoded, 4 bytes a pixel

// The format of a picture by its first bytes, from the fixed list of those
// the program reads ("bmp", "png", "gif"), or nullptr for anything else:
// never whatever other image plugins happen to be installed (an SVG picture
// would make the reader open other files).
const char* FormatOf(const QByteArray& head);

// Nothing when the open file may be handed to its decoder (PictureReader),
// with the format FormatOf gives; otherwise a failure naming the file and
// saying what is wrong with it. Reads from the file's start and leaves it
// there again, so that the decoder decodes the very bytes checked.
[[nodiscard]] std::optional<Failure> CheckPictureFile(QFile& file);

// The BMP part of the check, over the file's first bytes (at least the
// headers) and its whole size; `name` only names the file in the failure.
// Bytes that are not a BMP file pass: they are not its business.
[[nodiscard]] std::optional<Failure> CheckBmpHeader(const QByteArray& head, qint64 fileSize,
                                                    const QString& name);

// Whether a picture of this size stays within the bounds above.
[[nodiscard]] std::optional<Failure> CheckDimensions(qint64 width, qint64 height,
                                                     const QString& name);
}  // namespace PictureCheck

}  // namespace glyphoria
