// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <optional>

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include "base/Failure.h"
#include "base/Result.h"
#include "files/OutputFileSet.h"
#include "fontio/GlyphSet.h"

namespace glyphoria {

// Writes a glyph set as a BMFont font in the text form game engines load:
// NAME.fnt and one page NAME.png of a power-of-two size, the cells packed
// with one pixel between them. The background is transparent; one-colour
// fonts are white (or grey) so that engines can tint them, coloured fonts
// keep their colours. The space gets a char of its own, empty, one cell wide.
namespace BmFontWriter {
inline constexpr int kMaxPageSide = 16384;

struct Packing {
    QSize Page;
    int PerRow = 0;
};

// The smallest page (by area, then squarest) that holds `cells` cells.
std::optional<Packing> Pack(qsizetype cells, int width, int height);

QByteArray Text(const GlyphSet& set, const QString& name, const Packing& packing);
QImage Page(const GlyphSet& set, const Packing& packing);

// Writes folder/NAME.png and folder/NAME.fnt into the set, to be put in
// place with the set's other files; existing files are refused unless
// `replace`, the folder made where missing.
[[nodiscard]] std::optional<Failure> Write(const GlyphSet& set, const QString& folder,
                                           const QString& name, bool replace, OutputFileSet& files);
// The same as a set of its own.
[[nodiscard]] std::optional<Failure> Write(const GlyphSet& set, const QString& folder,
                                           const QString& name, bool replace);
}  // namespace BmFontWriter

}  // namespace glyphoria
