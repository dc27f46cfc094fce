// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "files/PendingFile.h"

namespace glyphoria {

struct WalkedTarget;

// What the files of one run share, so that each costs what writing it
// needs: the folder the last one went to, held open and taken again for the
// next file of the same folder once one look at the folder's name shows that
// the name still stands for it (a run of a thousand pictures into one folder
// walks there once instead of a thousand times), and whether the system
// names files through /proc. Every name still stands for what it stands for
// when its file is opened: a folder renamed, replaced or removed during the
// run is walked to afresh, by the same rules. Free of Qt, like PendingFile;
// one file at a time is opened through it.
class OutputBatch {
public:
    OutputBatch();
    ~OutputBatch();
    OutputBatch(const OutputBatch&) = delete;
    OutputBatch& operator=(const OutputBatch&) = delete;

#ifndef _WIN32
    // As WalkToTarget, through the folder kept where the path's folder is
    // still that one. `held` keeps the folder open for as long as the
    // target uses it (its Folder is then not the target's to close).
    std::optional<FileProblem> Walk(const std::string& path, WalkedTarget& target,
                                    std::shared_ptr<const int>& held);
    // Whether a file without a name can be given one through /proc.
    bool NamesThroughProc();
#endif

    struct State;  // the platform's own

private:
    std::unique_ptr<State> state_;
};

}  // namespace glyphoria
