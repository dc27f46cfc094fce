// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <QImage>

#include "base/Result.h"
#include "fonts/FontRecord.h"

namespace glyphoria {

// A font's glyph strip as the renderer reads it: one row of cells. A strip
// stored in several rows (FontRecord::StripColumns, for fonts too wide for
// one picture) is laid out as that one row here, so that every reader of
// strips finds cell n at column n x (width + 1) as always.
namespace StripPicture {
// Loads font.BitmapPath (Surface::LoadPicture) and lays it out in one row.
Result<QImage> Load(const FontRecord& font);

// The strip as one row: the same picture when it is one already. Row b of
// cells (rows height + 1 pixels apart, b from 0) is placed after row b - 1,
// from column b x StripColumns x (width + 1); rows missing from the picture
// are left out, so that the strip reads as too short.
QImage OneRow(const QImage& strip, const FontRecord& font);
}  // namespace StripPicture

}  // namespace glyphoria
