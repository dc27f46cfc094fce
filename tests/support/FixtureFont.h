// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include "base/Colour.h"
#include "fonts/FontRecord.h"

namespace glyphoria {

// Tiny fonts made in code: glyph strips drawn from character grids, one
// character a pixel, written as BMP files the way font makers ship them.
namespace fixture {

// The colour of a grid character:
//   . key colour (green)      x junk for row 0 and separators (magenta)
//   r red  b blue  y yellow  c cyan  o orange  w white
//   g grey 128  d dark grey 30  k black  n near-black (1,0,1, brightness 0)
// and for expected pictures two more:
//   _ the output picture's own back colour   - the settings' BackColor
Colour ColourOf(QChar c);

inline constexpr Colour kKey = RgbColour(0, 255, 0);
inline constexpr Colour kPictureBack = RgbColour(10, 20, 30);
inline constexpr Colour kSettingsBack = RgbColour(40, 50, 60);

// A picture from rows of grid characters (all rows the same length).
QImage Picture(const QStringList& rows);

// The rows of a picture as grid characters, '?' for colours without one:
// for messages that show where two pictures differ.
QStringList Rows(const QImage& picture);

// Writes the picture as "font.bmp" into directory (made when missing) and
// gives the record of a font drawn from it; the descriptor is not written.
FontRecord WriteFont(const QString& directory, const QImage& strip, qint16 glyphWidth,
                     qint16 glyphHeight, const QString& charset, FontKind kind = kPicFont,
                     Colour key = kKey, Comparison compareMode = kTextCompare);

// Writes "font.dat" for the record into its strip's directory.
void WriteDescriptor(const FontRecord& font);

}  // namespace fixture

}  // namespace glyphoria
