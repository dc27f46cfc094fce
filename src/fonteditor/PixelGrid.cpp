// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fonteditor/PixelGrid.h"

#include <QAccessible>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace glyphoria::fonteditor {

// Draws one glyph of the model enlarged and turns mouse and key input into edits of its pixels.
// Mouse events and Space both run through Press, Drag and Release, which share anchor_, last_ and
// secondColour_. Pencil and eraser write to the model as they go, while a line, a rectangle or a
// moved selection is only previewed by Shown until Release commits it. Dragging a metrics line
// takes a separate path through handle_, and its result leaves by metricsDragged instead of being
// written to the model here.
PixelGrid::PixelGrid(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Move events then arrive only while a button is held, so mouseMoveEvent does not check for
    // one.
    setMouseTracking(false);
    setMinimumSize(120, 120);
}

// An index without a glyph, such as -1, is allowed: Ready() then turns false and only the
// background is painted. The selection and a press in progress are dropped, as they refer to the
// old glyph's pixels.
void PixelGrid::SetGlyph(qsizetype glyph) {
    glyph_ = glyph;
    anchor_.reset();
    selection_.reset();
    if (Ready()) {
        const GlyphCell& cell = model_->Glyph(glyph_);
        // The cursor keeps its place from glyph to glyph and is pulled in where the new cell is
        // smaller: 9, 12 becomes 7, 12 in a cell of 8 x 16.
        cursor_ = QPoint(std::clamp(cursor_.x(), 0, cell.Width() - 1),
                         std::clamp(cursor_.y(), 0, cell.Height() - 1));
    }
    setAccessibleName(CursorDescription());
    update();
}

void PixelGrid::SetTool(Tool tool) {
    tool_ = tool;
    anchor_.reset();
    // ShiftBy moves the selection if there is one, so a selection left behind would keep Shift
    // with an arrow from shifting the whole glyph under another tool.
    if (tool != Tool::Select) selection_.reset();
    update();
}

void PixelGrid::SetColours(QRgb first, QRgb second) {
    first_ = first;
    second_ = second;
}

QString PixelGrid::CursorDescription() const {
    if (!Ready()) return tr("No glyph");
    const QRgb pixel = model_->Glyph(glyph_).Pixel(cursor_);
    QString what;
    // Only 0 is background. Opaque black is 0xFF000000, so in a coloured font it is named #000000.
    if (pixel == 0) {
        what = tr("background");
    } else if (model_->Kind() == kFntFont) {
        what = tr("ink");
    } else {
        what = QColor(pixel).name();
    }
    return tr("Pixel %1, %2: %3").arg(cursor_.x()).arg(cursor_.y()).arg(what);
}

// The largest whole factor at which the cell and its border fit both ways: for a cell of 8 x 16 in
// a widget of 120 x 120, min(120 / 10, 120 / 18) = 6.
int PixelGrid::Scale() const {
    if (!Ready()) return 1;
    const GlyphCell& cell = model_->Glyph(glyph_);
    // A pixel's room is left on every side, where the metrics lines are dragged.
    return std::max(1, std::min(width() / (cell.Width() + 2), height() / (cell.Height() + 2)));
}

// Centres the enlarged cell: 8 x 16 at scale 6 in a widget of 120 x 120 is 48 x 96 pixels,
// starting at 36, 12. It reads the model unchecked, so the grid must be Ready().
QRect PixelGrid::CellArea() const {
    const GlyphCell& cell = model_->Glyph(glyph_);
    const int scale = Scale();
    const QSize size(cell.Width() * scale, cell.Height() * scale);
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

// Rounds down rather than towards zero. With the cell's left edge at 36 and scale 6, x = 33 gives
// -0.5 and so pixel -1; integer division would give 0, a pixel inside the cell.
std::optional<QPoint> PixelGrid::PixelAt(QPoint position) const {
    if (!Ready()) return std::nullopt;
    const QRect area = CellArea();
    const int scale = Scale();
    // Points outside the cell count too: a line may run out of it.
    return QPoint(int(std::floor(double(position.x() - area.left()) / scale)),
                  int(std::floor(double(position.y() - area.top()) / scale)));
}

// The eraser is a pencil with the two colours exchanged, so with it the right button draws in the
// first colour.
QRgb PixelGrid::ColourFor(bool second) const {
    if (tool_ == Tool::Eraser) return second ? first_ : second_;
    return second ? second_ : first_;
}

// Works on a copy of the cell, so repainting during a drag leaves the model alone. The calls match
// those Release makes on the model, with last_ as the end point.
GlyphCell PixelGrid::Shown() const {
    GlyphCell cell = model_->Glyph(glyph_);
    if (!anchor_) return cell;
    if (tool_ == Tool::Line) cell.DrawLine(*anchor_, last_, ColourFor(secondColour_));
    if (tool_ == Tool::Rectangle) {
        cell.DrawRectangle(GlyphCell::Between(*anchor_, last_), ColourFor(secondColour_), false);
    }
    if (moving_ && selection_) cell.MoveArea(*selection_, last_ - *anchor_);
    return cell;
}

// Paints from the bottom up: pixels, grid, metrics lines, selection, cursor. Each layer has to
// stay visible over the ones before it.
void PixelGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!Ready()) return;
    const GlyphCell cell = Shown();
    const QRect area = CellArea();
    const int scale = Scale();
    // One-colour ink shows in the text colour, so that it reads under any palette.
    const QColor background = palette().color(QPalette::Base);
    const QColor ink = palette().color(QPalette::Text);
    for (int y = 0; y < cell.Height(); ++y) {
        for (int x = 0; x < cell.Width(); ++x) {
            const QRgb pixel = cell.Pixel({x, y});
            const QColor colour = pixel == 0                   ? background
                                  : model_->Kind() == kFntFont ? ink
                                                               : QColor(pixel);
            painter.fillRect(area.left() + x * scale, area.top() + y * scale, scale, scale, colour);
        }
    }
    // At smaller scales the lines would hide too much of the pixels. Both loops include the far
    // edge, so a cell 8 wide gets 9 vertical lines.
    if (scale >= 4) {
        painter.setPen(palette().color(QPalette::Mid));
        for (int x = 0; x <= cell.Width(); ++x)
            painter.drawLine(area.left() + x * scale, area.top(), area.left() + x * scale,
                             area.bottom());
        for (int y = 0; y <= cell.Height(); ++y)
            painter.drawLine(area.left(), area.top() + y * scale, area.right(),
                             area.top() + y * scale);
    }
    // The baseline, the ascent above it and the advance from the pen.
    const GlyphMetrics metrics = ShownMetrics();
    // OffsetY runs from the cell's top down to the baseline, OffsetX from the pen right to the
    // cell's left edge. With the cell at 36, 12 and scale 6, OffsetX 1, Advance 9 and OffsetY 13
    // put the pen at 30, the advance line at 84 and the baseline at 90.
    const int baseline = area.top() + metrics.OffsetY * scale;
    const int ascent = baseline - model_->Ascent() * scale;
    const int pen = area.left() - metrics.OffsetX * scale;
    const int advance = pen + metrics.Advance * scale;
    QPen line(palette().color(QPalette::Highlight), 2);
    painter.setPen(line);
    painter.drawLine(0, baseline, width(), baseline);
    line.setStyle(Qt::DashLine);
    painter.setPen(line);
    painter.drawLine(0, ascent, width(), ascent);
    painter.drawLine(pen, 0, pen, height());
    painter.drawLine(advance, 0, advance, height());
    if (selection_) {
        QPen dashed(palette().color(QPalette::Link), 1, Qt::DashLine);
        painter.setPen(dashed);
        const QRect s = *selection_;
        // With a one-pixel pen drawRect covers one pixel more than the size it is given, hence the
        // - 1.
        painter.drawRect(area.left() + s.left() * scale, area.top() + s.top() * scale,
                         s.width() * scale - 1, s.height() * scale - 1);
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(area.left() + cursor_.x() * scale + 1,
                         area.top() + cursor_.y() * scale + 1, scale - 2, scale - 2);
    }
}

void PixelGrid::Announce() {
    // The name is set before the event goes out, so that a screen reader asking for it in response
    // gets the new text.
    setAccessibleName(CursorDescription());
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

// The pixel may lie outside the cell. The choice of colour is kept in secondColour_, because Drag
// and Release are not told which button began the press.
void PixelGrid::Press(QPoint pixel, bool second) {
    secondColour_ = second;
    anchor_ = pixel;
    last_ = pixel;
    moving_ = false;
    switch (tool_) {
        case Tool::Pencil:
        case Tool::Eraser:
            // The stroke stays open over the drags that follow, until Release calls EndStroke.
            model_->BeginStroke();
            model_->Paint(glyph_, pixel, ColourFor(second));
            emit changed();
            break;
        case Tool::Fill:
            model_->Fill(glyph_, pixel, ColourFor(second));
            // A fill is complete at once; without an anchor_ the Drag and Release that follow do
            // nothing.
            anchor_.reset();
            emit changed();
            break;
        case Tool::Select:
            // A press inside the selection drags it; a press elsewhere begins a new one.
            moving_ = selection_ && selection_->contains(pixel);
            break;
        case Tool::Line:
        case Tool::Rectangle:
            break;
    }
    update();
}

void PixelGrid::Drag(QPoint pixel) {
    // Mouse events that stay within one glyph pixel end here, so they cause neither drawing nor a
    // changed().
    if (!anchor_ || pixel == last_) return;
    if (tool_ == Tool::Pencil || tool_ == Tool::Eraser) {
        // A fast stroke skips pixels between two mouse events: join them.
        model_->DrawLine(glyph_, last_, pixel, ColourFor(secondColour_));
        emit changed();
    }
    // Set only after the stroke has been joined from the old last_; set earlier, the line would
    // have no length and the gap would remain.
    last_ = pixel;
    if (tool_ == Tool::Select && !moving_) selection_ = GlyphCell::Between(*anchor_, pixel);
    update();
}

void PixelGrid::Release(QPoint pixel) {
    if (!anchor_) return;
    // Brings the stroke or the selection up to the final pixel. It has to run before anchor_ is
    // cleared, since Drag does nothing without one.
    Drag(pixel);
    const QPoint start = *anchor_;
    anchor_.reset();
    switch (tool_) {
        case Tool::Pencil:
        case Tool::Eraser:
            model_->EndStroke();
            break;
        case Tool::Line:
            // The model receives the line only now, from the press to the release; until here it
            // was a preview.
            model_->DrawLine(glyph_, start, pixel, ColourFor(secondColour_));
            emit changed();
            break;
        case Tool::Rectangle:
            model_->DrawRectangle(glyph_, GlyphCell::Between(start, pixel),
                                  ColourFor(secondColour_), false);
            emit changed();
            break;
        case Tool::Select:
            if (moving_) {
                model_->MoveArea(glyph_, *selection_, pixel - start);
                // The selection follows its pixels, so the same area can be moved again.
                selection_ = selection_->translated(pixel - start);
                moving_ = false;
                emit changed();
            } else {
                // During the drag the selection could reach past the cell; here it is cut to it.
                // An empty remainder is cleared, or ShiftBy would move an empty area instead of
                // the glyph.
                selection_ = GlyphCell::Between(start, pixel) & model_->Glyph(glyph_).Area();
                if (selection_->isEmpty()) selection_.reset();
            }
            break;
        case Tool::Fill:
            break;
    }
    update();
}

// Inside the cell a press belongs to the tools, even on top of a metrics line. The advance is
// tested before the pen, so it is the one taken where the two coincide, as with an Advance of 0.
PixelGrid::Handle PixelGrid::HandleAt(QPoint position) const {
    if (!Ready() || CellArea().contains(position)) return Handle::None;
    const QRect area = CellArea();
    const int scale = Scale();
    const GlyphMetrics metrics = model_->MetricsOf(glyph_);
    const int pen = area.left() - metrics.OffsetX * scale;
    constexpr int kReach = 4;  // pixels of the screen either side of a line
    if (std::abs(position.x() - (pen + metrics.Advance * scale)) <= kReach) return Handle::Advance;
    if (std::abs(position.x() - pen) <= kReach) return Handle::Pen;
    if (std::abs(position.y() - (area.top() + metrics.OffsetY * scale)) <= kReach)
        return Handle::Baseline;
    return Handle::None;
}

// Starts from the model's metrics, which this drag does not alter, so each mouse position is
// worked out afresh and rounding does not add up.
GlyphMetrics PixelGrid::DraggedMetrics(QPoint position) const {
    const QRect area = CellArea();
    const int scale = Scale();
    GlyphMetrics metrics = model_->MetricsOf(glyph_);
    // Rounds to the nearest glyph pixel: at scale 6, 26 screen pixels give 4 and 27 give 5.
    const auto rounded = [scale](int distance) {
        return int(std::lround(double(distance) / scale));
    };
    const int pen = area.left() - metrics.OffsetX * scale;
    switch (handle_) {
        case Handle::Advance:
            metrics.Advance = rounded(position.x() - pen);
            break;
        case Handle::Pen: {
            // The pen moves; the advance line stays where it was.
            const int offset = rounded(area.left() - position.x());
            metrics.Advance += metrics.OffsetX - offset;
            metrics.OffsetX = offset;
            break;
        }
        case Handle::Baseline:
            metrics.OffsetY = rounded(position.y() - area.top());
            break;
        case Handle::None:
            break;
    }
    return metrics;
}

GlyphMetrics PixelGrid::ShownMetrics() const {
    return handle_ == Handle::None ? model_->MetricsOf(glyph_) : DraggedMetrics(handleAt_);
}

void PixelGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // The metrics lines are tried first. Once one is caught, no drawing starts, and handle_
        // sends the moves and the release that follow to the metrics instead of the tools.
        handle_ = HandleAt(event->position().toPoint());
        handleAt_ = event->position().toPoint();
        if (handle_ != Handle::None) return;
    }
    const auto pixel = PixelAt(event->position().toPoint());
    if (!pixel || (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)) {
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // The cursor must stay inside the cell, though a press may start outside it. Moving it before
    // Press sets the new anchor_ keeps the move from counting as a drag of this press.
    if (model_->Glyph(glyph_).Contains(*pixel)) MoveCursor(*pixel);
    Press(*pixel, event->button() == Qt::RightButton);
}

void PixelGrid::mouseMoveEvent(QMouseEvent* event) {
    if (handle_ != Handle::None) {
        handleAt_ = event->position().toPoint();
        update();
        return;
    }
    if (const auto pixel = PixelAt(event->position().toPoint())) Drag(*pixel);
}

void PixelGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (handle_ != Handle::None) {
        // Worked out while handle_ still names the dragged line. handle_ is cleared before the
        // signal, so that a repaint caused by a receiver shows the model's own metrics.
        const GlyphMetrics metrics = DraggedMetrics(event->position().toPoint());
        handle_ = Handle::None;
        emit metricsDragged(metrics);
        update();
        return;
    }
    if (const auto pixel = PixelAt(event->position().toPoint())) Release(*pixel);
}

void PixelGrid::UseToolAtCursor(bool second) {
    if (!Ready()) return;
    switch (tool_) {
        case Tool::Pencil:
        case Tool::Eraser:
        case Tool::Fill:
            // Press and Release on one pixel make a complete use of the tool: a pencil stroke one
            // pixel long, for example.
            Press(cursor_, second);
            Release(cursor_);
            Announce();
            break;
        case Tool::Line:
        case Tool::Rectangle:
        case Tool::Select:
            // The first press marks where it starts, the second where it ends.
            if (anchor_) {
                // The colour chosen at the first press holds; the argument of this second one is
                // not used.
                Release(cursor_);
            } else {
                Press(cursor_, second);
            }
            break;
    }
}

void PixelGrid::ShiftBy(int dx, int dy) {
    if (!Ready()) return;
    if (selection_) {
        model_->MoveArea(glyph_, *selection_, {dx, dy});
        selection_ = selection_->translated(dx, dy);
    } else {
        model_->Shift(glyph_, dx, dy);
    }
    emit changed();
    update();
}

void PixelGrid::MoveCursor(QPoint to) {
    const GlyphCell& cell = model_->Glyph(glyph_);
    cursor_ =
        QPoint(std::clamp(to.x(), 0, cell.Width() - 1), std::clamp(to.y(), 0, cell.Height() - 1));
    // After Space has begun a line, rectangle or selection, the arrows carry its end along as a
    // mouse drag would.
    if (anchor_) Drag(cursor_);
    Announce();
    emit cursorMoved();
    update();
}

bool PixelGrid::PickedByLetter(QKeyEvent* event) {
    // With Ctrl, Alt or Meta held the key is left for shortcuts.
    if (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) return false;
    // Letters on the grid pick tools; elsewhere (the chart, the text boxes) they type.
    static const QHash<int, Tool> kTools{{Qt::Key_P, Tool::Pencil}, {Qt::Key_E, Tool::Eraser},
                                         {Qt::Key_L, Tool::Line},   {Qt::Key_R, Tool::Rectangle},
                                         {Qt::Key_F, Tool::Fill},   {Qt::Key_S, Tool::Select}};
    if (const auto tool = kTools.constFind(event->key()); tool != kTools.constEnd()) {
        SetTool(*tool);
        // SetTool sends no signal itself, so a choice made by letter has to be reported here.
        emit toolChosen(*tool);
        return true;
    }
    if (event->key() == Qt::Key_H || event->key() == Qt::Key_V) {
        model_->Flip(glyph_, event->key() == Qt::Key_H ? Qt::Horizontal : Qt::Vertical);
        emit changed();
        // The cursor has not moved, but the flip may have put another pixel under it.
        Announce();
        update();
        return true;
    }
    return false;
}

void PixelGrid::keyPressEvent(QKeyEvent* event) {
    if (!Ready()) return QWidget::keyPressEvent(event);
    QPoint step;
    switch (event->key()) {
        case Qt::Key_Left:
            step = {-1, 0};
            break;
        case Qt::Key_Right:
            step = {1, 0};
            break;
        case Qt::Key_Up:
            step = {0, -1};
            break;
        case Qt::Key_Down:
            step = {0, 1};
            break;
        case Qt::Key_Space:
            UseToolAtCursor(event->modifiers() & Qt::ShiftModifier);
            return;
        case Qt::Key_Escape:
            anchor_.reset();
            selection_.reset();
            update();
            return;
        default:
            if (PickedByLetter(event)) return;
            // The base class ignores the event, which lets it travel on to the parent widget.
            return QWidget::keyPressEvent(event);
    }
    // Shift turns the arrow from moving the cursor to moving pixels, which changes the model.
    if (event->modifiers() & Qt::ShiftModifier) {
        ShiftBy(step.x(), step.y());
    } else {
        MoveCursor(cursor_ + step);
    }
}

}  // namespace glyphoria::fonteditor
