// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "files/OutputFileSet.h"

#include <QDir>
#include <QFileInfo>

#include "base/NativePath.h"

#ifdef Q_OS_UNIX
#include <unistd.h>

#include "files/LinkWalk.h"
#endif

namespace glyphoria {

namespace {

// For "a/b/c.png" this makes "a" and "a/b" where missing; for a bare "c.png" the folder is "." and
// nothing is made. The walk's descriptor is not needed afterwards, but it is ours once the walk
// succeeds and has to be closed.
std::optional<Failure> MakeFolderOf(const QString& path) {
#ifdef Q_OS_UNIX
    const QString folder = QFileInfo(path).path();
    int descriptor = -1;
    if (auto problem = WalkToFolder(NativePath::ToBytes(folder).toStdString(), true, descriptor)) {
        const int code =
            problem->What == FileProblem::Kind::System ? kPathNotFound : kPermissionDenied;
        return Failure{code, QString::fromStdString(problem->Reason), NativePath::Shown(folder)};
    }
    ::close(descriptor);
#else
    if (!QDir().mkpath(QFileInfo(path).path())) {
        return Failure{kPathNotFound,
                       Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "cannot make the folder"), {}),
                       QFileInfo(path).path()};
    }
#endif
    return std::nullopt;
}

}  // namespace

// The set keeps ownership. Each file sits behind its own unique_ptr, so the returned pointer
// survives later calls of Add, but not the clearing at the end of a successful Commit.
Result<OutputFile*> OutputFileSet::Add(const QString& path, bool replace) {
    if (!replace) {
        if (auto failure = RefuseExisting(path)) return *failure;
    }
    if (auto failure = MakeFolderOf(path)) return *failure;
    files_.push_back(std::make_unique<OutputFile>(path));
    if (auto failure = files_.back()->Open()) return *failure;
    return files_.back().get();
}

std::optional<Failure> OutputFileSet::RefuseExisting(const QString& path) {
    if (!NativePath::Exists(path)) return std::nullopt;
    return Failure{kFileExists,
                   Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "the file exists"), {}),
                   NativePath::Shown(path)};
}

std::optional<Failure> OutputFileSet::Write(const QString& path, const QByteArray& bytes,
                                            bool replace) {
    Result<OutputFile*> file = Add(path, replace);
    if (!file) return file.Error();
    // Nothing is flushed or put in place here; a failure that shows only in the flush is reported
    // by Commit.
    file.Value()->Device().write(bytes);
    return file.Value()->WriteFailure();
}

std::optional<Failure> OutputFileSet::Commit() {
    // All files are asked before the first is put in place: if one of three has a known write
    // failure, none of the three targets is touched.
    for (const auto& file : files_) {
        if (auto failure = file->WriteFailure()) return failure;
    }
    // From here files go in place one by one in the order added; if the second of three fails, the
    // first is already in place.
    for (const auto& file : files_) {
        if (auto failure = file->Commit()) return failure;
    }
    files_.clear();
    return std::nullopt;
}

}  // namespace glyphoria
