// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "FixtureFont.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "render/PictureFile.h"
#include "render/Surface.h"

namespace glyphoria {

namespace fixture {

namespace {

// A letter of the fixture drawings and the colour it stands for. The table is read both ways:
// ColourOf goes from letter to colour, Rows from colour to letter.
struct Entry {
    char Letter;
    Colour Value;
};

// Both searches stop at the first match, so the order counts: if two entries had the same colour,
// Rows would write the earlier letter for both. A new entry needs a letter and a colour of its own
// to survive the round trip.
constexpr Entry kPalette[] = {
    {'.', kKey},
    {'x', RgbColour(255, 0, 255)},
    {'r', RgbColour(255, 0, 0)},
    {'b', RgbColour(0, 0, 255)},
    {'y', RgbColour(255, 255, 0)},
    {'c', RgbColour(0, 255, 255)},
    {'o', RgbColour(255, 128, 0)},
    {'w', RgbColour(255, 255, 255)},
    {'g', RgbColour(128, 128, 128)},
    {'d', RgbColour(30, 30, 30)},
    {'k', RgbColour(0, 0, 0)},
    {'n', RgbColour(1, 0, 1)},
    {'_', kPictureBack},
    {'-', kSettingsBack},
};

}  // namespace

Colour ColourOf(QChar c) {
    for (const Entry& entry : kPalette) {
        if (c == QLatin1Char(entry.Letter)) return entry.Value;
    }
    // qFatal ends the program, so a mistyped letter in a drawing stops the test run at once, and
    // no value needs to be returned here.
    qFatal("no fixture colour for '%c'", c.toLatin1());
}

PixelImage Picture(const QStringList& rows) {
    const int height = static_cast<int>(rows.size());
    // The first row sets the width for the whole picture; an empty list gives a picture of 0 x 0.
    const int width = height == 0 ? 0 : static_cast<int>(rows.front().size());
    PixelImage picture(width, height, PixelImage::Format::Rgb32);
    for (int y = 0; y < height; ++y) {
        // Every row must be as long as the first. Q_ASSERT checks this only in builds that keep
        // assertions.
        Q_ASSERT(rows[y].size() == width);
        for (int x = 0; x < width; ++x) picture.SetPixel(x, y, ToRgb(ColourOf(rows[y][x])));
    }
    return picture;
}

QStringList Rows(const PixelImage& picture) {
    QStringList rows;
    for (int y = 0; y < picture.Height(); ++y) {
        QString row;
        for (int x = 0; x < picture.Width(); ++x) {
            const Colour colour = FromRgb(picture.Pixel(x, y));
            // Stays for a colour outside the palette. No entry uses '?', so such a pixel shows up
            // in a comparison of rows instead of ending the run.
            QChar letter = u'?';
            for (const Entry& entry : kPalette) {
                if (entry.Value == colour) {
                    letter = QLatin1Char(entry.Letter);
                    break;
                }
            }
            row += letter;
        }
        rows.append(row);
    }
    return rows;
}

PixelImage DistinctStrip(int cells, int width, int height, Colour key) {
    // Each cell takes its width and one separator column, except the last, which has no separator;
    // one extra row lies on top. Three cells of 2 x 1 make a strip 3 * 3 - 1 = 8 wide and 2 high.
    PixelImage strip(cells * (width + 1) - 1, height + 1, PixelImage::Format::Rgb32);
    strip.Fill(MakeRgb(0, 128, 0));  // row 0: never drawn
    for (int cell = 0; cell < cells; ++cell) {
        // Separators in the key colour, as a sound strip has them.
        for (int y = 1; y <= height && cell + 1 < cells; ++y) {
            strip.SetPixel(cell * (width + 1) + width, y, ToRgb(key));
        }
        for (int x = 0; x < width; ++x) {
            for (int y = 1; y <= height; ++y) {
                // Key pixels lie on diagonals that move by one column from cell to cell: in row 1,
                // cell 0 has one at x = 2 and cell 1 at x = 1.
                const bool isKey = (x + y + cell) % 3 == 0;
                // Red tells the cell, green the column and blue the row, so a pixel drawn from the
                // wrong place is noticed: cell 2, x = 1, y = 1 gives 50, 80, 45. The sums stay
                // within 255 for up to 44 cells, 10 columns and 15 rows.
                const Colour colour =
                    isKey ? key : RgbColour(40 + 5 * cell, 60 + 20 * x, 30 + 15 * y);
                strip.SetPixel(cell * (width + 1) + x, y, ToRgb(colour));
            }
        }
    }
    return strip;
}

void WriteStrip(const QString& directory, const PixelImage& strip) {
    QDir().mkpath(directory);
    const auto failure = PictureFile::SaveImage(strip, directory + QStringLiteral("/font.bmp"));
    if (failure) qFatal("cannot write a fixture strip: %s", qPrintable(failure->Description));
}

void WriteDescriptor(const QString& directory, const QByteArray& descriptor) {
    QDir().mkpath(directory);
    QFile file(directory + QStringLiteral("/font.dat"));
    // A short write counts as a failure too, so no test goes on with half a descriptor.
    if (!file.open(QIODevice::WriteOnly) || file.write(descriptor) != descriptor.size()) {
        qFatal("cannot write a fixture descriptor in %s", qPrintable(directory));
    }
}

// Writes only the strip and returns the record built in memory. A test that needs the font
// described on disk as well passes the record to WriteDescriptor. The font is named after the last
// part of the directory: "w" for a path ending in "/w".
FontRecord WriteFont(const QString& directory, const PixelImage& strip, qint16 glyphWidth,
                     qint16 glyphHeight, const QString& charset, FontKind kind, Colour key,
                     Comparison compareMode) {
    FontRecord font;
    font.Name = QFileInfo(directory).fileName();
    font.BitmapPath = directory + QStringLiteral("/font.bmp");
    font.Charset = charset;
    font.GlyphWidth = glyphWidth;
    font.GlyphHeight = glyphHeight;
    font.Kind = kind;
    font.KeyColor = key;
    font.CompareMode = compareMode;
    WriteStrip(directory, strip);
    return font;
}

// Turns the record back into descriptor text: a 2 x 1 font with the set "ab-i" starts with
// "sz:2,1" and "chrs:x2:ab-i".
void WriteDescriptor(const FontRecord& font) {
    qint16 red = static_cast<qint16>(font.KeyColor.Red());
    qint16 green = static_cast<qint16>(font.KeyColor.Green());
    qint16 blue = static_cast<qint16>(font.KeyColor.Blue());
    // "x2:" keeps a short set from being read as a shorthand code.
    const QString text =
        QStringLiteral("sz:%1,%2\r\nchrs:x2:%3\r\ntype:%4\r\ncolor:%5,%6,%7\r\ncomp:%8\r\n")
            .arg(font.GlyphWidth)
            .arg(font.GlyphHeight)
            .arg(font.Charset)
            .arg(font.Kind == kFntFont ? QStringLiteral("FNT") : QStringLiteral("PIC"))
            .arg(red)
            .arg(green)
            .arg(blue)
            .arg(font.CompareMode == kTextCompare ? QStringLiteral("TEXT") : QStringLiteral("BIN"));
    // The folder is taken from BitmapPath, so font.dat lands beside the font.bmp that WriteFont
    // wrote.
    WriteDescriptor(QFileInfo(font.BitmapPath).path(), text.toUtf8());
}

void FontsFolder::AddDescriptor(const QString& font, const QByteArray& descriptor) const {
    // The bytes are written as given and no strip is added, so a test can also set up a folder
    // with a malformed descriptor.
    WriteDescriptor(FolderOf(font), descriptor);
}

void FontsFolder::AddFont(const QString& font, const QByteArray& descriptor,
                          const PixelImage& strip) const {
    // Nothing compares the descriptor with the strip; their sizes agree only if the caller makes
    // them.
    WriteDescriptor(FolderOf(font), descriptor);
    WriteStrip(FolderOf(font), strip);
}

void FontsFolder::WriteFile(const QString& relativePath, const QByteArray& bytes) const {
    // Unlike the two writers above, this creates no folders: the parent of relativePath must exist
    // already, or the open fails and ends the run.
    QFile file(dir_.filePath(relativePath));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write %s", qPrintable(file.fileName()));
    }
}

}  // namespace fixture

}  // namespace glyphoria
