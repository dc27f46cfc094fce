// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QImage>
#include <QString>

#include "GlyphArt.h"
#include "StripDescriptor.h"

namespace glyphoria {

// The glyph strip of a font: one cell per character in charset order, each
// followed by one separator column, below one top row; the top row, the
// separators and the background are the key colour. Throws StripError when the
// art does not fit the descriptor: another cell size, glyphs missing, extra or
// out of order, colours that are the key colour (or not grey in a tinted
// font), or a glyph with no pixel drawn.
QImage MakeStrip(const StripDescriptor& font, const GlyphArt& art);

// Reads the descriptor font.dat and the art glyphs.txt of the font
// <fontsDirectory>/<name> and makes its strip. Throws StripError.
QImage MakeStripOfFont(const QString& fontsDirectory, const QString& name);

// Writes the strip as a 24-bit BMP file, replacing the file only once it is
// written completely. Throws StripError on failure.
void WriteStrip(const QImage& strip, const QString& path);

}  // namespace glyphoria
