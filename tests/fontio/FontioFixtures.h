// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "base/PixelImage.h"
#include "fontio/GlyphSet.h"

namespace glyphoria_test {

// Small fonts written out in the tests, and ways to look at glyph sets.
namespace FontioFixtures {

// Three glyphs on a 5 x 8 box with a descent of 2: "A" sitting on the
// baseline one pixel in, "g" going below it, "'" at the top right with an
// advance of 4 (narrower than the cell).
QByteArray TinyBdf();
// A PSF2 font of four 4 x 6 glyphs with a Unicode table: glyph 0 draws
// U+0416 (and, second, U+0436), glyph 1 "B", glyph 2 a sequence only,
// glyph 3 the space.
QByteArray TinyPsf2();
QByteArray Gzip(const QByteArray& bytes);

// A glyph as text: one line a row, "#" ink and "." background.
QString Art(const glyphoria::GlyphSet& set, qsizetype glyph);
// The same for a cell drawn from art rows.
inline QString Art(const QStringList& rows) { return rows.join(u'\n'); }
qsizetype Find(const glyphoria::GlyphSet& set, char32_t c);

bool WriteFile(const QString& path, const QByteArray& bytes);
}  // namespace FontioFixtures

}  // namespace glyphoria_test
