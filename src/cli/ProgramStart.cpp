// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "cli/ProgramStart.h"

#include <algorithm>

#include <QFile>

#ifdef Q_OS_UNIX
#include <climits>
#include <clocale>

#include <sys/stat.h>
#include <unistd.h>
#endif

namespace glyphoria::cli {

ProgramStart::ProgramStart(int& argc, char** argv) {
#ifdef Q_OS_UNIX
    // As Qt's application object does: the system's reasons for failures
    // (strerror) are then in the user's language.
    std::setlocale(LC_ALL, "");
    // Qt's application object refuses to run set-user-ID; so it still does.
    if (::geteuid() == ::getuid()) folder_ = FolderFromSystem();
#endif
    if (folder_.isEmpty()) {
        application_ = std::make_unique<QCoreApplication>(argc, argv);
        folder_ = QCoreApplication::applicationDirPath();
    }
}

QString ProgramStart::FolderFromSystem() {
#ifdef Q_OS_LINUX
    // The system's own path of the running executable: absolute, without
    // links (the path its folders are reached by).
    char program[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", program, sizeof program);
    if (length <= 0 || length >= ssize_t(sizeof program)) return {};
    program[length] = '\0';
    // A program deleted or replaced while it runs has no such file any more.
    struct stat info {};
    if (::stat(program, &info) != 0) return {};
    const QString path = QFile::decodeName(QByteArray(program, length));
    return path.left(std::max<qsizetype>(path.lastIndexOf(u'/'), 1));
#else
    return {};
#endif
}

}  // namespace glyphoria::cli
