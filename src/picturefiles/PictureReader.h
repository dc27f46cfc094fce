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
// The picture in the open file, which passed PictureCheck::CheckPictureFile;
// a failure names the file in its Path.
Result<QImage> Read(QFile& file);

// The picture of a BMP, PNG or GIF file, told by its content
// (PictureCheck::FormatOf); fails for a missing or unreadable file, or one of
// any other format, with the file in the failure's Path.
Result<QImage> Load(const QString& path);
}  // namespace PictureReader

}  // namespace glyphoria
