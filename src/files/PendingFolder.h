// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "files/PendingFile.h"

namespace glyphoria {

// A folder of files made under a hidden work name beside its destination and
// put in the destination's place only when complete, so that a failure or an
// interruption leaves the destination as it was.
//
// - The destination's parent is reached by the link walk of the picture
//   writer (missing folders made on the way) and held open; every later step
//   works relative to it, whatever is renamed meanwhile.
// - The work folder `.NAME.part-PID-XXXXXXXX` is removed with its files when
//   the object goes without Commit, and on SIGINT, SIGTERM or SIGHUP.
// - An existing destination is exchanged with the finished folder in one
//   step where the file system can (renameat2 RENAME_EXCHANGE), and then
//   removed. It is removed as what it is: a link is unlinked, never followed,
//   and nothing inside a replaced folder is followed either. A replaced
//   folder's rights are kept.
// - Work folders left by a process killed outright (SIGKILL, a crash, a power
//   cut) are removed by the next PendingFolder in the same parent. One is
//   stale when it belongs to the user running the program, carries the
//   process id of no running process, and no process holds its lock (each
//   PendingFolder holds an flock on its work folder while it lives): a
//   living writer, even on another machine sharing the folder, keeps it.
class PendingFolder {
public:
    enum class Existing { Refuse, Replace };

    // path: the destination folder, the file system's bytes.
    PendingFolder(std::string path, Existing existing);
    ~PendingFolder();
    PendingFolder(const PendingFolder&) = delete;
    PendingFolder& operator=(const PendingFolder&) = delete;

    [[nodiscard]] std::optional<FileProblem> Open();
    // Whether the destination existed at Open (and will be replaced).
    bool Replaces() const;

    // Makes the file `name` (one plain name) in the work folder with all of
    // the bytes.
    [[nodiscard]] std::optional<FileProblem> WriteFile(const std::string& name, const void* bytes,
                                                       std::size_t size);

    // Puts the folder in place, its files on the disk first.
    [[nodiscard]] std::optional<FileProblem> Commit();

    // The work folder's name in the parent while it exists (for tests).
    std::string WorkName() const;

    // Whether a name in a folder is a work folder's, and of which process.
    [[nodiscard]] static std::optional<long> WorkFolderProcess(const std::string& name);

    struct State;

private:
    void Discard();

    std::string path_;
    Existing existing_;
    std::unique_ptr<State> state_;
};

}  // namespace glyphoria
