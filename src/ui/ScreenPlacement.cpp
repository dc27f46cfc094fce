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

}  // namespace glyphoria::ui
