// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "render/TextLayout.h"

namespace glyphoria {

// The drawn lines of a text, worked out while the layout sets its cells one
// after the other: where each line starts, how far the drawn columns of its
// cells reach, and, with a wrap width, where the lines break (the rules are
// TextLayout's). A word is placed once the next one starts, when it is known
// whether a soft hyphen may end its line. A drawn line's Shift carries its
// cells from where the text's line set them to where the drawn line starts;
// only the cells after a tab move within it. The cells are measured as they
// come, so the layout goes over the text once.
class LineBreaker {
public:
    // A cell as it was set: its pen (after kerning), and the left and right
    // (exclusive) edges of its drawn columns, from where its text line's
    // pen starts.
    struct Placed {
        qint64 Pen, Left, Right;
    };
    // A word being set, kept by the layout as it goes: its first cell, that
    // cell's pen, and the extremes of its cells' drawn columns. Without
    // wrapping the whole line is one word.
    struct Word {
        size_t Start;
        qint64 Pen, Left, Right;

        static Word From(size_t cell, const Placed& placed) {
            return {cell, placed.Pen, placed.Left, placed.Right};
        }
        void Add(const Placed& placed) {
            Left = std::min(Left, placed.Left);
            Right = std::max(Right, placed.Right);
        }
    };
    // The cells from cell From on, up to the next move's, move By pixels
    // within their drawn line.
    struct Move {
        size_t From;
        qint64 By;
    };
    // A hyphen a break at a soft hyphen draws: before which cell, at which
    // pen of its line, as its cells are set (before the line's Shift).
    struct Hyphen {
        size_t Before;
        qint64 Pen;
    };
    // Where a tab at a pen of a wrapped line takes it.
    using TabStop = std::function<qint64(qint64 pen)>;
    // How a cell of the text was set, for a word broken between characters.
    using Measure = std::function<Placed(size_t cell)>;

    // Without a width (0) lines start only where the text's do.
    LineBreaker(qint64 width, TabStop tabStop) : width_(width), tabStop_(std::move(tabStop)) {}
    void MeasureCellsWith(Measure measure) { measure_ = std::move(measure); }

    // The first drawn cell of text line `textLine` is cell `index`, which
    // draws the character at place `at` of the text.
    void Open(qint64 textLine, size_t index, qint64 at);
    // While wrapping, the place in the text of the character each cell of
    // the word being set draws, in turn: a break within the word tells the
    // line it starts where that starts in the text.
    void Note(qint64 at) { wordText_.push_back(at); }
    // While wrapping, a word ends before cell `next`, where a line may break.
    void EndWord(Word word, size_t next) {
        // Most words have no tab or soft hyphen near them and fit on the
        // line as it is: they are placed here, without a call.
        const qint64 by = shift_ - origin_;
        if (plain_ && word.Right + by <= width_) [[likely]] {
            MoveFrom(word.Start, by);
            Widen(word.Left + by - lineBase_, word.Right + by - lineBase_);
            StartWordText(next);
            return;
        }
        PlaceWord(word, next, softHyphen_);
        StartWord();
        StartWordText(next);
    }
    // A space: the soft hyphens since the last cell break no line.
    void Space() { softHyphen_.reset(); }
    // A tab from one pen to another.
    void Tab(qint64 from, qint64 to);
    // A soft hyphen at a pen, where a line may break; a hyphen drawn there
    // covers the columns left to right (exclusive) from that pen.
    void SoftHyphen(qint64 pen, qint64 left, qint64 right);
    // The end of a text line, the last word's cells ending before cell
    // `end`.
    void LineBreak(Word word, size_t end);
    // The end of the text, after its last line's.
    void Finish(Word word, size_t end);

    std::vector<TextLayout::Line> TakeLines() { return std::move(lines_); }
    // Only while wrapping: the moves, in the order of the cells.
    const std::vector<Move>& Moves() const { return moves_; }
    const std::vector<Hyphen>& Hyphens() const { return hyphens_; }
    // Whether a soft hyphen was followed by a cell, or ended the text: a
    // place where a hyphen may be drawn.
    bool KeptSoftHyphen() const { return keptSoftHyphen_; }

private:
    struct TabMark {
        qint64 From, To;
    };

    void OpenDrawnLine(size_t index, qint64 at);
    // The place in the text of cell `cell` of the word being set.
    qint64 TextOf(size_t cell) const;
    void StartWordText(size_t first) {
        wordText_.clear();
        wordStart_ = first;
    }
    void CloseDrawnLine();
    void StartWord();
    // Places the word, ending before cell `end`, measured with the hyphen of
    // `softHyphenAfter` where its line may end there.
    void PlaceWord(Word word, size_t end, std::optional<qint64> softHyphenAfter);
    void BreakBefore(size_t cell, qint64 pen, std::optional<qint64> softHyphen);
    // Cell `cell` moves `by` pixels to where its drawn line sets it: the
    // line's first cell moves the whole line (its Shift), a tab's the cells
    // after it.
    void MoveFrom(size_t cell, qint64 by) {
        if (cell == lineStart_) {
            lineBase_ = by;
            lines_.back().Shift = by;
        }
        if (by - lineBase_ == movedBy_) return;
        movedBy_ = by - lineBase_;
        moves_.push_back({cell, movedBy_});
    }
    void Widen(qint64 left, qint64 right) {
        lineLeft_ = std::min(lineLeft_, left);
        lineRight_ = std::max(lineRight_, right);
    }
    static constexpr qint64 kNoLeft = std::numeric_limits<qint64>::max();
    static constexpr qint64 kNoRight = std::numeric_limits<qint64>::min();

    qint64 width_;
    TabStop tabStop_;
    Measure measure_;
    std::vector<TextLayout::Line> lines_;
    std::vector<Move> moves_;
    qint64 movedBy_ = 0;  // the last move's
    std::vector<Hyphen> hyphens_;
    bool keptSoftHyphen_ = false;

    // The text line: open while it has cells; the number it has in the text.
    bool open_ = false;
    qint64 textLine_ = 0;
    qint64 added_ = 0;  // lines the breaks made so far
    // The drawn line: its first cell, the pen it starts at, how far the tabs
    // moved its cells (its tab stops count from its own start), whether it
    // starts at its first cell's pen, and the drawn columns of its cells.
    size_t lineStart_ = 0;
    qint64 origin_ = 0, shift_ = 0;
    qint64 lineBase_ = 0;  // how far its first cell moved
    bool fromPen_ = false;
    qint64 lineLeft_ = kNoLeft, lineRight_ = kNoRight;

    // The places in the text of the cells of the word being set, from its first.
    std::vector<qint64> wordText_;
    size_t wordStart_ = 0;
    // Whether no tab or soft hyphen came since the word before the one being
    // set started (false may also mean one came and was dropped).
    bool plain_ = true;
    // The tabs and the soft hyphen right before the word being set.
    std::vector<TabMark> wordTabs_;
    std::optional<qint64> wordSoftHyphen_;
    // Since the last cell: the tabs, and the pen of the first soft hyphen.
    std::vector<TabMark> tabs_;
    std::optional<qint64> softHyphen_;
    qint64 hyphenLeft_ = 0, hyphenRight_ = 0;
};

}  // namespace glyphoria
