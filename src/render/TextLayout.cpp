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
                             const RenderSettings& settings) {
    TextLayout layout;
    layout.glyphWidth_ = font.GlyphWidth;
    layout.glyphHeight_ = font.GlyphHeight;
    layout.stepX_ = qint64(font.GlyphWidth) + (settings.NoIndents ? 0 : settings.CharGap);
    layout.stepY_ = qint64(font.GlyphHeight) + (settings.NoIndents ? 0 : settings.LineGap);
    layout.left_ = settings.LeftField;
    layout.top_ = settings.UpperField;

    const GlyphLookup lookup(font);
    layout.cells_.reserve(static_cast<size_t>(text.size()));
    qint64 line = 0;
    qint32 column = 0;
    bool lineOpen = false;
    SeenOnce missing;
    GlyphLookup::ForEachCodePoint(text, [&](char32_t c) {
        if (c == u'\r') {
            ++line;
            column = 0;
            lineOpen = false;
        } else if (c == u'\n') {
            // A line feed alone neither starts a line nor moves along it.
        } else if (c == u' ') {
            ++column;
        } else if (const qint32 glyph = lookup.Find(c); glyph >= 0) {
            if (!lineOpen) {
                layout.lines_.push_back({line, static_cast<qint32>(layout.cells_.size())});
                lineOpen = true;
            }
            layout.cells_.push_back({column, glyph});
            ++column;
        } else if (missing.Add(c)) {
            layout.missing_.append(c);
        }
    });
    return layout;
}

qint32 TextLayout::LineEnd(size_t line) const {
    return line + 1 < lines_.size() ? lines_[line + 1].FirstCell
                                    : static_cast<qint32>(cells_.size());
}

std::optional<TextLayout::Bounds> TextLayout::DrawnBounds() const {
    if (cells_.empty() || glyphWidth_ <= 0 || glyphHeight_ <= 0) return std::nullopt;
    // Columns and lines grow along a line and down the text, so the extreme
    // cells are the first and last of each line and the first and last line.
    qint64 minX = CellLeft(cells_.front().Column), maxX = minX;
    for (size_t i = 0; i < lines_.size(); ++i) {
        for (qint64 x : {CellLeft(cells_[lines_[i].FirstCell].Column),
                         CellLeft(cells_[LineEnd(i) - 1].Column)}) {
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
        }
    }
    const qint64 firstTop = LineTop(lines_.front().Index);
    const qint64 lastTop = LineTop(lines_.back().Index);
    return Bounds{minX, std::min(firstTop, lastTop), maxX + glyphWidth_,
                  std::max(firstTop, lastTop) + glyphHeight_};
}

}  // namespace glyphoria
