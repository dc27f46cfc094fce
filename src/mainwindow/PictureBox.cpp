#include "PictureBox.h"

#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);  // always 2 pixels wide
    setFocusPolicy(Qt::StrongFocus);
}

void PictureBox::SetSurface(const Surface* surface) {
    surface_ = surface;
    Refresh();
}

void PictureBox::Refresh() { update(contentsRect()); }

void PictureBox::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        const QRect area = contentsRect();
        painter.setClipRect(area);
        painter.fillRect(area, Qt::black);
        // Painted unscaled in logical pixels; on a high-density screen the
        // enlargement is nearest-neighbour, as no smoothing is asked for.
        if (surface_ != nullptr) painter.drawImage(area.topLeft(), surface_->Image());
    }
    QFrame::paintEvent(event);
}
