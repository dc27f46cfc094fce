// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/TextLayout.h"

#include <algorithm>
#include <bitset>
#include <limits>

#include <QSet>

#include "render/GlyphLookup.h"

namespace glyphoria {

namespace {

// Which missing characters were already listed. A text full of characters
// the font lacks asks at each of them, so the basic plane is a bitmap.
struct SeenOnce {
    std::bitset<0x10000> basic;
    QSet<char32_t> beyond;

    // True the first time for each character.
    bool Add(char32_t c) {
        if (c < basic.size()) {
            if (basic.test(c)) return false;
            basic.set(c);
            return true;
        }
        if (beyond.contains(c)) return false;
        beyond.insert(c);
        return true;
    }
};

}  // namespace

TextLayout TextLayout::Build(QStringView text, const FontRecord& font,
                             const RenderSettings& settings, const InkMeasure& inkOf) {
    TextLayout layout;
    layout.glyphWidth_ = font.GlyphWidth;
    layout.glyphHeight_ = font.GlyphHeight;
    const qint64 gap = settings.NoIndents ? 0 : settings.CharGap;
    const qint64 lineGap = settings.NoIndents ? 0 : settings.LineGap;
    layout.stepX_ = qint64(font.GlyphWidth) + gap;
    layout.stepY_ = qint64(font.GlyphHeight) + lineGap;
    layout.left_ = settings.LeftMargin;
    layout.top_ = settings.UpperMargin;
    layout.reach_ = {0, std::max<qint64>(font.GlyphHeight, 0)};
    layout.tabSize_ = std::max<qint64>(settings.TabSize, 1);

    const GlyphLookup lookup(font);
    layout.glyphCount_ = lookup.Size();
    layout.spacing_ = !settings.Proportional  ? Spacing::Cells
                      : font.Shape.HasMetrics ? Spacing::Metrics
                                              : Spacing::Ink;
    layout.spaceAdvance_ = SpaceWidth(font) + gap;
    layout.cells_.reserve(static_cast<size_t>(text.size()));
    switch (layout.spacing_) {
        case Spacing::Cells:
            layout.LayOutMonospace(text, lookup);
            break;
        case Spacing::Ink:
            layout.LayOutProportional(text, lookup, inkOf);
            break;
        case Spacing::Metrics:
            layout.stepY_ = qint64(font.Shape.Ascent) + font.Shape.Descent + lineGap;
            layout.LayOutMetrics(text, font.Shape, lookup, inkOf);
            break;
    }
    return layout;
}

namespace {

// What a character of the text does: a glyph cell (0 and up), or one of these.
constexpr qint32 kMissing = -1;  // a character the font lacks
constexpr qint32 kNothing = -2;  // a line feed alone neither starts a line nor moves along it
constexpr qint32 kLineBreak = -3;
constexpr qint32 kSpace = -4;
constexpr qint32 kTab = -5;  // advances to the next tab stop

// The one rule for every character, for every spacing: `found` is its cell
// in the font (GlyphLookup::ForEachCharacter). A character the font lacks is
// listed, the first time it occurs, and drawn with the default glyph where
// the font has one. Small, so that it is inlined and each layout's loop
// keeps its state in registers.
inline qint32 Classify(char32_t c, qint32 found, const GlyphLookup& lookup, SeenOnce& seen,
                       QList<char32_t>& missing) {
    if (c == u'\r') return kLineBreak;
    if (c == u'\n') return kNothing;
    if (c == u' ') return kSpace;
    if (c == u'\t') return kTab;
    if (found >= 0) return found;
    if (seen.Add(c)) missing.append(c);
    return lookup.DefaultGlyph() >= 0 ? lookup.DefaultGlyph() : kMissing;
}

// The first tab stop right of `position`; stops lie every `every` units
// from the line's start (a position left of it counts too, for negative gaps).
qint64 NextTabStop(qint64 position, qint64 every) {
    if (every <= 0) return position;
    const qint64 stop = position >= 0 ? position / every : -((-position + every - 1) / every);
    return (stop + 1) * every;
}

}  // namespace

void TextLayout::LayOutMonospace(QStringView text, const GlyphLookup& lookup) {
    // Local vectors: their ends stay in registers through the whole text.
    std::vector<Cell> cells = std::move(cells_);
    std::vector<Line> lines;
    SeenOnce seen;
    qint64 line = 0;
    qint32 column = 0;
    bool lineOpen = false;
    lookup.ForEachCharacter(text, [&](char32_t c, qint32 found) {
        const qint32 glyph = Classify(c, found, lookup, seen, missing_);
        if (glyph >= 0) {
            if (!lineOpen) {
                lines.push_back({line, static_cast<qint32>(cells.size())});
                lineOpen = true;
            }
            cells.push_back({column, glyph});
            ++column;
        } else if (glyph == kSpace) {
            ++column;
        } else if (glyph == kTab) {
            // Columns far beyond any picture stay countable.
            column = static_cast<qint32>(std::min<qint64>(NextTabStop(column, tabSize_),
                                                          std::numeric_limits<qint32>::max() / 2));
        } else if (glyph == kLineBreak) {
            ++line;
            column = 0;
            lineOpen = false;
        }
    });
    cells_ = std::move(cells);
    lines_ = std::move(lines);
}

void TextLayout::PrepareInk(const InkMeasure& inkOf) {
    // Every cell counts as inked whole where no ink is measured; the others
    // are measured when the text first uses them.
    const InkSpan whole{0, std::max(glyphWidth_, 0)};
    ink_.assign(static_cast<size_t>(glyphCount_), inkOf ? kUnmeasured : whole);
}

void TextLayout::LayOutProportional(QStringView text, const GlyphLookup& lookup,
                                    const InkMeasure& inkOf) {
    const qint64 gap = stepX_ - glyphWidth_;
    PrepareInk(inkOf);
    const auto inkOfGlyph = [&](qint32 glyph) { return MeasuredInk(glyph, inkOf); };
    lefts_.reserve(cells_.capacity());
    SeenOnce seen;
    qint64 line = 0;
    qint64 pen = 0;  // where the next glyph's ink starts
    bool lineOpen = false;
    lookup.ForEachCharacter(text, [&](char32_t c, qint32 found) {
        const qint32 glyph = Classify(c, found, lookup, seen, missing_);
        const InkSpan ink = glyph >= 0 ? inkOfGlyph(glyph) : InkSpan{};
        if (glyph == kLineBreak) {
            ++line;
            pen = 0;
            lineOpen = false;
        } else if (glyph == kTab) {
            pen = TabStopAfter(pen);
        } else if (glyph == kSpace || (glyph >= 0 && ink.Width <= 0)) {
            pen += spaceAdvance_;  // a glyph without ink advances like a space
        } else if (glyph >= 0) {
            if (!lineOpen) {
                lines_.push_back({line, static_cast<qint32>(cells_.size())});
                lineOpen = true;
            }
            cells_.push_back({static_cast<qint32>(lefts_.size()), glyph});
            lefts_.push_back(pen - ink.Left);
            pen += ink.Width + gap;
        }
    });
}

void TextLayout::LayOutMetrics(QStringView text, const FontShape& shape, const GlyphLookup& lookup,
                               const InkMeasure& inkOf) {
    const qint64 gap = stepX_ - glyphWidth_;
    PrepareInk(inkOf);
    const auto inkOfGlyph = [&](qint32 glyph) { return MeasuredInk(glyph, inkOf); };
    // The glyphs' metrics, looked up when the text first uses them.
    constexpr qint32 kUnknown = std::numeric_limits<qint32>::min();
    std::vector<GlyphMetrics> metrics(static_cast<size_t>(glyphCount_), {kUnknown, 0, 0});
    drop_.assign(static_cast<size_t>(glyphCount_), 0);
    const auto metricsOf = [&](qint32 glyph) -> const GlyphMetrics& {
        GlyphMetrics& known = metrics[static_cast<size_t>(glyph)];
        if (known.Advance == kUnknown) {
            known = shape.MetricsOf(lookup.CharacterOf(glyph));
            drop_[static_cast<size_t>(glyph)] = shape.Ascent - known.OffsetY;
        }
        return known;
    };
    const qint64 spaceAdvance = shape.MetricsOf(U' ').Advance + gap;
    const bool kerned = !shape.Kerning.isEmpty();
    lefts_.reserve(cells_.capacity());
    SeenOnce seen;
    qint64 line = 0;
    qint64 pen = 0;
    char32_t previous = 0;  // the character before, for kerning; 0 at a line's start
    bool lineOpen = false;
    qint64 reachTop = 0, reachBottom = 0;
    lookup.ForEachCharacter(text, [&](char32_t c, qint32 found) {
        const qint32 glyph = Classify(c, found, lookup, seen, missing_);
        if (glyph == kLineBreak) {
            ++line;
            pen = 0;
            previous = 0;
            lineOpen = false;
            return;
        }
        if (glyph == kTab) {
            pen = TabStopAfter(pen);
            previous = 0;  // no pair is kerned across a tab
            return;
        }
        if (glyph != kSpace && glyph < 0) return;
        const char32_t drawn = glyph == kSpace ? U' ' : lookup.CharacterOf(glyph);
        if (kerned && previous != 0) pen += shape.KerningOf(previous, drawn);
        previous = drawn;
        if (glyph == kSpace) {
            pen += spaceAdvance;
            return;
        }
        const GlyphMetrics& glyphMetrics = metricsOf(glyph);
        if (inkOfGlyph(glyph).Width > 0) {
            if (!lineOpen) {
                lines_.push_back({line, static_cast<qint32>(cells_.size())});
                lineOpen = true;
            }
            const qint64 drop = drop_[static_cast<size_t>(glyph)];
            if (cells_.empty()) reachTop = reachBottom = drop;
            reachTop = std::min(reachTop, drop);
            reachBottom = std::max(reachBottom, drop + glyphHeight_);
            cells_.push_back({static_cast<qint32>(lefts_.size()), glyph});
            lefts_.push_back(pen + glyphMetrics.OffsetX);
        }
        pen += glyphMetrics.Advance + gap;
    });
    if (!cells_.empty()) reach_ = {reachTop, reachBottom - reachTop};
}

qint64 TextLayout::TabStopAfter(qint64 pen) const {
    // Stops every so many whole cells, as in monospace; where cells take no
    // room a tab advances as a space does.
    const qint64 every = tabSize_ * stepX_;
    return every > 0 ? NextTabStop(pen, every) : pen + spaceAdvance_;
}

std::vector<qint32> TextLayout::Glyphs() const {
    std::vector<char> used(static_cast<size_t>(glyphCount_), 0);
    for (const Cell& cell : cells_) used[static_cast<size_t>(cell.Glyph)] = 1;
    std::vector<qint32> glyphs;
    for (qint32 glyph = 0; glyph < glyphCount_; ++glyph) {
        if (used[static_cast<size_t>(glyph)]) glyphs.push_back(glyph);
    }
    return glyphs;
}

qint32 TextLayout::LineEnd(size_t line) const {
    return line + 1 < lines_.size() ? lines_[line + 1].FirstCell
                                    : static_cast<qint32>(cells_.size());
}

std::optional<TextLayout::Bounds> TextLayout::DrawnBounds() const {
    if (cells_.empty() || glyphWidth_ <= 0 || glyphHeight_ <= 0) return std::nullopt;
    qint64 minX = 0, maxX = 0;
    if (Proportional()) {
        // Glyphs of any width, gaps of any sign: every cell counts.
        minX = CellLeftOf(0) + DrawnColumns(cells_[0]).Left;
        maxX = minX;
        for (size_t i = 0; i < cells_.size(); ++i) {
            const InkSpan ink = DrawnColumns(cells_[i]);
            minX = std::min(minX, CellLeftOf(i) + ink.Left);
            maxX = std::max(maxX, CellLeftOf(i) + ink.Left + ink.Width);
        }
    } else {
        // Columns grow along a line, so the extreme cells are the first and
        // last of each line.
        minX = CellLeft(cells_.front().Column);
        maxX = minX;
        for (size_t i = 0; i < lines_.size(); ++i) {
            for (qint64 x : {CellLeft(cells_[lines_[i].FirstCell].Column),
                             CellLeft(cells_[LineEnd(i) - 1].Column)}) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
        }
        maxX += glyphWidth_;
    }
    // Lines grow down the text: the first and last lines are the extremes.
    const qint64 firstTop = LineTop(lines_.front().Index) + reach_.Top;
    const qint64 lastTop = LineTop(lines_.back().Index) + reach_.Top;
    return Bounds{minX, std::min(firstTop, lastTop), maxX,
                  std::max(firstTop, lastTop) + reach_.Height};
}

}  // namespace glyphoria
