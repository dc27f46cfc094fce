// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "files/FolderReplacement.h"

#include "base/NativePath.h"

namespace glyphoria {

namespace {

std::string NativeName(const QString& path) {
#ifdef Q_OS_WIN
    return path.toStdString();
#else
    return NativePath::ToBytes(path).toStdString();
#endif
}

// Only what the system itself reported counts as a device error; every other kind, a taken name
// included, is a refusal and gets kPermissionDenied.
int CodeOf(const FileProblem& problem) {
    return problem.What == FileProblem::Kind::System ? kDeviceIO : kPermissionDenied;
}

}  // namespace

// folder_ is built from path_, not from the moved-from parameter, so path_ must stay declared
// before it.
FolderReplacement::FolderReplacement(QString path, bool replace)
    : path_(std::move(path)),
      folder_(NativeName(path_),
              replace ? PendingFolder::Existing::Replace : PendingFolder::Existing::Refuse) {}

// An empty name stands for the folder itself: with path_ "out", "" gives "out" and "a.png" gives
// "out/a.png".
QString FolderReplacement::Shown(const QString& name) const {
    return NativePath::Shown(name.isEmpty() ? path_ : path_ + u'/' + name);
}

Failure FolderReplacement::FailureOf(const QString& name, const FileProblem& problem) const {
    return {CodeOf(problem), QString::fromStdString(problem.Reason), Shown(name)};
}

std::optional<Failure> FolderReplacement::Open() {
    taken_ = false;
    if (auto problem = folder_.Open()) {
        // A taken name gets the same code as the other refusals, so this flag is what tells it
        // apart.
        taken_ = problem->What == FileProblem::Kind::Exists;
        return FailureOf({}, *problem);
    }
    return std::nullopt;
}

std::optional<Failure> FolderReplacement::WriteFile(const QString& name, const QByteArray& bytes) {
    if (auto problem = folder_.WriteFile(NativeName(name), bytes.constData(), size_t(bytes.size())))
        return FailureOf(name, *problem);
    return std::nullopt;
}

std::optional<Failure> FolderReplacement::Commit() {
    if (auto problem = folder_.Commit()) return FailureOf({}, *problem);
    return std::nullopt;
}

}  // namespace glyphoria
