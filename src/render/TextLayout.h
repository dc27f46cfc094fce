// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include <QList>
#include <QStringView>

#include "fonts/FontRecord.h"
#include "fonts/RenderSettings.h"
#include "render/GlyphLookup.h"
#include "render/InkKerning.h"
#include "render/InkSpan.h"

namespace glyphoria {

class LineBreaker;

// Where every drawn character of a text goes: the grid cell of each glyph, in
// text order. Worked out once per text, font and settings, then drawn into any
// part of the picture.
//
// Monospace (the start): every character and space advances by the cell
// width plus the character gap. Proportional (RenderSettings::Proportional),
// for a font without metrics: a glyph advances by its inked width plus the
// character gap and only its inked columns are drawn; a space, and a glyph
// without ink, advance by the space width, ceil(GlyphWidth / 2), plus the gap
// (no descriptor field names a space width). Lines are as in monospace.
// Proportional for a font with metrics (FontShape::HasMetrics), the font's
// own spacing: the pen moves by each glyph's advance plus the gap and the
// kerning of the pair, each cell sits at its offsets from the pen and the
// baseline, lines lie ascent + descent + the line gap apart, and only ink is
// drawn, so glyphs that overlap never erase each other. No Indents drops the
// gaps in all three. A tab advances to the next tab stop, every TabSize
// cells from the margin (proportional: every TabSize cell widths and gaps);
// on a line a break of the wrap started, from that line's start.
// A character the font lacks is drawn with the font's
// default character where it names one, and listed as missing all the same.
//
// Wrapping (RenderSettings::WrapWidth) breaks a line of the text before a
// cell that follows a space or a hyphen, wherever the next word would reach
// past the width; a word longer than a line breaks between characters. A
// soft hyphen (U+00AD) is nothing but a place to break a word, where the
// font's hyphen (its own U+00AD glyph, else '-' or U+2010) ends the line
// when it fits within the width; a word that may end a line there is
// measured with it. A
// line's width runs from where its pen starts to the right edge of its last
// drawn column, so the spaces and the character gap at its end take no
// room, and a line a break starts begins with its first cell, the spaces
// before it dropped. Alignment moves each line within the wrap width, or
// without wrapping within the widest line: centred lines lean left by the
// odd pixel. The gaps keep their meaning: they lie between characters.
// Lines break in the same pass that sets the cells (LineBreaker), so a
// wrapped text costs little more than one set as it stands.
class TextLayout {
public:
    enum class Spacing { Cells, Ink, Metrics };
    struct Cell {
        qint32 Column;  // 0-based cell column within its line (proportional: the cell's index)
        qint32 Glyph;   // 0-based cell in the glyph strip
    };
    struct Line {
        qint64 Index;      // 0-based line drawn (a CR, or a break of the wrap, starts the next)
        qint32 FirstCell;  // its cells run up to the next line's first cell
        qint64 Shift = 0;  // pixels the wrap and the alignment move its cells right
        // The drawn columns of its cells where they are set, before Shift:
        // the leftmost and, exclusive, the rightmost.
        qint64 Left = 0, Right = 0;
        // Its line in the text (0-based, a CR ends one), and the place in
        // the text of the character its first cell draws.
        qint64 TextLine = 0, TextStart = 0;
    };
    struct Bounds {
        qint64 Left, Top, Right, Bottom;  // right and bottom exclusive
    };
    // The rows the cells of a line may cover, from its top.
    struct Reach {
        qint64 Top, Height;
    };

    // The inked columns of a glyph cell (GlyphStrip::InkOf).
    using InkMeasure = std::function<InkSpan(qint32 glyph)>;

    // `inkOf` measures the inked columns of the glyph cells the text uses,
    // each once, for proportional spacing; without it every cell counts as
    // inked whole.
    // With RenderSettings::AutoKern `kerning` gives the pulls of kerning by
    // the ink in proportional spacing, for this font, its strip and the
    // settings' character gap; a pair the font's own kerning names keeps it.
    // `lookup`, when given, is the font's (GlyphLookup(font)), kept by a
    // caller that lays out many texts in the same font.
    static TextLayout Build(QStringView text, const FontRecord& font,
                            const RenderSettings& settings, const InkMeasure& inkOf = {},
                            InkKerning* kerning = nullptr, const GlyphLookup* lookup = nullptr);

    // How far a space advances in proportional spacing, before the gap.
    static qint64 SpaceWidth(const FontRecord& font) {
        return (std::max<qint64>(font.GlyphWidth, 0) + 1) / 2;
    }

    const std::vector<Cell>& Cells() const { return cells_; }
    // The glyph cells drawn, each once, in strip order.
    std::vector<qint32> Glyphs() const;
    // How many cells the font's character set names.
    qint32 GlyphCount() const { return glyphCount_; }
    // Only lines with at least one drawn cell.
    const std::vector<Line>& Lines() const { return lines_; }
    qint32 LineEnd(size_t line) const;
    // The drawn line (Line::Index) that holds the character at place `at`
    // of the text, on text line `textLine`; before the first cell of that
    // line, its first drawn line. A text line without drawn cells has a
    // drawn line all the same, below the one before it.
    qint64 DrawnLineAt(qint64 textLine, qint64 at) const;
    // The characters the font cannot draw, each once, in the order they first
    // occur. CR, LF and space are never looked up, so never missing.
    const QList<char32_t>& Missing() const { return missing_; }

    qint64 CellLeft(qint64 column) const { return stepX_ * column + left_; }
    Spacing Spaced() const { return spacing_; }
    // Whether cells lie where their glyphs' ink or metrics say, not on a grid.
    bool Proportional() const { return spacing_ != Spacing::Cells; }
    // Whether only the ink of a cell is drawn, its background left as it is:
    // with the font's metrics where cells meet (an overhang, a negative gap,
    // kerning, lines closer than their cells are high), and where kerning by
    // the ink brings cells over each other (a cell's key columns would erase
    // the neighbour's ink).
    bool InkOnly() const { return inkOnly_; }
    // The left edge of the cell of cells_[index], and the columns of it that
    // are drawn: the whole cell in monospace, its ink in proportional spacing.
    qint64 CellLeftOf(size_t index) const {
        return Proportional() ? lefts_[index] + left_ : CellLeft(cells_[index].Column);
    }
    InkSpan DrawnColumns(const Cell& cell) const {
        return Proportional() ? ink_[static_cast<size_t>(cell.Glyph)]
                              : InkSpan{0, std::max(glyphWidth_, 0)};
    }
    qint64 LineTop(qint64 line) const { return stepY_ * line + top_; }
    // The top row of a cell of the line starting at lineTop: the line's top
    // but with metrics, where the cell sits at its offset from the baseline.
    qint64 CellTop(const Cell& cell, qint64 lineTop) const {
        return spacing_ == Spacing::Metrics ? lineTop + drop_[static_cast<size_t>(cell.Glyph)]
                                            : lineTop;
    }
    Reach LineReach() const { return reach_; }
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
    void LayOutMonospace(QStringView text, const GlyphLookup& lookup, LineBreaker& lines);
    void LayOutProportional(QStringView text, const GlyphLookup& lookup, const InkMeasure& inkOf,
                            InkKerning* kerning, LineBreaker& lines);
    void LayOutMetrics(QStringView text, const FontShape& shape, const GlyphLookup& lookup,
                       const InkMeasure& inkOf, InkKerning* kerning, LineBreaker& lines);
    // Moves the cells from where their text line set them to where their
    // drawn line does (in monospace, by whole cells).
    void MoveCells(const LineBreaker& lines);
    // A tab's stop in a wrapped line, from the pen in the layout's pixels.
    qint64 WrappedTabStop(qint64 pen) const;
    // Puts the hyphens the breaks draw among the cells.
    void AddHyphens(const LineBreaker& lines);
    void AlignLines(Alignment align);

    // The glyph a soft hyphen is drawn with where a line breaks at it, its
    // cell's left edge from the pen, and (with metrics) its top below the
    // line's.
    qint32 hyphenGlyph_ = -1;
    qint64 hyphenLeft_ = 0, hyphenDrop_ = 0;
    qint64 wrapWidth_ = 0;
    // The ink of glyph cells, measured the first time each is asked for.
    static constexpr InkSpan kUnmeasured{0, -1};
    void PrepareInk(const InkMeasure& inkOf);
    // Where a tab at `pen` takes the pen, in proportional spacing.
    qint64 TabStopAfter(qint64 pen) const;
    InkSpan MeasuredInk(qint32 glyph, const InkMeasure& inkOf) {
        InkSpan& ink = ink_[static_cast<size_t>(glyph)];
        if (ink == kUnmeasured) ink = inkOf(glyph);
        return ink;
    }

    std::vector<Cell> cells_;
    std::vector<qint64> lefts_;  // proportional: each cell's left edge, before the margin
    std::vector<InkSpan> ink_;   // proportional: by glyph cell, measured where the text uses it
    std::vector<qint32> drop_;   // metrics: by glyph cell, its top row below the line's top
    Reach reach_;
    Spacing spacing_ = Spacing::Cells;
    bool inkOnly_ = false;
    qint64 spaceAdvance_ = 0;  // proportional: a space, or a glyph without ink
    std::vector<Line> lines_;
    QList<char32_t> missing_;
    qint64 stepX_ = 0, stepY_ = 0, left_ = 0, top_ = 0;
    qint64 tabSize_ = 1;  // in cells
    int glyphWidth_ = 0, glyphHeight_ = 0;
    qint32 glyphCount_ = 0;  // the font's cells
};

}  // namespace glyphoria
