// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QWidget>

namespace glyphoria::ui {

// Moves the window so that it stands in the middle of the free area of its
// screen (or the primary one). Called before a dialog is shown, this keeps
// Qt from placing it over its parent instead.
void CentreOnScreen(QWidget& window);

// The largest client area the window's screen holds with the window's
// frame around it (before the window manager has framed the window, a
// title bar's height is allowed for).
QSize ClientRoom(const QWidget& window);

// Moves a window that has grown past the free area of its screen back into
// it, up and to the left as far as needed, never past its top-left corner.
void KeepOnScreen(QWidget& window);

}  // namespace glyphoria::ui
