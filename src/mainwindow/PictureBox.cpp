// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "mainwindow/PictureBox.h"

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "render/TransparencyMask.h"

namespace glyphoria::mainwindow {

PictureBox::PictureBox(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);  // always 2 pixels wide
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);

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

void PictureBox::SetPicture(QImage picture) { picture_ = std::move(picture); }

void PictureBox::SetTransparencyMask(QImage mask) { mask_ = std::move(mask); }

QImage PictureBox::Shown() const {
    if (!picture_.isNull() || surface_ == nullptr) return picture_;
    return surface_->Image();
}

void PictureBox::Refresh() {
    UpdateScrollRanges();
    viewport()->update();
}

void PictureBox::UpdateScrollRanges() {
    const QSize picture = Shown().size();
    // Without scroll bars when the picture fits the whole box; their room
    // counts only once they are needed.
    const QSize whole = maximumViewportSize();
    const bool fits = picture.width() <= whole.width() && picture.height() <= whole.height();
    const QSize area = fits ? whole : viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, picture.width() - area.width()));
    verticalScrollBar()->setRange(0, std::max(0, picture.height() - area.height()));
    horizontalScrollBar()->setPageStep(area.width());
    verticalScrollBar()->setPageStep(area.height());
    horizontalScrollBar()->setSingleStep(kCheckerSquare * 2);
    verticalScrollBar()->setSingleStep(kCheckerSquare * 2);
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRanges();
}

void PictureBox::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        const int delta = event->angleDelta().y();
        if (delta != 0) emit zoomStep(delta > 0 ? 1 : -1);
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    const QImage picture = Shown();
    const QPoint at(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    const QRect placed(at, picture.size());
    // Beyond the picture, where the box is larger than it, the window's own dark shade.
    painter.fillRect(area, picture.isNull() ? QColor(Qt::black) : palette().color(QPalette::Dark));
    if (picture.isNull()) return;
    // Painted unscaled in logical pixels; on a high-density screen the
    // enlargement is nearest-neighbour, as no smoothing is asked for.
    if (mask_.isNull() || mask_.size() != picture.size()) {
        painter.fillRect(placed, Qt::black);
        painter.drawImage(at, picture);
    } else {
        PaintChecker(painter, placed);
        painter.drawImage(at, TransparencyMask::Apply(picture, mask_));
    }
}

bool PictureBox::event(QEvent* event) {
    const bool handled = QAbstractScrollArea::event(event);
    if (event->type() == QEvent::Paint && hasFocus()) {
        // The focus shows on the frame, never over the picture's own pixels.
        QPainter painter(this);
        const int width = frameWidth();
        painter.setPen(QPen(palette().color(QPalette::Highlight), width));
        painter.drawRect(
            QRectF(rect()).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
    }
    return handled;
}

void PictureBox::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    update();
}

void PictureBox::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    update();
}

void PictureBox::PaintChecker(QPainter& painter, const QRect& area) const {
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.fillRect(area, QColor::fromRgb(kCheckerLight));
    const QColor dark = QColor::fromRgb(kCheckerDark);
    for (int y = 0; y < area.height(); y += kCheckerSquare) {
        for (int x = (y / kCheckerSquare % 2) * kCheckerSquare; x < area.width();
             x += 2 * kCheckerSquare) {
            painter.fillRect(area.left() + x, area.top() + y, kCheckerSquare, kCheckerSquare, dark);
        }
    }
    painter.restore();
}

}  // namespace glyphoria::mainwindow
