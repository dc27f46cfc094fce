// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QWidget>

namespace glyphoria::ui {

// Moves the window so that it stands in the middle of the free area of its
// screen (or the primary one). Called before a dialog is shown, this keeps
// Qt from placing it over its parent instead.
void CentreOnScreen(QWidget& window);

}  // namespace glyphoria::ui
