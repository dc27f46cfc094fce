// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>

#include <QHash>
#include <QString>

namespace glyphoria {

// Where one glyph's cell sits against the pen and the line, and how far the
// pen then moves. The cell's top-left pixel lies OffsetX columns right of the
// pen and OffsetY rows above the baseline (negative: below it).
struct GlyphMetrics {
    qint32 Advance = 0;
    qint32 OffsetX = 0;
    qint32 OffsetY = 0;

    bool operator==(const GlyphMetrics&) const = default;
};

// A font's shape beyond its cells: its names and licence, and, when it has
// metrics, how its glyphs are spaced. Glyphs are named by the character the
// strip draws them for (their first place in the character set); a font folder
// keeps the shape in "shape.txt" beside font.dat (FontShapeFile).
struct FontShape {
    // Names and properties, as the font's maker gave them; empty when unknown.
    QString Family;
    QString Weight;  // "Bold", "Medium" ...
    QString Slant;   // "R" roman, "I" italic, "O" oblique ...
    QString Foundry;
    QString Copyright;
    QString Notice;  // the licence notice; lines apart by "\n"
    qint32 PixelSize = 0;

    // Without metrics the font is spaced as a font without a shape is.
    bool HasMetrics = false;
    // Rows above and below the baseline: lines lie Ascent + Descent apart.
    qint32 Ascent = 0;
    qint32 Descent = 0;
    // Every glyph not listed in Glyphs.
    GlyphMetrics Common;
    QHash<char32_t, GlyphMetrics> Glyphs;
    // Pixels added to the advance between two characters: KerningKey(left, right).
    QHash<quint64, qint32> Kerning;
    // Characters drawn with the glyph of another: alias -> the glyph's character.
    QHash<char32_t, char32_t> Aliases;
    // Drawn for a character the font lacks.
    std::optional<char32_t> DefaultCharacter;

    static quint64 KerningKey(char32_t left, char32_t right) {
        return (quint64(left) << 32) | right;
    }

    const GlyphMetrics& MetricsOf(char32_t c) const {
        const auto found = Glyphs.constFind(c);
        return found == Glyphs.constEnd() ? Common : *found;
    }
    qint32 KerningOf(char32_t left, char32_t right) const {
        return Kerning.value(KerningKey(left, right), 0);
    }

    // The metrics a font of cells width x height has when nothing else is
    // known: every cell on the line, advancing by its width.
    static FontShape CellMetrics(qint32 width, qint32 height) {
        FontShape shape;
        shape.HasMetrics = true;
        shape.Ascent = height;
        shape.Common = {width, 0, height};
        return shape;
    }

    // Takes the names, the licence, the aliases and the default character of
    // another shape, leaving the metrics as they are.
    void TakeNamesOf(const FontShape& names) {
        Family = names.Family;
        Weight = names.Weight;
        Slant = names.Slant;
        Foundry = names.Foundry;
        Copyright = names.Copyright;
        Notice = names.Notice;
        PixelSize = names.PixelSize;
        Aliases = names.Aliases;
        DefaultCharacter = names.DefaultCharacter;
    }

    // Leaves out the glyphs spaced like the common one.
    void DropCommon() {
        Glyphs.removeIf([this](const auto& glyph) { return glyph.value() == Common; });
    }

    // The most frequent of the advances, for the common glyph.
    static qint32 MostFrequent(const QHash<char32_t, GlyphMetrics>& glyphs, qint32 otherwise) {
        QHash<qint32, qsizetype> counts;
        for (const GlyphMetrics& metrics : glyphs) ++counts[metrics.Advance];
        qint32 best = otherwise;
        qsizetype most = 0;
        for (auto count = counts.cbegin(); count != counts.cend(); ++count) {
            if (count.value() > most || (count.value() == most && count.key() < best)) {
                best = count.key();
                most = count.value();
            }
        }
        return best;
    }

    // True when there is nothing to keep: no names, no metrics.
    bool IsEmpty() const { return *this == FontShape(); }

    bool operator==(const FontShape&) const = default;
};

}  // namespace glyphoria
