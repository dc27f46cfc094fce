// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <QString>

#include "base/PixelImage.h"
#include "base/Result.h"

namespace glyphoria {

// Reads a picture a font comes in (a sheet, a BMFont page) after the same size
// and header checks every picture of the program passes.
namespace PictureInput {
// With its alpha channel, as Argb32.
Result<PixelImage> Load(const QString& path);

// In the format the decoder gives (a 1-bit page stays 1 bit a pixel), refused
// before decoding when it would take more than `mostBytes`.
Result<PixelImage> LoadAsStored(const QString& path, qint64 mostBytes);
}  // namespace PictureInput

}  // namespace glyphoria
