// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "base/Colour.h"
#include "base/PixelImage.h"
#include "base/Result.h"
#include "fontio/GlyphSet.h"
#include "fontio/InkColours.h"

namespace glyphoria {

// Cuts a picture of cells in a grid (a tile sheet) into a glyph set: cells
// read left to right, top to bottom, one character each. Cells entirely in the
// key colour (or transparent) are left out with their characters.
namespace SheetReader {
struct Layout {
    int CellWidth = 0;
    int CellHeight = 0;
    int SpacingX = 0;  // between cells
    int SpacingY = 0;
    int OffsetX = 0;  // of the first cell
    int OffsetY = 0;
    QList<char32_t> Characters;  // one a cell, in reading order
    std::optional<Colour> Key;   // default: the top-left pixel's colour
    InkColours::Kind Kind = InkColours::Kind::kAuto;
};

// The characters of the named orders: "ascii" (32 to 126) and "cp437"
// (the 256 codes of the PC's code page, its pictures for 1 to 31 and 127).
std::optional<QList<char32_t>> Order(const QString& name);

Result<GlyphSet> Read(const PixelImage& sheet, const Layout& layout, const QString& path);

// Metrics for a sheet's glyphs, which it has none of: each glyph on the line
// advancing by `advance` (else the cell width), those `advanceLines` name by
// their own. A line is "CHAR ADVANCE", optionally the offsets x and y too,
// as a glyph line of shape.txt without its keyword; blank lines and lines
// starting with "#" say nothing. Characters the set has no glyph for are
// left out; `path` names the file in failures, with the line at fault.
Result<FontShape> Spacing(const GlyphSet& set, std::optional<int> advance,
                          const QStringList& advanceLines, const QString& path);
}  // namespace SheetReader

}  // namespace glyphoria
