// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QList>
#include <QRgb>
#include <QString>

#include <map>
#include <optional>
#include <string>

namespace glyphoria {

// How one symbol of the art is coloured: one colour, or colour stops at cell
// rows with the rows between them blended and the rows beyond the outer stops
// taking the outer colours.
struct Paint {
    struct Stop {
        int Row = 0;
        QRgb Colour = 0;
    };
    QList<Stop> Stops;  // at least one, rows increasing
    int Line = 0;       // where the art declares it

    QRgb At(int row) const;
};

// A rule that colours key pixels of a cell after its rows are drawn.
struct Effect {
    char32_t Symbol = 0;  // the paint to use
    int DeltaX = 0;       // shadow offset; unused by the outline
    int DeltaY = 0;
    int Line = 0;
};

// One glyph block: the character and its rows of symbols, top row first.
struct GlyphBlock {
    char32_t Character = 0;
    int Line = 0;  // the line of its "char" line
    QList<std::u32string> Rows;
};

// The parsed contents of a font's art file. Reading checks that the file is
// well formed on its own; whether it fits the font's descriptor is checked
// when the strip is made.
struct GlyphArt {
    QString File;
    int LineCount = 0;
    int CellWidth = 0;
    int CellHeight = 0;
    int SizeLine = 0;
    char32_t KeySymbol = 0;
    std::map<char32_t, Paint> Palette;  // every symbol but the key symbol
    std::optional<Effect> Outline;      // key pixels touching a drawn pixel
    std::optional<Effect> Shadow;       // key pixels at an offset from any other
    QList<GlyphBlock> Glyphs;
};

// Reads and checks an art file. Throws StripError naming the line of the first
// fault.
GlyphArt ReadGlyphArt(const QString& path);

}  // namespace glyphoria
