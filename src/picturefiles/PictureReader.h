// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>

#include <QFile>
#include <QString>

#include "base/PixelImage.h"
#include "base/Result.h"
#include "picturefiles/PictureHeader.h"

namespace glyphoria {

// Decodes the picture formats the program reads, chosen by content
// (PictureCheck::FormatOf), for the window and glyphoria-render alike: BMP
// with our own decoder, PNG through libpng, GIF through giflib, each giving
// the pixels Qt's reader gave. No other format is ever tried.
namespace PictureReader {
// How a decoded picture is handed over.
enum class Pixels {
    Rgb32,      // Rgb32, whatever the file holds
    AsDecoded,  // one bit or one byte a pixel with a colour table where the
                // file is so (glyph strips: GlyphStrip::KeepsCompact), else Rgb32
    AsStored,   // the least room the colours take: the palette forms (8-bit grey
                // PNG pictures too, with a table of greys), Rgb32 or Argb32
};

// The picture in the open file, which passed PictureCheck::CheckPictureFile;
// a failure names the file in its Path.
Result<PixelImage> Read(QFile& file, Pixels pixels = Pixels::Rgb32);

// The picture of a BMP, PNG or GIF file, told by its content
// (PictureCheck::FormatOf); fails for a missing or unreadable file, or one of
// any other format, with the file in the failure's Path.
Result<PixelImage> Load(const QString& path, Pixels pixels = Pixels::Rgb32);

// The size and form the open file's picture decodes to as stored (AsStored),
// from its header; nothing where the decoder would refuse it there. Leaves the
// file where it was.
std::optional<PictureHeader> ReadHeader(QFile& file);
}  // namespace PictureReader

}  // namespace glyphoria
