// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "mainwindow/PictureBox.h"

#include <QPainter>

#include "render/TransparencyMask.h"

namespace glyphoria::ui {

PictureBox::PictureBox(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);  // always 2 pixels wide
    setFocusPolicy(Qt::StrongFocus);

    CopyAction = new QAction(tr("Copy picture"), this);
    CopyAction->setObjectName(QStringLiteral("CopyPicture"));
    CopyAction->setShortcut(QKeySequence::Copy);
    // Ctrl+C copies the picture only while it has the focus; in the text box
    // it still copies text.
    CopyAction->setShortcutContext(Qt::WidgetShortcut);
    SaveAction = new QAction(tr("Save picture..."), this);
    SaveAction->setObjectName(QStringLiteral("SavePicture"));
    addAction(CopyAction);
    addAction(SaveAction);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void PictureBox::SetSurface(const Surface* surface) {
    surface_ = surface;
    Refresh();
}

void PictureBox::SetTransparencyMask(QImage mask) { mask_ = std::move(mask); }

void PictureBox::Refresh() { update(contentsRect()); }

void PictureBox::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        const QRect area = contentsRect();
        painter.setClipRect(area);
        // Painted unscaled in logical pixels; on a high-density screen the
        // enlargement is nearest-neighbour, as no smoothing is asked for.
        if (surface_ == nullptr || mask_.isNull()) {
            painter.fillRect(area, Qt::black);
            if (surface_ != nullptr) painter.drawImage(area.topLeft(), surface_->Image());
        } else {
            PaintChecker(painter, area);
            painter.drawImage(area.topLeft(), TransparencyMask::Apply(surface_->Image(), mask_));
        }
    }
    QFrame::paintEvent(event);
    if (!hasFocus()) return;
    // The focus shows on the frame, never over the picture's own pixels.
    QPainter painter(this);
    const int width = frameWidth();
    painter.setPen(QPen(palette().color(QPalette::Highlight), width));
    painter.drawRect(QRectF(rect()).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
}

void PictureBox::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    update();
}

void PictureBox::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    update();
}

void PictureBox::PaintChecker(QPainter& painter, const QRect& area) const {
    painter.fillRect(area, QColor::fromRgb(kCheckerLight));
    const QColor dark = QColor::fromRgb(kCheckerDark);
    for (int y = 0; y < area.height(); y += kCheckerSquare) {
        for (int x = (y / kCheckerSquare % 2) * kCheckerSquare; x < area.width();
             x += 2 * kCheckerSquare) {
            painter.fillRect(area.left() + x, area.top() + y, kCheckerSquare, kCheckerSquare, dark);
        }
    }
}

}  // namespace glyphoria::ui
