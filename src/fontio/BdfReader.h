// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <QByteArray>
#include <QString>

#include "base/Result.h"
#include "fontio/GlyphSet.h"

namespace glyphoria {

// Reads a BDF font (the X11 bitmap font text format, 2.1 and older).
// Every glyph is placed in one cell, the font's bounding box widened to hold
// every glyph box and advance, on the baseline the file gives: each pixel
// lands where a typesetter following the file's offsets puts it. The set's
// shape keeps each glyph's DWIDTH, where the cell sits against the pen and
// the baseline, FONT_ASCENT and FONT_DESCENT, DEFAULT_CHAR and the names,
// copyright and notice.
namespace BdfReader {
bool Recognises(const QByteArray& bytes);

// `path` names the file in failures; the set is named after the font's
// FAMILY_NAME (else `fallbackName`) and its cell size.
Result<GlyphSet> Read(const QByteArray& bytes, const QString& path, const QString& fallbackName);
}  // namespace BdfReader

}  // namespace glyphoria
