// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "base/Failure.h"
#include "files/PendingFolder.h"

namespace glyphoria {

// The one way the program makes or replaces a folder of files (a font folder,
// a BMFont export): the files are written into a hidden work folder beside
// the destination and the folder is put in place only when all of them are
// complete (PendingFolder tells the rules). Failures name the file as it
// will be called in the destination, with the system's reason.
class FolderReplacement {
public:
    // path: the destination folder, also one whose name holds raw bytes
    // (NativePath). An existing destination is refused unless `replace`.
    FolderReplacement(QString path, bool replace);

    [[nodiscard]] std::optional<Failure> Open();
    // Whether Open found the name taken (and was not to replace it).
    bool Taken() const { return taken_; }
    bool Replaces() const { return folder_.Replaces(); }

    [[nodiscard]] std::optional<Failure> WriteFile(const QString& name, const QByteArray& bytes);

    [[nodiscard]] std::optional<Failure> Commit();

    // The destination's path of a file in the folder, as people read it.
    QString Shown(const QString& name = QString()) const;

private:
    Failure FailureOf(const QString& name, const FileProblem& problem) const;

    QString path_;
    PendingFolder folder_;
    bool taken_ = false;
};

}  // namespace glyphoria
