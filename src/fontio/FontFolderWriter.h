// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <optional>

#include <QString>

#include "base/Colour.h"
#include "base/Failure.h"
#include "base/PixelImage.h"
#include "base/Result.h"
#include "fontio/GlyphSet.h"
#include "picturefiles/PictureCheck.h"

namespace glyphoria {

// Makes a font folder of the catalogue from a glyph set: "font.dat" and the
// glyph strip "font.bmp", the characters compared as the set says, and
// "shape.txt" when the set has a shape, through FolderReplacement: a failure
// or an interruption leaves no half-made font behind, and a replaced font
// folder that is a link is unlinked, its target left alone.
namespace FontFolderWriter {
// A folder name's length in UTF-8 bytes: the file systems take 255.
inline constexpr int kLongestName = 200;
// A strip side longer than this cannot be read back by the program.
inline constexpr int kMaxStripSide = int(PictureCheck::kMaxSide);

// Writes the folder `parent/name` (making parent when missing). An existing
// folder of that name is refused, or with `replace` replaced whole.
[[nodiscard]] std::optional<Failure> Write(const GlyphSet& set, const QString& parent,
                                           const QString& name, bool replace);

// What is wrong with a folder name, or nothing: it must be one plain,
// visible name that the catalogue lists.
std::optional<Reason> NameProblem(const QString& name);
// A name made fit for a folder: separators, control characters and the
// characters Windows refuses become "-", leading dots and underscores go.
QString SafeName(const QString& name);

// The descriptor's lines for the set, and its strip.
QString Descriptor(const GlyphSet& set, Colour key, qsizetype cellsPerRow);
PixelImage Strip(const GlyphSet& set, Colour key, qsizetype cellsPerRow);
// The strip's BMP file, in BmpEncoder's form of Strip(); a set of few
// colours is written from its cells, without the strip at four bytes a pixel.
Result<QByteArray> StripFile(const GlyphSet& set, Colour key, qsizetype cellsPerRow);
// The key colour: one that no pixel of the set has.
Colour KeyFor(const GlyphSet& set);
// How many cells one strip row holds: all of them when one row is narrow
// enough, otherwise as many as kMaxStripSide allows.
qsizetype CellsPerRow(const GlyphSet& set);
}  // namespace FontFolderWriter

}  // namespace glyphoria
