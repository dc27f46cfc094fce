// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "base/Failure.h"
#include "files/OutputFileSet.h"
#include "fontio/GlyphSet.h"

namespace glyphoria {

// Writes a glyph set as a BDF 2.1 font: every glyph its advance (DWIDTH) and
// the tight box of its ink (BBX) on the font's baseline, ENCODING its Unicode
// code point, CHARSET_REGISTRY "ISO10646"; the font's names, ascent and
// descent, default character, copyright and notice as properties. Every
// pixel that is not background is ink, whatever its colour. The space gets
// an empty glyph. A font without metrics advances by its cell width.
namespace BdfWriter {
QByteArray Text(const GlyphSet& set, const QString& name);
// Written into the set, to be put in place with the set's other files; an
// existing file is refused unless `replace`.
[[nodiscard]] std::optional<Failure> Write(const GlyphSet& set, const QString& path,
                                           const QString& name, bool replace, OutputFileSet& files);
// The same as a set of its own.
[[nodiscard]] std::optional<Failure> Write(const GlyphSet& set, const QString& path,
                                           const QString& name, bool replace);
}  // namespace BdfWriter

}  // namespace glyphoria
