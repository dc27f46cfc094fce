// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/FontFolderReader.h"

#include <utility>

#include <QHash>
#include <QList>

#include "render/GlyphLookup.h"
#include "render/GlyphStrip.h"
#include "render/StripPicture.h"
#include "render/Surface.h"

namespace glyphoria {

namespace {

void CopyCell(const PixelImage& strip, const FontRecord& font, qsizetype cell, qsizetype glyph,
              GlyphSet& set) {
    const GlyphStrip::KeyTest isKey(font);
    const qint64 left = cell * (qint64(font.GlyphWidth) + 1);
    for (int y = 0; y < set.Height() && y + 1 < strip.Height(); ++y) {
        const auto* row = reinterpret_cast<const Rgb*>(strip.ConstRow(y + 1));
        for (int x = 0; x < set.Width() && left + x < strip.Width(); ++x) {
            const Rgb pixel = row[left + x] | 0xFF000000u;
            if (isKey(pixel)) continue;
            if (font.Kind == kFntFont) {
                const int grey = (RgbRed(pixel) + RgbGreen(pixel) + RgbBlue(pixel)) / 3;
                set.SetPixel(glyph, x, y, MakeRgb(grey, grey, grey));
            } else {
                set.SetPixel(glyph, x, y, pixel);
            }
        }
    }
}

// A cell of its own for `other`, a copy of cell `glyph`, spaced alike.
void AddCopy(GlyphSet& set, qsizetype glyph, char32_t other) {
    if (set.Contains(other) || !set.HasRoomForOneMore()) return;
    const qsizetype copy = set.Add(other);
    if (copy < 0) return;
    for (int y = 0; y < set.Height(); ++y) {
        for (int x = 0; x < set.Width(); ++x) set.SetPixel(copy, x, y, set.Pixel(glyph, x, y));
    }
    const auto metrics = set.Shape.Glyphs.constFind(set.Character(glyph));
    if (metrics != set.Shape.Glyphs.cend()) set.Shape.Glyphs.insert(other, *metrics);
}

// The other letter case of each letter, drawn by the same cell.
void AddOtherCases(GlyphSet& set) {
    const qsizetype size = set.Size();
    for (qsizetype g = 0; g < size; ++g) {
        const char32_t c = set.Character(g);
        for (char32_t other : {QChar::toLower(c), QChar::toUpper(c)}) {
            if (other != c) AddCopy(set, g, other);
        }
    }
}

// The characters drawn with another's glyph get cells of their own: the
// formats written from a set give every character its glyph.
void AddAliases(GlyphSet& set) {
    const QHash<char32_t, char32_t> aliases = std::exchange(set.Shape.Aliases, {});
    for (auto alias = aliases.cbegin(); alias != aliases.cend(); ++alias) {
        const qsizetype glyph = set.IndexOf(alias.value());
        if (glyph >= 0) AddCopy(set, glyph, alias.key());
    }
}

}  // namespace

GlyphSet FontFolderReader::FromStrip(const PixelImage& strip, const FontRecord& font) {
    const PixelImage pixels = strip.ConvertedTo(PixelImage::Format::Rgb32);
    GlyphSet set(std::max<int>(font.GlyphWidth, 0), std::max<int>(font.GlyphHeight, 0));
    set.Name = font.Name;
    set.Coloured = font.Kind != kFntFont;
    set.Shape = font.Shape;
    // Each character gets the cell the renderer finds for it: with text
    // comparison "a" may find an "A" listed before it.
    const GlyphLookup lookup(font);
    GlyphLookup::ForEachCodePoint(font.Charset, [&](char32_t c) {
        const qsizetype glyph = set.HasRoomForOneMore() ? set.Add(c) : -1;
        if (glyph >= 0) CopyCell(pixels, font, lookup.Find(c), glyph, set);
    });
    AddAliases(set);
    if (font.CompareMode == kTextCompare) AddOtherCases(set);
    return set;
}

Result<GlyphSet> FontFolderReader::Read(const FontRecord& font) {
    Result<PixelImage> strip = StripPicture::Load(font);
    if (!strip) return strip.Error();
    return FromStrip(strip.Value(), font);
}

}  // namespace glyphoria
