// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "about/QtProgramLauncher.h"

#include <QProcess>

namespace glyphoria::ui {

bool QtProgramLauncher::StartDetached(const QString& program) {
    // The whole text is the program's path: spaces in it are part of the name.
    return QProcess::startDetached(program, {});
}

}  // namespace glyphoria::ui
