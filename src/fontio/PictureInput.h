// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <QImage>
#include <QString>

#include "base/Result.h"

namespace glyphoria {

// Reads a picture a font comes in (a sheet, a BMFont page) with its alpha
// channel, after the same size and header checks every picture of the
// program passes.
namespace PictureInput {
Result<QImage> Load(const QString& path);
}  // namespace PictureInput

}  // namespace glyphoria
