// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "about/QtProgramLauncher.h"

#include <QProcess>

#ifdef Q_OS_WIN
#include "about/WindowsLauncher.h"
#endif

namespace glyphoria::about {

bool QtProgramLauncher::StartDetached(const QString& program) {
    // The whole text is the program's path: spaces in it are part of the name.
#ifdef Q_OS_WIN
    return WindowsLauncher::StartDetached(program.toStdString());
#else
    return QProcess::startDetached(program, {});
#endif
}

}  // namespace glyphoria::about
