// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/FontCheck.h"

#include <algorithm>

#include <QList>

#include "picturefiles/PictureReader.h"
#include "render/GlyphLookup.h"
#include "render/GlyphStrip.h"
#include "render/MissingGlyphs.h"
#include "render/StripPicture.h"

namespace glyphoria {

namespace {

// At most this many items are named in one sentence; the rest are counted.
constexpr qsizetype kNamedAtMost = 10;

struct Cell {
    qint32 Index;  // 0-based
    char32_t Character;
};

QList<char32_t> CodePoints(const QString& text) {
    QList<char32_t> points;
    GlyphLookup::ForEachCodePoint(text, [&](char32_t c) { points.append(c); });
    return points;
}

// Characters the renderer never looks up: their cells are never drawn.
bool NeverDrawn(char32_t c) { return c == u'\r' || c == u'\n' || c == u' '; }

// Characters whose cell is rightly empty, as fonts made from other formats
// carry them, told by their Unicode properties: the spaces of other widths
// and kinds (no-break, en, em, ideographic...), the format characters (zero
// widths, joiners, marks of direction), the Hangul fillers (letters by
// category, but ignorable by default: the jamo of the Hangul Jamo and
// Compatibility blocks and the halfwidth one that write nothing) and the
// braille pattern without dots (each dot is one bit of the code point).
bool BlankByNature(char32_t c) {
    if (QChar::isSpace(c) || QChar::category(c) == QChar::Other_Format) return true;
    if (QChar::script(c) == QChar::Script_Braille) return (c & 0xFF) == 0;
    const bool hangulFiller = c == 0x115F || c == 0x1160 || c == 0x3164 || c == 0xFFA0;
    return hangulFiller && QChar::script(c) == QChar::Script_Hangul;
}

QString NameCells(const QList<Cell>& cells) {
    QStringList names;
    for (qsizetype i = 0; i < cells.size() && i < kNamedAtMost; ++i) {
        names.append(QStringLiteral("%1 (cell %2)")
                         .arg(MissingGlyphs::Shown(cells[i].Character))
                         .arg(cells[i].Index + 1));
    }
    if (cells.size() > kNamedAtMost) {
        names.append(QStringLiteral("and %1 more").arg(cells.size() - kNamedAtMost));
    }
    return names.join(QStringLiteral(", "));
}

// Whether every pixel of column x, rows 1 to height, of a strip in one row
// (Rgb32) is the key colour: a separator as it should be.
bool ColumnIsKey(const PixelImage& strip, const GlyphStrip::KeyTest& isKey, int x, int height) {
    for (int y = 1; y <= height; ++y) {
        if (!isKey(reinterpret_cast<const Rgb*>(strip.ConstRow(y))[x])) return false;
    }
    return true;
}

}  // namespace

QStringList FontCheck::Problems(const FontRecord& font) {
    // Read as stored: ProblemsOfStrip lays it out in one row.
    const Result<PixelImage> strip = PictureReader::Load(font.BitmapPath);
    if (!strip) {
        QStringList problems{
            QStringLiteral("the strip cannot be read: %1").arg(strip.Error().WithPath())};
        problems.append(CharsetProblems(font));
        return problems;
    }
    return ProblemsOfStrip(strip.Value(), font);
}

QStringList FontCheck::CharsetProblems(const FontRecord& font) {
    QStringList problems;
    const QList<char32_t> characters = CodePoints(font.Charset);
    if (characters.isEmpty()) problems.append(QStringLiteral("the character set is empty"));
    const GlyphLookup lookup(font);
    QList<Cell> twice;
    for (qint32 i = 0; i < characters.size(); ++i) {
        if (NeverDrawn(characters[i])) continue;
        if (lookup.Find(characters[i]) != i) twice.append({i, characters[i]});
    }
    if (!twice.isEmpty()) {
        problems.append(QStringLiteral("characters listed twice, their later cells never drawn: %1")
                            .arg(NameCells(twice)));
    }
    return problems;
}

QStringList FontCheck::ProblemsOfStrip(const PixelImage& stored, const FontRecord& font) {
    // Checked laid out in one row: cell g where StripPicture puts it in such a strip.
    PixelImage strip = StripPicture::OneRow(stored, font);
    if (strip.PixelFormat() != PixelImage::Format::Rgb32)
        strip = strip.ConvertedTo(PixelImage::Format::Rgb32);
    FontRecord oneRow = font;
    oneRow.StripColumns = 0;
    QStringList problems;
    const qint64 width = font.GlyphWidth;
    const qint64 height = font.GlyphHeight;
    const QList<char32_t> characters = CodePoints(font.Charset);
    const qint64 count = characters.size();
    if (width <= 0 || height <= 0) {
        problems.append(
            QStringLiteral("the cell size %1 x %2 draws nothing").arg(width).arg(height));
        problems.append(CharsetProblems(font));
        return problems;
    }
    const qint64 neededWidth = count * (width + 1) - 1;
    if (count > 0 && strip.Width() < neededWidth) {
        problems.append(QStringLiteral("the strip is %1 pixels wide; %2 characters of width %3 "
                                       "need %4")
                            .arg(strip.Width())
                            .arg(count)
                            .arg(width)
                            .arg(neededWidth));
    }
    if (strip.Height() < height + 1) {
        problems.append(QStringLiteral("the strip is %1 pixels high; cells of height %2 need %3")
                            .arg(strip.Height())
                            .arg(height)
                            .arg(height + 1));
    }

    if (GlyphStrip::HasKey(font)) {
        const GlyphStrip::KeyTest isKey(font);
        const int rows = static_cast<int>(std::min<qint64>(height, strip.Height() - 1));
        QList<Cell> badSeparators;
        QList<Cell> emptyCells;
        for (qint32 g = 0; g < count; ++g) {
            const qint64 left = StripPicture::CellOrigin(oneRow, g).X;
            const qint64 separator = left + width;
            // The last cell needs no separator; when the strip has one, it counts.
            if (separator < strip.Width() && rows > 0 &&
                !ColumnIsKey(strip, isKey, static_cast<int>(separator), rows)) {
                badSeparators.append({g, characters[g]});
            }
            if (NeverDrawn(characters[g]) || BlankByNature(characters[g]) ||
                left + width > strip.Width() || rows < height) {
                continue;
            }
            if (GlyphStrip::InkOf(strip, oneRow, g).Width == 0)
                emptyCells.append({g, characters[g]});
        }
        if (!badSeparators.isEmpty()) {
            problems.append(QStringLiteral("separator columns not in the key colour, after %1")
                                .arg(NameCells(badSeparators)));
        }
        if (!emptyCells.isEmpty()) {
            problems.append(
                QStringLiteral("cells entirely in the key colour: %1").arg(NameCells(emptyCells)));
        }
    }
    problems.append(CharsetProblems(font));
    return problems;
}

}  // namespace glyphoria
