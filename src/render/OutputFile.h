// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>

#include <QTemporaryFile>

#include "base/Failure.h"

namespace glyphoria {

// A picture file written to a temporary name in the target's folder and
// renamed over the target only once complete, so that a failure never leaves
// a half-written picture nor harms a file of that name. Unlike QSaveFile it
// does not wait for the disk before the rename: a picture can be made again,
// and waiting for hundreds of megabytes to reach the disk would cost more
// than making them.
class OutputFile {
public:
    explicit OutputFile(QString path);
    ~OutputFile();  // a file not committed is removed

    // Refuses a name that exists and is not a regular file (a device, a pipe,
    // a socket): the rename would put a plain file in its place, and run with
    // the rights to do so, the program would replace /dev/full for everyone.
    std::optional<Failure> Open();
    QIODevice& Device() { return temporary_; }

    // Renames the finished file into place; fails when any write failed.
    std::optional<Failure> Commit();

private:
    Failure FailureOf(const QString& reason) const;

    QString path_;
    QTemporaryFile temporary_;
};

}  // namespace glyphoria
