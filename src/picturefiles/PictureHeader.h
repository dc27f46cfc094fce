// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include "base/PixelImage.h"

namespace glyphoria {

// What a picture file's header says it decodes to, read without decoding.
struct PictureHeader {
    int Width = 0;
    int Height = 0;
    PixelImage::Format Format = PixelImage::Format::Invalid;
};

}  // namespace glyphoria
