// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <QByteArray>
#include <QString>

#include "base/Result.h"
#include "fontio/GlyphSet.h"

namespace glyphoria {

// Reads a PC Screen Font, version 1 or 2 (the Linux console's fonts), already
// inflated when it came gzipped. With a Unicode table each glyph draws every
// character its entry gives (sequences of several aside): the first that no
// earlier glyph drew gets the cell, the others are its aliases; without a
// table, glyphs 0 to 255 are the characters of code page 437. Every glyph
// advances by the cell width, on the baseline under the font's capitals.
namespace PsfReader {
bool Recognises(const QByteArray& bytes);

Result<GlyphSet> Read(const QByteArray& bytes, const QString& path, const QString& name);
}  // namespace PsfReader

}  // namespace glyphoria
