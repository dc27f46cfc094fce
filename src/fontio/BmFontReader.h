// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <QByteArray>
#include <QString>

#include "base/Result.h"
#include "fontio/GlyphSet.h"

namespace glyphoria {

// Reads a BMFont font in its text form (the ".fnt" files game engines load)
// with its page pictures. Every glyph goes into one cell, the union of the
// glyph boxes and advances placed on the common baseline, at the place the
// file's offsets give it. Pixels at least half opaque are ink. The set's
// shape keeps each char's xadvance, base and lineHeight as ascent and
// descent, the kerning pairs, and face, bold and italic as the names.
namespace BmFontReader {
bool Recognises(const QByteArray& bytes);

// Page pictures are looked for in `folder`; a page named outside it is refused.
Result<GlyphSet> Read(const QByteArray& bytes, const QString& path, const QString& folder,
                      const QString& name);
}  // namespace BmFontReader

}  // namespace glyphoria
