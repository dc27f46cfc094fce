// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include "fonts/FontRecord.h"

namespace glyphoria {

// How the characters of a text that a font cannot draw are named to a
// person. Which they are is found while the text is laid out
// (TextLayout::Missing, PictureJob::Missing).
namespace MissingGlyphs {
// How a character is named in a list.
using CharacterName = QString (*)(char32_t);
// A character as a person can read it in a list: itself when printable,
// else its code ("U+0009").
QString Shown(char32_t c);
// The first `shownAtMost` missing characters, comma-separated, then "…"
// when there are more; empty when nothing is missing.
QString ShortList(const QList<char32_t>& missing, qsizetype shownAtMost,
                  CharacterName name = Shown);
// Every missing character, comma-separated; with `perLine` above 0 a
// new line starts after every `perLine` of them, for a tool tip.
QString FullList(const QList<char32_t>& missing, qsizetype perLine = 0, CharacterName name = Shown);
}  // namespace MissingGlyphs

}  // namespace glyphoria
