// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/TextLayout.h"

#include <algorithm>
#include <bitset>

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
                             const RenderSettings& settings, std::vector<InkSpan> ink) {
    TextLayout layout;
    layout.glyphWidth_ = font.GlyphWidth;
    layout.glyphHeight_ = font.GlyphHeight;
    const qint64 gap = settings.NoIndents ? 0 : settings.CharGap;
    layout.stepX_ = qint64(font.GlyphWidth) + gap;
    layout.stepY_ = qint64(font.GlyphHeight) + (settings.NoIndents ? 0 : settings.LineGap);
    layout.left_ = settings.LeftField;
    layout.top_ = settings.UpperField;

    const GlyphLookup lookup(font);
    layout.proportional_ = settings.Proportional;
    if (layout.proportional_) {
        // Every cell counts as inked whole where no ink was measured.
        ink.resize(static_cast<size_t>(lookup.Size()),
                   InkSpan{0, std::max<qint32>(font.GlyphWidth, 0)});
        layout.ink_ = std::move(ink);
    }
    layout.spaceAdvance_ = SpaceWidth(font) + gap;
    layout.cells_.reserve(static_cast<size_t>(text.size()));
    qint64 line = 0;
    qint32 column = 0;
    qint64 pen = 0;  // proportional: where the next glyph's ink starts
    bool lineOpen = false;
    SeenOnce missing;
    GlyphLookup::ForEachCodePoint(text, [&](char32_t c) {
        if (c == u'\r') {
            ++line;
            column = 0;
            pen = 0;
            lineOpen = false;
        } else if (c == u'\n') {
            // A line feed alone neither starts a line nor moves along it.
        } else if (c == u' ') {
            ++column;
            pen += layout.spaceAdvance_;
        } else if (const qint32 glyph = lookup.Find(c); glyph >= 0) {
            layout.Place(glyph, line, pen, column, lineOpen);
        } else if (missing.Add(c)) {
            layout.missing_.append(c);
        }
    });
    if (layout.proportional_) layout.lefts_.shrink_to_fit();
    return layout;
}

void TextLayout::Place(qint32 glyph, qint64 line, qint64& pen, qint32& column, bool& lineOpen) {
    const InkSpan ink = proportional_ ? ink_[static_cast<size_t>(glyph)] : InkSpan{0, 1};
    if (ink.Width <= 0) {
        // A glyph without ink advances like a space.
        pen += spaceAdvance_;
        return;
    }
    if (!lineOpen) {
        lines_.push_back({line, static_cast<qint32>(cells_.size())});
        lineOpen = true;
    }
    cells_.push_back({column, glyph});
    ++column;
    if (proportional_) {
        lefts_.push_back(pen - ink.Left);
        pen += ink.Width + (stepX_ - glyphWidth_);
    }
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
