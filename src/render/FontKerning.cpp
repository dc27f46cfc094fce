// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/FontKerning.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <QSet>

#include "render/GlyphLookup.h"
#include "render/GlyphStrip.h"
#include "render/InkKerning.h"
#include "render/TextLayout.h"

namespace glyphoria {

namespace {

// The glyphs the layout draws for the characters: the first cell of each
// character, and its ink.
struct DrawnGlyph {
    qint32 Glyph;
    char32_t Character;
    InkSpan Ink;
};

// Walks the cells in strip order and keeps a character's first cell, the one GlyphLookup also
// finds for it. Characters are compared as they stand, not case-folded, so "a" and "A" are two
// entries even where the font looks them up alike.
std::vector<DrawnGlyph> InkedGlyphs(const FontRecord& font, const PixelImage& strip,
                                    const GlyphLookup& lookup) {
    std::vector<DrawnGlyph> glyphs;
    QSet<char32_t> seen;
    for (qint32 glyph = 0; glyph < lookup.Size(); ++glyph) {
        const char32_t c = lookup.CharacterOf(glyph);
        if (seen.contains(c)) continue;
        // Marked before the ink is measured: a character whose first cell is blank is left out
        // altogether, even if a later cell of it has ink.
        seen.insert(c);
        const InkSpan ink = GlyphStrip::InkOf(strip, font, glyph);
        if (ink.Width > 0) glyphs.push_back({glyph, c, ink});
    }
    return glyphs;
}

}  // namespace

FontShape FontKerning::InkMetrics(const FontRecord& font, const PixelImage& strip) {
    FontShape shape = font.Shape;
    const qint32 height = font.GlyphHeight;
    shape.HasMetrics = true;
    shape.Ascent = height;
    shape.Descent = 0;
    // A space, and a glyph without ink, advance by half a cell.
    shape.Common = {static_cast<qint32>(TextLayout::SpaceWidth(font)), 0, height};
    // Entries copied from font.Shape would otherwise stay behind for the characters that get none
    // below.
    shape.Glyphs.clear();
    const GlyphLookup lookup(font);
    // A glyph with ink in columns 2 to 6 (Left 2, Width 5) gets the advance 5 and the offset -2:
    // its cell starts two pixels before the pen.
    for (const DrawnGlyph& glyph : InkedGlyphs(font, strip, lookup)) {
        // The ink starts at the pen, and the pen moves past it.
        if (glyph.Character != U' ')
            shape.Glyphs.insert(glyph.Character, {glyph.Ink.Width, -glyph.Ink.Left, height});
    }
    shape.DropCommon();
    return shape;
}

// Measures each ordered pair of inked glyphs at the place the metrics put them and stores the pull
// as negative kerning. Both refusals come before any glyph is read.
Result<FontKerning::Kerned> FontKerning::Of(const FontRecord& font, const PixelImage& strip,
                                            qint32 gap) {
    const GlyphLookup lookup(font);
    // The work grows with the square of this number: 2048 glyphs already make about 4.2 million
    // pairs. Size() counts repeated characters too.
    if (lookup.Size() > kMaxGlyphs) {
        return Failure{
            kInvalidArgument,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                     "%1 has %2 characters; kerning by the ink is worked out "
                                     "for fonts of at most %3"),
                   {font.Name, lookup.Size(), kMaxGlyphs})};
    }
    if (strip.IsNull()) {
        return Failure{
            kInvalidArgument,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "%1: the glyph strip could not be read"),
                   {font.Name})};
    }
    Kerned kerned;
    kerned.Shape = font.Shape.HasMetrics ? font.Shape : InkMetrics(font, strip);
    kerned.Kept = font.Shape.Kerning.size();
    const FontShape& shape = kerned.Shape;
    const std::vector<DrawnGlyph> glyphs = InkedGlyphs(font, strip, lookup);
    // The callback holds strip and font by reference, so both must outlive this object.
    InkKerning kerning([&](qint32 glyph) { return GlyphStrip::InkRowsOf(strip, font, glyph); },
                       lookup.Size());
    QHash<quint64, qint32> found;
    for (const DrawnGlyph& left : glyphs) {
        const GlyphMetrics& l = shape.MetricsOf(left.Character);
        for (const DrawnGlyph& right : glyphs) {
            const quint64 key = FontShape::KerningKey(left.Character, right.Character);
            // Skipping the font's own pairs here is what keeps the insert at the end from
            // replacing them.
            if (font.Shape.Kerning.contains(key)) continue;
            const GlyphMetrics& r = shape.MetricsOf(right.Character);
            // Where the layout puts the right cell after the left one, and
            // how much lower (TextLayout's metrics spacing).
            const qint64 apart = qint64(l.Advance) + gap + r.OffsetX - l.OffsetX;
            // Under InkMetrics every glyph has the cell height as its OffsetY, so the drop is 0
            // there; only a font with its own metrics can shift one cell against the other.
            const qint64 drop = qint64(l.OffsetY) - r.OffsetY;
            const qint64 pull =
                kerning.Pull(left.Glyph, left.Ink, right.Glyph, right.Ink, apart, drop);
            // A pull of 3 is stored as -3. The cap keeps the stored value at -32767 or above,
            // within 16 bits.
            if (pull > 0) {
                found.insert(key, static_cast<qint32>(
                                      -std::min<qint64>(pull, std::numeric_limits<qint16>::max())));
            }
        }
    }
    kerned.Found = found.size();
    kerned.Shape.Kerning.insert(found);
    return kerned;
}

}  // namespace glyphoria
