// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "files/OutputBatch.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include "files/LinkWalk.h"
#endif

namespace glyphoria {

#ifdef _WIN32

struct OutputBatch::State {};

#else

struct OutputBatch::State {
    std::string FolderName;  // the paths' folder, as they give it
    std::shared_ptr<const int> Folder;
    struct stat Status {};  // the folder's, as last looked at
    int ProcNames = -1;     // unknown, no (0), yes (1)
};

namespace {

std::shared_ptr<const int> Held(int folder) {
    return std::shared_ptr<const int>(new int(folder), [](const int* fd) {
        ::close(*fd);
        delete fd;
    });
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

std::optional<FileProblem> OutputBatch::Walk(const std::string& path, WalkedTarget& target,
                                             std::shared_ptr<const int>& held) {
    held.reset();
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Names that are no file's own ("", ".", "..") take the whole walk.
    if (name.empty() || name == "." || name == "..") return WalkToTarget(path, target);
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string("/")
                                                          : path.substr(0, slash);
    State& kept = *state_;
    struct stat now {};
    const bool same = kept.Folder && kept.FolderName == folder &&
                      ::stat(folder.c_str(), &now) == 0 && SameFile(now, kept.Status);
    if (!same) {
        kept.Folder.reset();
        int opened = -1;
        // A walk that fails says why as the whole walk does.
        if (WalkToFolder(folder, false, opened)) return WalkToTarget(path, target);
        if (::fstat(opened, &now) != 0) {
            ::close(opened);
            return WalkToTarget(path, target);
        }
        kept.Folder = Held(opened);
        kept.FolderName = folder;
    }
    // The folder's rights as they are now: whose links it follows.
    kept.Status = now;
    held = kept.Folder;
    return WalkToTargetIn(*kept.Folder, now, name, target);
}

bool OutputBatch::NamesThroughProc() {
    if (state_->ProcNames < 0) state_->ProcNames = ::access("/proc/self/fd", X_OK) == 0 ? 1 : 0;
    return state_->ProcNames == 1;
}

#endif

OutputBatch::OutputBatch() : state_(std::make_unique<State>()) {}
OutputBatch::~OutputBatch() = default;

}  // namespace glyphoria
