// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/OutputFile.h"

#include <cstdio>

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace glyphoria {

namespace {

// Replaces target by source in one step, as the file system allows.
bool ReplaceFile(const QString& source, const QString& target) {
#ifdef Q_OS_WIN
    return MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(source).utf16()),
                       reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(target).utf16()),
                       MOVEFILE_REPLACE_EXISTING) != 0;
#else
    return std::rename(QFile::encodeName(source).constData(),
                       QFile::encodeName(target).constData()) == 0;
#endif
}

// The file a name stands for: through symbolic links, however many, what they
// point at, so that the picture replaces that file and leaves the links be.
QString ResolvedPath(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink()) return info.absoluteFilePath();
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;  // empty: a dangling link
}

}  // namespace

OutputFile::OutputFile(QString path) : path_(std::move(path)) {}

OutputFile::~OutputFile() = default;

Failure OutputFile::FailureOf(const QString& reason) const {
    return {kDeviceIO, QStringLiteral("%1: %2").arg(path_, reason)};
}

std::optional<Failure> OutputFile::Open() {
    const QFileInfo target(ResolvedPath(path_));
    if (target.exists() && !target.isFile()) {
        Failure failure = FailureOf(
            QStringLiteral("not a regular file; a picture is written only to a regular file"));
        failure.Code = kPermissionDenied;
        return failure;
    }
    temporary_.setFileTemplate(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                               QStringLiteral(".XXXXXX"));
    if (!temporary_.open()) {
        Failure failure = FailureOf(temporary_.errorString());
        failure.Code = kPermissionDenied;
        return failure;
    }
    return std::nullopt;
}

std::optional<Failure> OutputFile::Commit() {
    const QString target = ResolvedPath(path_);
    // A new file gets the rights new files get; a replaced one keeps its own.
    const QFileDevice::Permissions permissions =
        QFileInfo::exists(target) ? QFile::permissions(target)
                                  : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (!temporary_.flush() || temporary_.error() != QFileDevice::NoError) {
        return FailureOf(temporary_.errorString());
    }
    temporary_.close();
    if (temporary_.error() != QFileDevice::NoError) return FailureOf(temporary_.errorString());
    temporary_.setPermissions(permissions);
    if (!ReplaceFile(temporary_.fileName(), target)) {
        return FailureOf(QStringLiteral("cannot replace the file"));
    }
    temporary_.setAutoRemove(false);
    return std::nullopt;
}

}  // namespace glyphoria
