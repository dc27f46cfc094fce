// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "cli/ProgramStart.h"

#include <algorithm>

#include <QFile>

#ifdef Q_OS_UNIX
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>
#endif

namespace glyphoria::cli {

namespace {

#ifdef Q_OS_UNIX
// The names of the C locale: the start's own, and its form for UTF-8, whose
// reasons for failures are the same English.
bool IsTheCLocale(const char* name) {
    for (const char* c : {"C", "POSIX", "C.UTF-8", "C.utf8"}) {
        if (std::strcmp(name, c) == 0) return true;
    }
    return false;
}

// The locale the environment names for a category: LC_ALL, else the
// category's own variable, else LANG; empty ones count as unset.
const char* Named(const char* category) {
    for (const char* variable : {"LC_ALL", category, "LANG"}) {
        const char* name = std::getenv(variable);
        if (name != nullptr && *name != '\0') return name;
    }
    return "C";
}
#endif

}  // namespace

bool ProgramStart::EnvironmentNamesALocale() {
#ifdef Q_OS_UNIX
    for (const char* category : {"LC_CTYPE", "LC_NUMERIC", "LC_TIME", "LC_COLLATE", "LC_MONETARY",
                                 "LC_MESSAGES", "LC_PAPER", "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE",
                                 "LC_MEASUREMENT", "LC_IDENTIFICATION"}) {
        if (!IsTheCLocale(Named(category))) return true;
    }
#endif
    return false;
}

ProgramStart::ProgramStart(int& argc, char** argv) {
#ifdef Q_OS_UNIX
    // As Qt's application object does: the system's reasons for failures
    // (strerror) are then in the user's language. Reading the locale's
    // files costs about a tenth of a millisecond, for nothing where the
    // environment names none but the C locale.
    if (EnvironmentNamesALocale()) std::setlocale(LC_ALL, "");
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
