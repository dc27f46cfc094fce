// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "ui/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>

namespace glyphoria::ui {

void CentreOnScreen(QWidget& window) {
    const QScreen* where = window.screen();
    if (where == nullptr) where = QGuiApplication::primaryScreen();
    if (where == nullptr) return;
    // Before the first show the frame is not known yet; the client area is.
    QRect placed = window.isVisible() ? window.frameGeometry() : QRect(QPoint(), window.size());
    placed.moveCenter(where->availableGeometry().center());
    window.move(placed.topLeft());
}

QSize ClientRoom(const QWidget& window) {
    const QScreen* where = window.screen();
    if (where == nullptr) where = QGuiApplication::primaryScreen();
    if (where == nullptr) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QSize frame = window.frameGeometry().size() - window.size();
    if (frame.height() <= 0) frame = QSize(8, 40);
    return where->availableGeometry().size() - frame;
}

}  // namespace glyphoria::ui
