// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QImage>

#include "base/PixelImage.h"

namespace glyphoria::ui {

// Qt's image of the core's picture, over the picture's own rows: nothing is
// copied, and the image keeps the picture alive until it is gone itself.
// Writing to the image copies it first (its pixels are read-only).
QImage ToQImage(const PixelImage& picture);

// Qt's format of each layout of the core's pictures (the same rows).
QImage::Format QtFormatOf(PixelImage::Format format);

// The core's picture of Qt's image, in the same layout where the core has it,
// otherwise as Argb32 (or Rgb32 for an image without alpha). Copies the pixels.
PixelImage FromQImage(const QImage& image);

}  // namespace glyphoria::ui
