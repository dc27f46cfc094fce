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
    layout.stepX_ = qint64(font.GlyphWidth) + gap;
    layout.stepY_ = qint64(font.GlyphHeight) + (settings.NoIndents ? 0 : settings.LineGap);
    layout.left_ = settings.LeftField;
    layout.top_ = settings.UpperField;
    layout.tabSize_ = std::max<qint64>(settings.TabSize, 1);

    const GlyphLookup lookup(font);
    layout.glyphCount_ = lookup.Size();
    layout.proportional_ = settings.Proportional;
    layout.spaceAdvance_ = SpaceWidth(font) + gap;
    layout.cells_.reserve(static_cast<size_t>(text.size()));
    if (layout.proportional_) {
        layout.LayOutProportional(text, lookup, inkOf);
    } else {
        layout.LayOutMonospace(text, lookup);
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

// The one rule for every character, for both spacings. Small, so that it is
// inlined and each layout's loop keeps its state in registers.
inline qint32 Classify(char32_t c, const GlyphLookup& lookup) {
    if (c == u'\r') return kLineBreak;
    if (c == u'\n') return kNothing;
    if (c == u' ') return kSpace;
    if (c == u'\t') return kTab;
    return lookup.Find(c);
}

// The first tab stop right of `position`; stops lie every `every` units
// from the line's start (a position left of it counts too, for negative gaps).
qint64 NextTabStop(qint64 position, qint64 every) {
    if (every <= 0) return position;
    const qint64 stop = position >= 0 ? position / every : -((-position + every - 1) / every);
    return (stop + 1) * every;
}

// Lists a character the font lacks, the first time it occurs.
void NoteMissing(char32_t c, SeenOnce& seen, QList<char32_t>& missing) {
    if (seen.Add(c)) missing.append(c);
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
    const qint64 tabSize = tabSize_;
    GlyphLookup::ForEachCodePoint(text, [&](char32_t c) {
        const qint32 glyph = Classify(c, lookup);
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
            column = static_cast<qint32>(std::min<qint64>(NextTabStop(column, tabSize),
                                                          std::numeric_limits<qint32>::max() / 2));
        } else if (glyph == kLineBreak) {
            ++line;
            column = 0;
            lineOpen = false;
        } else if (glyph == kMissing) {
            NoteMissing(c, seen, missing_);
        }
    });
    cells_ = std::move(cells);
    lines_ = std::move(lines);
}

void TextLayout::LayOutProportional(QStringView text, const GlyphLookup& lookup,
                                    const InkMeasure& inkOf) {
    const qint64 gap = stepX_ - glyphWidth_;
    // Every cell counts as inked whole where no ink is measured; the others
    // are measured when the text first uses them.
    const InkSpan whole{0, std::max(glyphWidth_, 0)};
    constexpr InkSpan kUnmeasured{0, -1};
    ink_.assign(static_cast<size_t>(glyphCount_), inkOf ? kUnmeasured : whole);
    const auto inkOfGlyph = [&](qint32 glyph) {
        InkSpan& ink = ink_[static_cast<size_t>(glyph)];
        if (ink == kUnmeasured) ink = inkOf(glyph);
        return ink;
    };
    lefts_.reserve(cells_.capacity());
    SeenOnce seen;
    qint64 line = 0;
    qint64 pen = 0;  // where the next glyph's ink starts
    // Tab stops every so many whole cells, as in monospace.
    const qint64 tabEvery = tabSize_ * stepX_;
    bool lineOpen = false;
    GlyphLookup::ForEachCodePoint(text, [&](char32_t c) {
        const qint32 glyph = Classify(c, lookup);
        const InkSpan ink = glyph >= 0 ? inkOfGlyph(glyph) : InkSpan{};
        if (glyph == kLineBreak) {
            ++line;
            pen = 0;
            lineOpen = false;
        } else if (glyph == kMissing) {
            NoteMissing(c, seen, missing_);
        } else if (glyph == kTab) {
            pen = tabEvery > 0 ? NextTabStop(pen, tabEvery) : pen + spaceAdvance_;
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
    if (proportional_) {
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
    const qint64 firstTop = LineTop(lines_.front().Index);
    const qint64 lastTop = LineTop(lines_.back().Index);
    return Bounds{minX, std::min(firstTop, lastTop), maxX,
                  std::max(firstTop, lastTop) + glyphHeight_};
}

}  // namespace glyphoria
