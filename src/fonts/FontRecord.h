// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QString>

#include "base/Colour.h"

namespace glyphoria {

// Glyph pixels of a PIC font keep their colours; those of an FNT font are tinted.
enum FontKind : qint16 { kPicFont = 0, kFntFont = 1 };

// How text characters are looked up in a font's character set.
enum CompareMode : qint32 { kBinaryCompare = 0, kTextCompare = 1 };

// One font of the catalogue, as its descriptor describes it.
struct FontRecord {
    QString Name;        // the font's directory name, as listed
    QString BitmapPath;  // full path of its glyph strip
    QString Folder;      // the fonts folder it was read from
    QString Charset;     // the characters it draws, in strip order
    qint16 GlyphHeight = 0;
    qint16 GlyphWidth = 0;
    qint16 Kind = kPicFont;
    Colour KeyColor = 0;  // strip background: drawn in the back colour
    qint32 CompareMode = kBinaryCompare;
    // Cells in each row of a strip of several rows (descriptor line 6,
    // "cols:N"), the rows height + 1 pixels apart; 0: all cells in one row.
    qint32 StripColumns = 0;

    bool operator==(const FontRecord&) const = default;
};

}  // namespace glyphoria
