// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/LineBreaker.h"

namespace glyphoria {

void LineBreaker::Tab(qint64 from, qint64 to) {
    softHyphen_.reset();
    if (width_ > 0) tabs_.push_back({from, to});
    plain_ = false;
}

void LineBreaker::SoftHyphen(qint64 pen, qint64 left, qint64 right) {
    if (!softHyphen_) softHyphen_ = pen;
    plain_ = false;
    hyphenLeft_ = left;
    hyphenRight_ = right;
}

void LineBreaker::LineBreak(Word word, size_t end) {
    if (open_) {
        if (width_ > 0) {
            PlaceWord(word, end, std::nullopt);
        } else {
            Widen(word.Left, word.Right);
        }
        CloseDrawnLine();
        open_ = false;
    }
    // The tabs and soft hyphens at the end of a line lead to no cell of it.
    tabs_.clear();
    softHyphen_.reset();
}

void LineBreaker::Finish(Word word, size_t end) {
    LineBreak(word, end);
    if (softHyphen_) keptSoftHyphen_ = true;
}

void LineBreaker::Open(qint64 textLine, size_t index, qint64 at) {
    open_ = true;
    textLine_ = textLine;
    StartWordText(index);
    // The first line of a paragraph keeps its leading spaces; one that a
    // break starts begins at its first cell's pen.
    origin_ = 0;
    shift_ = 0;
    fromPen_ = false;
    OpenDrawnLine(index, at);
    if (width_ > 0) StartWord();
}

void LineBreaker::OpenDrawnLine(size_t index, qint64 at) {
    lines_.push_back({.Index = textLine_ + added_,
                      .FirstCell = static_cast<qint32>(index),
                      .TextLine = textLine_,
                      .TextStart = at});
    lineStart_ = index;
    lineLeft_ = kNoLeft;
    lineRight_ = kNoRight;
}

void LineBreaker::CloseDrawnLine() {
    lines_.back().Left = lineLeft_;
    lines_.back().Right = lineRight_;
}

void LineBreaker::StartWord() {
    wordTabs_.swap(tabs_);
    tabs_.clear();
    wordSoftHyphen_ = softHyphen_;
    if (softHyphen_) keptSoftHyphen_ = true;
    softHyphen_.reset();
    plain_ = wordTabs_.empty() && !wordSoftHyphen_;
}

void LineBreaker::PlaceWord(Word word, size_t end, std::optional<qint64> softHyphenAfter) {
    // Tabs before the word take it to the stops of its drawn line (a tab at
    // a break goes with the line before, as a space does).
    for (const TabMark& tab : wordTabs_) {
        if (word.Start != lineStart_ || !fromPen_)
            shift_ = tabStop_(tab.From + shift_ - origin_) + origin_ - tab.To;
    }
    // A word that may end its line at a soft hyphen is measured with it.
    qint64 right = word.Right;
    if (softHyphenAfter) right = std::max(right, *softHyphenAfter + hyphenRight_);
    if (right + shift_ - origin_ > width_) {
        if (word.Start != lineStart_) {
            BreakBefore(word.Start, word.Pen, wordSoftHyphen_);
        } else if (!fromPen_ && right - word.Pen <= width_) {
            origin_ = word.Pen;  // fits once its leading spaces go
            shift_ = 0;
            fromPen_ = true;
        }
    }
    if (right + shift_ - origin_ <= width_) {
        // The whole word on its line: no break within it.
        MoveFrom(word.Start, shift_ - origin_);
        Widen(word.Left + shift_ - origin_ - lineBase_, word.Right + shift_ - origin_ - lineBase_);
        return;
    }
    for (size_t cell = word.Start; cell < end; ++cell) {
        const Placed placed = measure_(cell);
        // Longer than a line: broken between characters.
        if (right + shift_ - origin_ > width_ && cell != lineStart_ &&
            placed.Right + shift_ - origin_ > width_) {
            BreakBefore(cell, placed.Pen, std::nullopt);
        }
        MoveFrom(cell, shift_ - origin_);
        Widen(placed.Left + shift_ - origin_ - lineBase_,
              placed.Right + shift_ - origin_ - lineBase_);
    }
}

qint64 LineBreaker::TextOf(size_t cell) const {
    // Breaks fall only within the word being set; the word's start stands
    // for a cell the layout did not note.
    const size_t index = cell - wordStart_;
    if (cell >= wordStart_ && index < wordText_.size()) return wordText_[index];
    return wordText_.empty() ? 0 : wordText_.front();
}

void LineBreaker::BreakBefore(size_t cell, qint64 pen, std::optional<qint64> softHyphen) {
    // A break at a soft hyphen draws it, where it fits.
    if (softHyphen) {
        const qint64 at = *softHyphen + shift_ - origin_;
        if (at + hyphenRight_ <= width_) {
            hyphens_.push_back({cell, at - lineBase_});
            Widen(at + hyphenLeft_ - lineBase_, at + hyphenRight_ - lineBase_);
        }
    }
    CloseDrawnLine();
    ++added_;
    OpenDrawnLine(cell, TextOf(cell));
    origin_ = pen;
    shift_ = 0;
    fromPen_ = true;
}

}  // namespace glyphoria
