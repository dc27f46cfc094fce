// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QFile>
#include <QString>

#include "base/PixelImage.h"
#include "base/Result.h"

namespace glyphoria {

// Decodes the picture formats the program reads, chosen by content
// (PictureCheck::FormatOf), for the window and glyphoria-render alike: BMP
// and PNG with Qt's own readers, GIF with Qt's GIF plugin loaded by its name
// (glyphoria-render scans no plugin folder). No other plugin is ever asked:
// an SVG reader would make a "strip" open other files.
namespace PictureReader {
// How a decoded picture is handed over.
enum class Pixels {
    Rgb32,      // Rgb32, whatever the file holds
    AsDecoded,  // one bit or one byte a pixel with a colour table where the
                // decoder made it so (glyph strips: GlyphStrip::KeepsCompact),
                // else Rgb32
    Stored,     // as AsDecoded, but Argb32 where the file holds alpha (the
                // pictures a font is imported from)
};

// What a decoded picture may take at most, by default.
inline constexpr qint64 kNoByteLimit = -1;

// The picture in the open file, which passed PictureCheck::CheckPictureFile;
// a failure names the file in its Path.
// With a byte limit, a picture whose header says it decodes to more is
// refused before it is decoded.
Result<PixelImage> Read(QFile& file, Pixels pixels = Pixels::Rgb32,
                        qint64 mostBytes = kNoByteLimit);

// The picture of a BMP, PNG or GIF file, told by its content
// (PictureCheck::FormatOf); fails for a missing or unreadable file, or one of
// any other format, with the file in the failure's Path.
Result<PixelImage> Load(const QString& path, Pixels pixels = Pixels::Rgb32,
                        qint64 mostBytes = kNoByteLimit);
}  // namespace PictureReader

}  // namespace glyphoria
