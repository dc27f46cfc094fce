// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/GlyphCell.h"

#include <algorithm>
#include <cstdlib>

namespace glyphoria {

namespace {

// Keeps a glyph's pixels row by row in one list and draws on them in place. Colours pass through
// Opaque, which leaves 0 as background and gives any other value full alpha, so opaque black stays
// distinct from background. The tools mostly write through SetPixel, which ignores points outside
// the cell, so lines, rectangles and moves may run past the edge without clipping.
Rgb Opaque(Rgb colour) { return colour == 0 ? 0 : colour | 0xFF000000u; }

}  // namespace

// pixels_ is sized from the two members before it, so their declaration order matters. A negative
// side counts as 0.
GlyphCell::GlyphCell(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(qsizetype(width_) * height_, 0) {}

bool GlyphCell::IsBlank() const {
    return std::all_of(pixels_.cbegin(), pixels_.cend(), [](Rgb p) { return p == 0; });
}

void GlyphCell::SetPixel(QPoint p, Rgb colour) {
    if (Contains(p)) pixels_[IndexOf(p)] = Opaque(colour);
}

void GlyphCell::DrawLine(QPoint from, QPoint to, Rgb colour) {
    // Bresenham's walk: one pixel per step along the longer axis.
    const int dx = std::abs(to.x() - from.x());
    // Kept negative so that one error term serves both axes. From (0,0) to (3,1) the walk paints
    // (0,0), (1,0), (2,1) and (3,1).
    const int dy = -std::abs(to.y() - from.y());
    const int stepX = from.x() < to.x() ? 1 : -1;
    const int stepY = from.y() < to.y() ? 1 : -1;
    int error = dx + dy;
    QPoint p = from;
    for (;;) {
        SetPixel(p, colour);
        if (p == to) break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.rx() += stepX;
        }
        if (twice <= dx) {
            error += dx;
            p.ry() += stepY;
        }
    }
}

void GlyphCell::DrawRectangle(const QRect& area, Rgb colour, bool filled) {
    const QRect& r = area;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const bool edge = y == r.top() || y == r.bottom() || x == r.left() || x == r.right();
            if (filled || edge) SetPixel({x, y}, colour);
        }
    }
}

void GlyphCell::Fill(QPoint start, Rgb colour) {
    if (!Contains(start)) return;
    const Rgb from = Pixel(start);
    const Rgb to = Opaque(colour);
    // Without this the loop would never end, as repainted pixels would still match. It compares
    // the opaque colour because that is what the cell stores.
    if (from == to) return;
    QList<QPoint> pending{start};
    while (!pending.isEmpty()) {
        const QPoint p = pending.takeLast();
        // The bounds test must come first: an x of -1 would index the end of the row above. Points
        // may be queued more than once; those already painted are skipped here.
        if (!Contains(p) || pixels_[IndexOf(p)] != from) continue;
        pixels_[IndexOf(p)] = to;
        pending.append(
            {{p.x() + 1, p.y()}, {p.x() - 1, p.y()}, {p.x(), p.y() + 1}, {p.x(), p.y() - 1}});
    }
}

void GlyphCell::MoveArea(const QRect& area, QPoint offset) {
    // Clipped first, or the part of the area outside the cell would be put down as background over
    // existing pixels.
    const QRect lifted = area & Area();
    GlyphCell piece(width_, height_);
    for (int y = lifted.top(); y <= lifted.bottom(); ++y) {
        for (int x = lifted.left(); x <= lifted.right(); ++x) {
            piece.SetPixel({x, y}, Pixel({x, y}));
            SetPixel({x, y}, 0);
        }
    }
    // A second pass, so that an overlapping move does not read pixels it has already written.
    // Background pixels of the piece are put down too and erase what they cover.
    for (int y = lifted.top(); y <= lifted.bottom(); ++y) {
        for (int x = lifted.left(); x <= lifted.right(); ++x) {
            SetPixel(QPoint(x, y) + offset, piece.Pixel({x, y}));
        }
    }
}

void GlyphCell::Flip(Qt::Orientation orientation) {
    // Reads from a copy, since in place the second half would mirror pixels already overwritten.
    const GlyphCell before = *this;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const QPoint from = orientation == Qt::Horizontal ? QPoint(width_ - 1 - x, y)
                                                              : QPoint(x, height_ - 1 - y);
            pixels_[IndexOf({x, y})] = before.Pixel(from);
        }
    }
}

void GlyphCell::Shift(int dx, int dy) { MoveArea(Area(), {dx, dy}); }

void GlyphCell::Clear() { std::fill(pixels_.begin(), pixels_.end(), 0); }

GlyphCell GlyphCell::Resized(int width, int height, int rowsAbove) const {
    GlyphCell resized(width, height);
    for (int y = 0; y < height_; ++y) {
        // With rowsAbove at -4, rows 0 to 3 land above the cell and are dropped, and row 4 becomes
        // row 0.
        for (int x = 0; x < width_; ++x) resized.SetPixel({x, y + rowsAbove}, Pixel({x, y}));
    }
    return resized;
}

}  // namespace glyphoria
