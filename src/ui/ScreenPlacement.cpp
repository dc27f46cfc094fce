// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "ui/ScreenPlacement.h"

#include <algorithm>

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

void KeepOnScreen(QWidget& window) {
    const QScreen* where = window.screen();
    if (where == nullptr || !window.isVisible()) return;
    const QRect free = where->availableGeometry();
    // The client area as it is now, in its frame as last framed (the frame
    // may not have followed a resize yet).
    const QRect client = window.geometry();
    const QRect frame = window.frameGeometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    const QRect placed = client.marginsAdded(margins);
    const int up = std::min(std::max(0, placed.bottom() - free.bottom()),
                            std::max(0, placed.top() - free.top()));
    const int left = std::min(std::max(0, placed.right() - free.right()),
                              std::max(0, placed.left() - free.left()));
    if (up > 0 || left > 0) window.move(window.pos() - QPoint(left, up));
}

}  // namespace glyphoria::ui
