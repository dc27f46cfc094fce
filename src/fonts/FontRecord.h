// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QString>

#include "base/Colour.h"
#include "fonts/FontShape.h"

namespace glyphoria {

// Glyph pixels of a PIC font keep their colours; those of an FNT font are
// tinted. The numbers are those of the descriptor's type line.
enum class FontKind : qint16 { Pic = 0, Fnt = 1 };
inline constexpr FontKind kPicFont = FontKind::Pic;
inline constexpr FontKind kFntFont = FontKind::Fnt;

// How text characters are looked up in a font's character set: exactly, or
// by their case-folded forms.
enum class Comparison : qint32 { Binary = 0, Text = 1 };
inline constexpr Comparison kBinaryCompare = Comparison::Binary;
inline constexpr Comparison kTextCompare = Comparison::Text;

// One font of the catalogue, as its descriptor describes it.
struct FontRecord {
    QString Name;        // the font's directory name, as listed
    QString BitmapPath;  // full path of its glyph strip
    QString Folder;      // the fonts folder it was read from
    QString Charset;     // the characters it draws, in strip order
    qint16 GlyphHeight = 0;
    qint16 GlyphWidth = 0;
    FontKind Kind = kPicFont;
    Colour KeyColor = 0;  // strip background: drawn in the back colour
    Comparison CompareMode = kBinaryCompare;
    // Cells in each row of a strip of several rows (descriptor line 6,
    // "cols:N"), the rows height + 1 pixels apart; 0: all cells in one row.
    qint32 StripColumns = 0;
    // Names, licence and metrics from the folder's shape file; empty without one.
    FontShape Shape;

    bool operator==(const FontRecord&) const = default;
};

}  // namespace glyphoria
