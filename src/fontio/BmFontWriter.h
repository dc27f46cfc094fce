// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>

#include "base/Failure.h"
#include "base/PixelImage.h"
#include "base/Result.h"
#include "files/OutputFileSet.h"
#include "fontio/GlyphPlacement.h"
#include "fontio/GlyphSet.h"

namespace glyphoria {

// Writes a glyph set as a BMFont font, in the text form, the XML form or the
// JSON form that game engines load: NAME.fnt (NAME.xml, NAME.json) and its
// pages, NAME.png or NAME_0.png, NAME_1.png ... of power-of-two sides. Each
// glyph is stored as the tight box of its ink, one pixel apart, with its real
// offsets and advance; base and lineHeight are the font's ascent and ascent +
// descent, its kerning pairs are written, its family, weight and slant are
// face, bold and italic. The background is transparent; one-colour fonts are
// white (or grey) so that engines can tint them, coloured fonts keep their
// colours. The space gets a char of its own, empty. The outline thickness is
// that of an outline baked into the glyphs (GlyphSet::Outline).
namespace BmFontWriter {
inline constexpr int kMaxPageSide = 16384;
// The pages most engines take without complaint.
inline constexpr int kDefaultPageSide = 1024;

enum class Form { Text, Xml, Json };

struct Options {
    int PageSide = kDefaultPageSide;  // a power of two up to kMaxPageSide
    Form Written = Form::Text;
};

// Where each glyph's box lies: its page and its place on it.
struct Packing {
    QSize Page;
    int Pages = 0;
    std::vector<std::pair<int, QPoint>> Places;  // by glyph of PlacedFont::Glyphs
};

// The smallest page (by area, then squarest) that holds every box; when
// none up to pageSide does, pages of pageSide x pageSide, as many as needed.
// Nothing when a box is larger than a page.
std::optional<Packing> Pack(const std::vector<QSize>& boxes, int pageSide);

// The description in the form asked for, the pages named by their files.
QByteArray Text(const GlyphSet& set, const GlyphPlacement::PlacedFont& font, const QString& name,
                const Packing& packing, const QStringList& pageFiles, Form form);
PixelImage Page(const GlyphSet& set, const GlyphPlacement::PlacedFont& font, const Packing& packing,
                int page);

// Writes the pages and then the description into the set, to be put in place
// with the set's other files; existing files are refused unless `replace`,
// the folder made where missing.
[[nodiscard]] std::optional<Failure> Write(const GlyphSet& set, const QString& folder,
                                           const QString& name, bool replace, OutputFileSet& files,
                                           const Options& options = {});
// The same as a set of its own.
[[nodiscard]] std::optional<Failure> Write(const GlyphSet& set, const QString& folder,
                                           const QString& name, bool replace,
                                           const Options& options = {});
}  // namespace BmFontWriter

}  // namespace glyphoria
