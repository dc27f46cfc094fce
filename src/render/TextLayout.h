// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>
#include <vector>

#include <QList>
#include <QStringView>

#include "fonts/FontRecord.h"
#include "fonts/RenderSettings.h"

namespace glyphoria {

// Where every drawn character of a text goes: the grid cell of each glyph, in
// text order. Worked out once per text, font and settings, then drawn into any
// part of the picture.
class TextLayout {
public:
    struct Cell {
        qint32 Column;  // 0-based cell column within its line
        qint32 Glyph;   // 0-based cell in the glyph strip
    };
    struct Line {
        qint64 Index;      // 0-based line of the text (a CR starts the next)
        qint32 FirstCell;  // its cells run up to the next line's first cell
    };
    struct Bounds {
        qint64 Left, Top, Right, Bottom;  // right and bottom exclusive
    };

    static TextLayout Build(QStringView text, const FontRecord& font,
                            const RenderSettings& settings);

    const std::vector<Cell>& Cells() const { return cells_; }
    // Only lines with at least one drawn cell.
    const std::vector<Line>& Lines() const { return lines_; }
    qint32 LineEnd(size_t line) const;
    // The characters the font cannot draw, each once, in the order they first
    // occur. CR, LF and space are never looked up, so never missing.
    const QList<char32_t>& Missing() const { return missing_; }

    qint64 CellLeft(qint64 column) const { return stepX_ * column + left_; }
    qint64 LineTop(qint64 line) const { return stepY_ * line + top_; }
    qint64 StepX() const { return stepX_; }
    qint64 StepY() const { return stepY_; }
    int GlyphWidth() const { return glyphWidth_; }
    int GlyphHeight() const { return glyphHeight_; }

    // The area the drawn cells cover; nothing when no cell is drawn.
    std::optional<Bounds> DrawnBounds() const;

    // Moves every cell by (dx, dy) pixels, for a picture whose origin is not
    // the window's.
    void MoveBy(qint64 dx, qint64 dy) {
        left_ += dx;
        top_ += dy;
    }

private:
    std::vector<Cell> cells_;
    std::vector<Line> lines_;
    QList<char32_t> missing_;
    qint64 stepX_ = 0, stepY_ = 0, left_ = 0, top_ = 0;
    int glyphWidth_ = 0, glyphHeight_ = 0;
};

}  // namespace glyphoria
