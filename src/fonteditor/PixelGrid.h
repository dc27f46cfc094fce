// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <optional>

#include <QPoint>
#include <QRect>
#include <QWidget>

#include "fontio/FontModel.h"

namespace glyphoria::fonteditor {

// One glyph of the font model, enlarged, with its baseline, ascent and
// advance drawn as lines, and the drawing tools on the mouse and the keys:
// arrows move a pixel cursor, Space uses the tool there, Shift with an arrow
// shifts the glyph (or the selection) a pixel, letters pick the tools. The
// metrics lines are dragged where they run outside the cell. The left button draws in the
// first colour, the right one in the second.
class PixelGrid : public QWidget {
    Q_OBJECT

public:
    enum class Tool { Pencil, Eraser, Line, Rectangle, Fill, Select };

    explicit PixelGrid(QWidget* parent = nullptr);

    void SetModel(FontModel* model) { model_ = model; }
    void SetGlyph(qsizetype glyph);
    qsizetype Glyph() const { return glyph_; }
    void SetTool(Tool tool);
    Tool CurrentTool() const { return tool_; }
    void SetColours(QRgb first, QRgb second);
    QPoint Cursor() const { return cursor_; }
    std::optional<QRect> Selection() const { return selection_; }
    // What the cursor's pixel is called, for screen readers: "Pixel 3, 5: ink".
    QString CursorDescription() const;
    // Uses the tool at the cursor, as Space does.
    void UseToolAtCursor(bool second = false);
    // Shifts the selection, or the whole glyph without one.
    void ShiftBy(int dx, int dy);
    // The enlargement that fits the widget, at least 1.
    int Scale() const;

    QSize sizeHint() const override { return QSize(320, 320); }

signals:
    // After every change of the glyph's pixels.
    void changed();
    void cursorMoved();
    // A metrics handle was dragged: the glyph's new advance and offsets.
    void metricsDragged(const GlyphMetrics& metrics);
    // A tool picked by its letter.
    void toolChosen(Tool tool);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect CellArea() const;
    // The lines of the glyph's metrics, dragged outside the cell: the pen's
    // start (offset x), the advance and the baseline (offset y).
    enum class Handle { None, Pen, Advance, Baseline };
    Handle HandleAt(QPoint position) const;
    GlyphMetrics DraggedMetrics(QPoint position) const;
    // The metrics as shown: those being dragged, else the glyph's.
    GlyphMetrics ShownMetrics() const;
    std::optional<QPoint> PixelAt(QPoint position) const;
    QRgb ColourFor(bool second) const;
    void Press(QPoint pixel, bool second);
    void Drag(QPoint pixel);
    void Release(QPoint pixel);
    void MoveCursor(QPoint to);
    // P, E, L, R, F, S pick tools, H and V flip the glyph; false for other keys.
    bool PickedByLetter(QKeyEvent* event);
    // Tells screen readers what the cursor's pixel now is.
    void Announce();
    // The glyph as it will look once the pending line or rectangle is drawn.
    GlyphCell Shown() const;
    bool Ready() const { return model_ != nullptr && glyph_ >= 0 && glyph_ < model_->Size(); }

    FontModel* model_ = nullptr;
    qsizetype glyph_ = -1;
    Tool tool_ = Tool::Pencil;
    QRgb first_ = 0xFFFFFFFFu;
    QRgb second_ = 0;
    QPoint cursor_;
    // A press in progress (mouse or Space): where it started, the last point, the colour.
    std::optional<QPoint> anchor_;
    QPoint last_;
    bool secondColour_ = false;
    bool moving_ = false;  // dragging the selection
    std::optional<QRect> selection_;
    Handle handle_ = Handle::None;
    QPoint handleAt_;  // where the handle is dragged to
};

}  // namespace glyphoria::fonteditor
