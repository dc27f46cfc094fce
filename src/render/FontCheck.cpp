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

// Walks the text with the lookup's own visitor, so an entry's index here is the cell number
// GlyphLookup counts for it, even after a surrogate pair, whose two UTF-16 units give one entry.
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

// A font with metrics says where a glyph is blank on purpose: one that moves
// the pen and has no ink is a space of the font's own (a figure space, a
// blank the font's maker drew as one). Without an advance it draws nothing
// at all, and that still is a fault.
bool BlankByMetrics(const FontShape& shape, char32_t c) {
    return shape.HasMetrics && shape.MetricsOf(c).Advance > 0;
}

Reason NameCells(const QList<Cell>& cells) {
    const auto named = [&](qsizetype i) {
        return Reason(
            QT_TRANSLATE_NOOP("glyphoria::Reason", "%1 (cell %2)"),
            {MissingGlyphs::Shown(cells[i].Character), QString::number(cells[i].Index + 1)});
    };
    Reason names = named(0);
    for (qsizetype i = 1; i < cells.size() && i < kNamedAtMost; ++i)
        names = Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "%1, %2"), {names, named(i)});
    if (cells.size() > kNamedAtMost) {
        names = Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "%1, and %2 more"),
                       {names, QString::number(cells.size() - kNamedAtMost)});
    }
    return names;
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

QList<Reason> FontCheck::Problems(const FontRecord& font) {
    // Read as stored: ProblemsOfStrip lays it out in one row.
    const Result<PixelImage> strip = PictureReader::Load(font.BitmapPath);
    if (!strip) {
        const Failure& failure = strip.Error();
        QList<Reason> problems{
            failure.Path.isEmpty()
                ? Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "the strip cannot be read: %1"),
                         {failure.Why})
                : Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "the strip cannot be read: %1: %2"),
                         {failure.Path, failure.Why})};
        problems.append(CharsetProblems(font));
        return problems;
    }
    return ProblemsOfStrip(strip.Value(), font);
}

QList<Reason> FontCheck::CharsetProblems(const FontRecord& font) {
    QList<Reason> problems;
    const QList<char32_t> characters = CodePoints(font.Charset);
    if (characters.isEmpty())
        problems.append(
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "the character set is empty"), {}));
    const GlyphLookup lookup(font);
    QList<Cell> twice;
    for (qint32 i = 0; i < characters.size(); ++i) {
        if (NeverDrawn(characters[i])) continue;
        if (lookup.Find(characters[i]) != i) twice.append({i, characters[i]});
    }
    if (!twice.isEmpty()) {
        problems.append(
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                     "characters listed twice, their later cells never drawn: %1"),
                   {NameCells(twice)}));
    }
    return problems;
}

QList<Reason> FontCheck::ProblemsOfStrip(const PixelImage& stored, const FontRecord& font) {
    // Checked laid out in one row: cell g where StripPicture puts it in such a strip.
    PixelImage strip = StripPicture::OneRow(stored, font);
    if (strip.PixelFormat() != PixelImage::Format::Rgb32)
        strip = strip.ConvertedTo(PixelImage::Format::Rgb32);
    FontRecord oneRow = font;
    oneRow.StripColumns = 0;
    QList<Reason> problems;
    const qint64 width = font.GlyphWidth;
    const qint64 height = font.GlyphHeight;
    const QList<char32_t> characters = CodePoints(font.Charset);
    const qint64 count = characters.size();
    if (width <= 0 || height <= 0) {
        problems.append(
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "the cell size %1 x %2 draws nothing"),
                   {QString::number(width), QString::number(height)}));
        problems.append(CharsetProblems(font));
        return problems;
    }
    const qint64 neededWidth = count * (width + 1) - 1;
    if (count > 0 && strip.Width() < neededWidth) {
        problems.append(Reason(
            QT_TRANSLATE_NOOP("glyphoria::Reason",
                              "the strip is %1 pixels wide; %2 characters of width %3 need %4"),
            {QString::number(strip.Width()), QString::number(count), QString::number(width),
             QString::number(neededWidth)}));
    }
    if (strip.Height() < height + 1) {
        problems.append(
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                     "the strip is %1 pixels high; cells of height %2 need %3"),
                   {QString::number(strip.Height()), QString::number(height),
                    QString::number(height + 1)}));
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
                BlankByMetrics(font.Shape, characters[g]) || left + width > strip.Width() ||
                rows < height) {
                continue;
            }
            if (GlyphStrip::InkOf(strip, oneRow, g).Width == 0)
                emptyCells.append({g, characters[g]});
        }
        if (!badSeparators.isEmpty()) {
            problems.append(
                Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                         "separator columns not in the key colour, after %1"),
                       {NameCells(badSeparators)}));
        }
        if (!emptyCells.isEmpty()) {
            problems.append(Reason(
                QT_TRANSLATE_NOOP("glyphoria::Reason", "cells entirely in the key colour: %1"),
                {NameCells(emptyCells)}));
        }
    }
    problems.append(CharsetProblems(font));
    return problems;
}

}  // namespace glyphoria
