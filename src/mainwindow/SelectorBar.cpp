// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "mainwindow/SelectorBar.h"

#include <QPainter>

namespace glyphoria::mainwindow {

SelectorBar::SelectorBar(QWidget* parent) : QScrollBar(parent) {
    setSingleStep(1);
    setPageStep(1);
    setTracking(false);  // a drag applies once, when the thumb is released
    setFocusPolicy(Qt::WheelFocus);
}

void SelectorBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

void SelectorBar::focusInEvent(QFocusEvent* event) {
    QScrollBar::focusInEvent(event);
    update();
}

void SelectorBar::focusOutEvent(QFocusEvent* event) {
    QScrollBar::focusOutEvent(event);
    update();
}

}  // namespace glyphoria::mainwindow
