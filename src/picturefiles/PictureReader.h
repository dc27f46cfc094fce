// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QFile>
#include <QImage>
#include <QString>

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
    Rgb32,      // Format_RGB32, whatever the file holds
    AsDecoded,  // one bit or one byte a pixel with a colour table where the
                // decoder made it so (glyph strips: GlyphStrip::KeepsCompact),
                // else Format_RGB32
};

// The picture in the open file, which passed PictureCheck::CheckPictureFile;
// a failure names the file in its Path.
Result<QImage> Read(QFile& file, Pixels pixels = Pixels::Rgb32);

// The picture of a BMP, PNG or GIF file, told by its content
// (PictureCheck::FormatOf); fails for a missing or unreadable file, or one of
// any other format, with the file in the failure's Path.
Result<QImage> Load(const QString& path, Pixels pixels = Pixels::Rgb32);
}  // namespace PictureReader

}  // namespace glyphoria
