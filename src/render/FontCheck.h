// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QList>

#include "base/PixelImage.h"
#include "base/Reason.h"

#include "fonts/FontRecord.h"

namespace glyphoria {

// Finds what is wrong with a font's glyph strip before a user sees odd
// glyphs: a strip that cannot be read, one too small for the character set,
// separator columns drawn over, cells left empty, characters listed twice.
namespace FontCheck {
// Every problem of the font, each in one sentence; empty when it is sound.
// Loads the strip from font.BitmapPath.
QList<Reason> Problems(const FontRecord& font);

// The same, over a strip already loaded: as stored, or laid out in one row
// (StripPicture::OneRow).
QList<Reason> ProblemsOfStrip(const PixelImage& strip, const FontRecord& font);

// Problems of the character set alone: characters that occur twice (the
// later cell can never be drawn).
QList<Reason> CharsetProblems(const FontRecord& font);
}  // namespace FontCheck

}  // namespace glyphoria
