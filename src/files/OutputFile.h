// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>

#include <QByteArray>

#include "base/Failure.h"
#include "files/PendingDevice.h"
#include "files/PendingFile.h"

namespace glyphoria {

// A picture file written under no name (or a hidden one) in the target's
// folder and put in the target's place only once complete, so that a failure
// never leaves a half-written picture nor harms a file of that name. The
// target is what the name stands for when Open is called; nothing swapped in
// under the name later is replaced. Unlike QSaveFile it does not wait for the
// disk before the rename: a picture can be made again, and waiting for
// hundreds of megabytes to reach the disk would cost more than making them.
class OutputFile {
public:
    // `batch`: what the files of a run share (see OutputBatch); it outlives
    // Open.
    explicit OutputFile(QString path,
                        PendingFile::Temporary temporary = PendingFile::Temporary::Unnamed,
                        OutputBatch* batch = nullptr);

    // Refuses a name that stands for something other than a regular file (a
    // device, a pipe, a socket): putting a plain file in its place, run with
    // the rights to do so, the program would replace /dev/full for everyone.
    [[nodiscard]] std::optional<Failure> Open();

    // Where the picture goes. Drop suits a library writer that complains
    // aloud about a failed write: see PendingDevice.
    QIODevice& Device(
        PendingDevice::AfterFailure afterFailure = PendingDevice::AfterFailure::Refuse);

    // Writes the bytes (a whole file encoded in memory); a failed write
    // names the system's reason.
    [[nodiscard]] std::optional<Failure> WriteBytes(const QByteArray& bytes);

    // Puts the finished file in place; fails when any write failed.
    [[nodiscard]] std::optional<Failure> Commit();

    // What went wrong in writing, with the system's reason ("path: reason").
    [[nodiscard]] std::optional<Failure> WriteFailure() const;

private:
    Failure FailureOf(int code, const FileProblem& problem) const;

    QString path_;
    PendingFile file_;
    PendingDevice device_;
};

}  // namespace glyphoria
