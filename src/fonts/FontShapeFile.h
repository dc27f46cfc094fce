// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QString>
#include <QStringView>

#include "base/Result.h"
#include "fonts/FontShape.h"

namespace glyphoria {

// The text file "shape.txt" of a font folder, which keeps the font's shape
// (FontShape) beside font.dat: one entry a line, a keyword and its values,
// "#" starting a comment line. Characters are written as themselves or as
// U+XXXX. A folder without the file has an empty shape.
//
//   family Helvetica            weight Bold        slant R
//   pixel-size 12               foundry Adobe
//   copyright <text>            notice <text>      (repeated: one line each)
//   ascent 11                   descent 3          default-char ?
//   glyph * 7 0 11              every glyph not listed: advance, offset x, offset y
//   glyph W 11 -1 11            one glyph (the offsets may be left out)
//   kern A V -1                 pixels added between two characters
//   alias A U+0391 U+0410       characters drawn with the glyph of the first
//
// Any metric line gives the font metrics; what is not given then follows
// from the cell: ascent the cell height, descent 0, every glyph on the line
// advancing by the cell width.
namespace FontShapeFile {
inline const QString kFileName = QStringLiteral("shape.txt");

// The shape a file's text describes, for a font of cells width x height;
// `shownPath` names the file in failures, with the line at fault.
Result<FontShape> Parse(QStringView text, qint32 width, qint32 height, const QString& shownPath);

// The file's text: everything the shape holds, glyphs in character order,
// the glyphs spaced like the common one left out. Parse gives the shape back.
QString Format(const FontShape& shape);

// The shape kept in the folder: empty when the folder has no shape file.
Result<FontShape> Read(const QString& folder, qint32 width, qint32 height);
}  // namespace FontShapeFile

}  // namespace glyphoria
