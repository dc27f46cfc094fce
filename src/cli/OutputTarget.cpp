// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "cli/OutputTarget.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#endif

namespace glyphoria::cli::OutputTarget {

// Sorts a path by what the system says of it: the null device is known by its device number,
// standard output by sharing device and inode with descriptor 1. Outside Unix only "-" is special.
Kind Of(const QString& path) {
    if (path == QStringLiteral("-")) return Kind::StandardOutput;
#ifdef Q_OS_UNIX
    struct stat target {};
    // This comes first, so a regular file that standard output is redirected into remains a File.
    if (::stat(QFile::encodeName(path).constData(), &target) != 0 || S_ISREG(target.st_mode) ||
        S_ISDIR(target.st_mode)) {
        return Kind::File;
    }
    struct stat null {};
    if (S_ISCHR(target.st_mode) && ::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) &&
        target.st_rdev == null.st_rdev) {
        return Kind::Discarded;
    }
    // /dev/stdout, /proc/self/fd/1: the pipe or terminal standard output is.
    struct stat out {};
    if (::fstat(STDOUT_FILENO, &out) == 0 && out.st_dev == target.st_dev &&
        out.st_ino == target.st_ino) {
        return Kind::StandardOutput;
    }
#endif
    return Kind::File;
}

}  // namespace glyphoria::cli::OutputTarget
