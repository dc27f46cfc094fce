// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "Strip.h"

#include <QDir>
#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>
#include <optional>
#include <vector>

#include "SourceText.h"
#include "StripError.h"

namespace glyphoria {

namespace {

// One cell while it is drawn: the colour of every pixel, or nothing for the
// key colour.
class Cell {
public:
    // Every pixel starts without a value, which stands for the key colour.
    Cell(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<size_t>(width * height)) {}

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Gives false outside the cell, so the effects can ask about neighbours beyond the edges. At
    // has no such test and needs coordinates for which Contains holds.
    bool IsSet(int x, int y) const { return Contains(x, y) && At(x, y).has_value(); }
    std::optional<QRgb>& At(int x, int y) { return pixels_[static_cast<size_t>(y * width_ + x)]; }
    const std::optional<QRgb>& At(int x, int y) const {
        return pixels_[static_cast<size_t>(y * width_ + x)];
    }
    bool IsEmpty() const {
        return std::none_of(pixels_.begin(), pixels_.end(),
                            [](const std::optional<QRgb>& pixel) { return pixel.has_value(); });
    }

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_;
    int height_;
    std::vector<std::optional<QRgb>> pixels_;
};

// Checks every paint of the palette, whether or not a glyph uses it, and reports the line that
// declares it.
void CheckPalette(const StripDescriptor& font, const GlyphArt& art) {
    for (const auto& [symbol, paint] : art.Palette) {
        // Each row is tested because a gradient can pass through a forbidden colour between two
        // harmless stops: from 0 at row 0 to 200 at row 2, a channel is 100 in row 1.
        for (int row = 0; row < art.CellHeight; ++row) {
            const QRgb colour = paint.At(row);
            if (colour == font.Key) {
                throw StripError{art.File, paint.Line,
                                 QStringLiteral("symbol %1 is the key colour of %2 in cell row "
                                                "%3; its pixels would be background")
                                     .arg(ShowCharacter(symbol), font.File)
                                     .arg(row)};
            }
            if (!font.Picture &&
                (qRed(colour) != qGreen(colour) || qRed(colour) != qBlue(colour))) {
                throw StripError{art.File, paint.Line,
                                 QStringLiteral("symbol %1 is not grey in cell row %2; %3 makes "
                                                "a tinted (FNT) font, drawn in white and greys")
                                     .arg(ShowCharacter(symbol))
                                     .arg(row)
                                     .arg(font.File)};
            }
        }
    }
}

// Glyphs must match the descriptor's characters one for one and in the same order, since MakeStrip
// pairs them by index.
void CheckCharacters(const StripDescriptor& font, const GlyphArt& art) {
    const qsizetype characters = static_cast<qsizetype>(font.Characters.size());
    const qsizetype glyphs = art.Glyphs.size();
    // Compares the common part first, so a glyph left out in the middle is reported where the
    // order breaks. With A, B, C expected and A, C drawn, C is named as out of order at character
    // 2.
    for (qsizetype i = 0; i < std::min(characters, glyphs); ++i) {
        const GlyphBlock& glyph = art.Glyphs[i];
        const char32_t expected = font.Characters[static_cast<size_t>(i)];
        if (glyph.Character != expected) {
            throw StripError{art.File, glyph.Line,
                             QStringLiteral("glyph %1 is out of order: character %2 of %3 is %4")
                                 .arg(ShowCharacter(glyph.Character))
                                 .arg(i + 1)
                                 .arg(font.File, ShowCharacter(expected))};
        }
    }
    // Here the glyphs present all match, so the missing ones belong at the end; the error points
    // to the last line of the file.
    if (glyphs < characters) {
        throw StripError{
            art.File, art.LineCount,
            QStringLiteral("has %1 glyphs but %2 lists %3 characters; the first without a "
                           "glyph is %4")
                .arg(glyphs)
                .arg(font.File)
                .arg(characters)
                .arg(ShowCharacter(font.Characters[static_cast<size_t>(glyphs)]))};
    }
    if (glyphs > characters) {
        throw StripError{art.File, art.Glyphs[characters].Line,
                         QStringLiteral("glyph %1 is one too many: %2 lists %3 characters")
                             .arg(ShowCharacter(art.Glyphs[characters].Character), font.File)
                             .arg(characters)};
    }
}

// Draws in three layers: the rows, then the outline, then the shadow. The effects fill key pixels
// only, so a drawn pixel keeps its colour.
Cell DrawCell(const GlyphArt& art, const GlyphBlock& glyph) {
    Cell cell(art.CellWidth, art.CellHeight);
    for (int y = 0; y < cell.Height(); ++y) {
        const std::u32string& row = glyph.Rows[y];
        for (int x = 0; x < cell.Width(); ++x) {
            const char32_t symbol = row[static_cast<size_t>(x)];
            if (symbol != art.KeySymbol) {
                // The cell row also picks the colour within a gradient. The lookup finds its paint
                // because ReadRow has refused undeclared symbols.
                cell.At(x, y) = art.Palette.at(symbol).At(y);
            }
        }
    }
    // Tested before the effects, which start from drawn pixels and so could not fill an empty
    // cell.
    if (cell.IsEmpty()) {
        throw StripError{art.File, glyph.Line,
                         QStringLiteral("glyph %1 draws no pixel; every cell needs one that is not "
                                        "the key colour")
                             .arg(ShowCharacter(glyph.Character))};
    }
    if (art.Outline) {
        // The neighbours are read from a copy. In the live cell a new outline pixel would count as
        // drawn for the next one, and the outline would spread to the edge.
        const Cell drawn = cell;
        const Paint& paint = art.Palette.at(art.Outline->Symbol);
        for (int y = 0; y < cell.Height(); ++y) {
            for (int x = 0; x < cell.Width(); ++x) {
                bool touches = false;
                // Looks at the pixel and its eight neighbours, so the outline closes diagonal
                // corners too. Finding the pixel itself does no harm, as drawn pixels are left out
                // below.
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        touches = touches || drawn.IsSet(x + dx, y + dy);
                    }
                }
                if (!drawn.IsSet(x, y) && touches) {
                    cell.At(x, y) = paint.At(y);
                }
            }
        }
    }
    if (art.Shadow) {
        // Copied after the outline, so the outline casts a shadow as well, while shadow pixels
        // cast none.
        const Cell lit = cell;
        const Paint& paint = art.Palette.at(art.Shadow->Symbol);
        for (int y = 0; y < cell.Height(); ++y) {
            for (int x = 0; x < cell.Width(); ++x) {
                const int toX = x + art.Shadow->DeltaX;
                const int toY = y + art.Shadow->DeltaY;
                // With an offset of 1,1 the pixel at 3,4 colours 4,5, in the paint's colour for
                // row 5. Shadow that leaves the cell is dropped, so it cannot reach a separator or
                // the next glyph.
                if (lit.IsSet(x, y) && cell.Contains(toX, toY) && !lit.IsSet(toX, toY)) {
                    cell.At(toX, toY) = paint.At(toY);
                }
            }
        }
    }
    return cell;
}

}  // namespace

// Compares the art with the descriptor before drawing anything, then draws each glyph into a Cell
// and copies it to its place. The size goes first because the later steps use the two cell sizes
// interchangeably.
QImage MakeStrip(const StripDescriptor& font, const GlyphArt& art) {
    if (art.CellWidth != font.CellWidth || art.CellHeight != font.CellHeight) {
        throw StripError{art.File, art.SizeLine,
                         QStringLiteral("the art has cells of %1x%2 but %3 says %4x%5")
                             .arg(art.CellWidth)
                             .arg(art.CellHeight)
                             .arg(font.File)
                             .arg(font.CellWidth)
                             .arg(font.CellHeight)};
    }
    CheckPalette(font, art);
    CheckCharacters(font, art);

    const int count = static_cast<int>(font.Characters.size());
    // One row is added on top and one column between neighbouring cells, with none after the last.
    // Three cells of 7x9 make a strip of 23x10.
    QImage strip((font.CellWidth + 1) * count - 1, font.CellHeight + 1, QImage::Format_RGB32);
    // QImage gives a null image when it cannot make the size asked for, and drawing into that
    // would be lost.
    if (strip.isNull()) {
        throw StripError{font.File, 0, QStringLiteral("the strip is too large to make")};
    }
    // Provides the top row, the separators and the background in one step; the loop below writes
    // only pixels that have a colour.
    strip.fill(font.Key);
    for (int k = 0; k < count; ++k) {
        const Cell cell = DrawCell(art, art.Glyphs[k]);
        const int left = k * (font.CellWidth + 1);
        for (int y = 0; y < cell.Height(); ++y) {
            for (int x = 0; x < cell.Width(); ++x) {
                if (const std::optional<QRgb>& pixel = cell.At(x, y)) {
                    // The added 1 keeps row 0 free for the key colour.
                    strip.setPixel(left + x, 1 + y, *pixel);
                }
            }
        }
    }
    return strip;
}

// Reads the descriptor before the art, so when both are faulty the descriptor's error is the one
// thrown.
QImage MakeStripOfFont(const QString& fontsDirectory, const QString& name) {
    const StripDescriptor font = ReadStripDescriptor(fontsDirectory, name);
    const GlyphArt art =
        ReadGlyphArt(QDir(fontsDirectory).filePath(name + QStringLiteral("/glyphs.txt")));
    return MakeStrip(font, art);
}

// QSaveFile collects the data aside and replaces the target only on commit. When an error is
// thrown before that, a strip already at the path stays as it was.
void WriteStrip(const QImage& strip, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw StripError{path, 0, QStringLiteral("cannot be written: %1").arg(file.errorString())};
    }
    // Qt writes a 32-bit image without alpha channel with 24 bits per pixel.
    QImageWriter writer(&file, "bmp");
    if (!writer.write(strip.convertToFormat(QImage::Format_RGB32))) {
        throw StripError{path, 0,
                         QStringLiteral("cannot be written: %1").arg(writer.errorString())};
    }
    // Errors that show up only when the data is flushed or the file is put in place are reported
    // here.
    if (!file.commit()) {
        throw StripError{path, 0, QStringLiteral("cannot be written: %1").arg(file.errorString())};
    }
}

}  // namespace glyphoria
