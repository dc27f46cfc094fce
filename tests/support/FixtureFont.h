// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "base/Colour.h"
#include "base/PixelImage.h"
#include "fonts/FontRecord.h"

namespace glyphoria {

// Tiny fonts made in code, written as font folders ("font.dat" and
// "font.bmp") the way font makers ship them: glyph strips drawn from
// character grids, one character a pixel, or strips whose every glyph pixel
// differs from every other. Every test that needs a font on disk makes it here.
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

// A font of 3 x 3 cells holding the characters, compared that way, on no
// disk: for what the layout makes of a text.
inline FontRecord FontWith(const QString& charset, Comparison compareMode) {
    FontRecord font;
    font.Charset = charset;
    font.CompareMode = compareMode;
    font.GlyphWidth = 3;
    font.GlyphHeight = 3;
    return font;
}

// A picture from rows of grid characters (all rows the same length).
PixelImage Picture(const QStringList& rows);

// The rows of a picture as grid characters, '?' for colours without one:
// for messages that show where two pictures differ.
QStringList Rows(const PixelImage& picture);

// A strip of `cells` glyphs of width x height in which every glyph pixel has
// a colour of its own, but for a diagonal of key pixels in every cell; the
// separators are in the key colour, row 0 is dark green.
PixelImage DistinctStrip(int cells, int width, int height, Colour key);

// Writes the picture as "font.bmp" into directory (made when missing).
void WriteStrip(const QString& directory, const PixelImage& strip);

// Writes the descriptor, as given, as "font.dat" into directory (made when
// missing): for descriptors the record cannot say, short or broken ones.
void WriteDescriptor(const QString& directory, const QByteArray& descriptor);

// Writes the picture as "font.bmp" into directory (made when missing) and
// gives the record of a font drawn from it; the descriptor is not written.
FontRecord WriteFont(const QString& directory, const PixelImage& strip, qint16 glyphWidth,
                     qint16 glyphHeight, const QString& charset, FontKind kind = kPicFont,
                     Colour key = kKey, Comparison compareMode = kTextCompare);

// Writes "font.dat" for the record into its strip's directory.
void WriteDescriptor(const FontRecord& font);

// A fonts directory of its own, removed with it; one font folder per call.
class FontsFolder {
public:
    QString Path() const { return dir_.path(); }
    QString FolderOf(const QString& font) const { return dir_.filePath(font); }
    QString StripPath(const QString& font) const { return FolderOf(font) + "/font.bmp"; }

    // A font folder holding only the descriptor.
    void AddDescriptor(const QString& font, const QByteArray& descriptor) const;
    // A font folder with the descriptor and the strip.
    void AddFont(const QString& font, const QByteArray& descriptor, const PixelImage& strip) const;
    // Any other file, at a path relative to the directory.
    void WriteFile(const QString& relativePath, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
};

}  // namespace fixture

}  // namespace glyphoria
