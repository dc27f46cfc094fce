// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QIcon>
#include <QImage>

namespace glyphoria::ui {

// The program's icon: one 32 x 32 picture in 16 colours, shown by the main
// window and the About box.
namespace AppIcon {
QImage Image();
QIcon Icon();
}  // namespace AppIcon

}  // namespace glyphoria::ui
