// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <optional>

#include <QList>
#include <QString>
#include "base/PixelImage.h"

#include "base/Colour.h"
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
}  // namespace SheetReader

}  // namespace glyphoria
