// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <algorithm>

#include <QList>
#include <QPoint>
#include <QRect>

#include "base/Rgb.h"

namespace glyphoria {

// The pixels of one glyph cell, and the drawing tools of the font editor:
// each changes the cell in place and leaves whatever falls outside it. A
// pixel is 0 (background) or an opaque colour.
class GlyphCell {
public:
    GlyphCell() = default;
    GlyphCell(int width, int height);

    // The rectangle with these two corners, in either order, both inside it.
    static QRect Between(QPoint a, QPoint b) {
        return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                     QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    QRect Area() const { return QRect(0, 0, width_, height_); }
    bool Contains(QPoint p) const { return Area().contains(p); }
    bool IsBlank() const;

    // 0 outside the cell.
    Rgb Pixel(QPoint p) const { return Contains(p) ? pixels_[IndexOf(p)] : 0; }
    // Colours become opaque; points outside the cell are left.
    void SetPixel(QPoint p, Rgb colour);

    // Every pixel of the straight line between the two points, ends included.
    void DrawLine(QPoint from, QPoint to, Rgb colour);
    // The outline of the rectangle (its corners included), or all of it.
    void DrawRectangle(const QRect& area, Rgb colour, bool filled);
    // The pixels of the colour at `start` that join it side by side, in `colour`.
    void Fill(QPoint start, Rgb colour);
    // Lifts the pixels of `area` and puts them down `offset` away; the place
    // they leave becomes background, and what lands outside the cell is lost.
    void MoveArea(const QRect& area, QPoint offset);
    // Mirrors the cell left to right (Qt::Horizontal) or top to bottom.
    void Flip(Qt::Orientation orientation);
    // Moves the whole glyph; pixels pushed past the edge are lost.
    void Shift(int dx, int dy);
    void Clear();

    // The cell in a new size: `rowsAbove` rows added at the top (negative:
    // taken away), columns added or taken away at the right.
    GlyphCell Resized(int width, int height, int rowsAbove) const;

    bool operator==(const GlyphCell&) const = default;

private:
    qsizetype IndexOf(QPoint p) const { return qsizetype(p.y()) * width_ + p.x(); }

    int width_ = 0;
    int height_ = 0;
    QList<Rgb> pixels_;
};

}  // namespace glyphoria
