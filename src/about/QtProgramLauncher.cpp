#include "QtProgramLauncher.h"

#include <QProcess>

bool QtProgramLauncher::StartDetached(const QString& program) {
    // The whole text is the program's path: spaces in it are part of the name.
    return QProcess::startDetached(program, {});
}
