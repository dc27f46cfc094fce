// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>

#include <QFile>

#include "base/PixelImage.h"

namespace glyphoria {

// Reads a plain palette BMP of four or eight bits a pixel whose colour table
// holds two colours (the strip of every imported one-colour font) as a
// picture of one bit a pixel (PixelImage::Format::Mono, the same two colours):
// an eighth of its size at one byte a pixel, read row by row. Unifont's strip
// then costs 2 MB instead of 17.
namespace TwoColourBmp {
// The picture, or nothing when the file is any other kind of BMP (compressed,
// another header, bits or table, pixel data elsewhere than straight after the
// table, top-down rows, an index beyond the table, too short): the general
// reader reads those. The file passed PictureCheck::CheckPictureFile.
std::optional<PixelImage> Read(QFile& file);
}  // namespace TwoColourBmp

}  // namespace glyphoria
