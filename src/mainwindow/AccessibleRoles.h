// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

namespace glyphoria::mainwindow {

// What a screen reader is told the window's own kinds of control are: the
// window a frame, the colour patches buttons that press, the picture an
// image, the font and zoom bars sliders with their values. Qt would call the
// first three fillers and the bars scroll bars. Installed once, before the
// window's controls are first asked about.
namespace AccessibleRoles {
void Install();
}  // namespace AccessibleRoles

}  // namespace glyphoria::mainwindow
