// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <optional>
#include <string>

#include <sys/stat.h>

#include "files/PendingFile.h"

namespace glyphoria {

// What a name stands for, found by walking it one part at a time through
// open folders: the folder the file is in (held open, so that renaming any
// folder on the way changes nothing) and the file's own name there.
struct WalkedTarget {
    // Owned by the caller once the walk succeeded, unless it is the folder
    // the walk started in (WalkToTargetIn), which stays its holder's.
    int Folder = -1;
    bool FolderBorrowed = false;
    std::string Name;
    bool Exists = false;
    // The file itself, held open (it can be neither read nor written through
    // this) so that its inode number stays its own: a file made under the
    // name meanwhile cannot be given the same number.
    int Pin = -1;  // owned by the caller like Folder
    struct stat Status {};
};

// Follows symbolic links, however many, to the file at their end, also when
// it does not exist yet (a dangling chain names the file to create, never its
// middle link). Links in a shared folder (sticky and writable by all) are
// followed only when they belong to the caller or to the folder's owner: one
// planted by someone else there is refused, as the kernel's protected links do.
std::optional<FileProblem> WalkToTarget(const std::string& path, WalkedTarget& target);

// The same walk for `name` (no slash in it, neither "." nor "..") in an
// open folder whose status is `status`.
std::optional<FileProblem> WalkToTargetIn(int folder, const struct stat& status,
                                          const std::string& name, WalkedTarget& target);

// Opens the folder the path names, one part at a time by the same rules for
// links; with `makeMissing`, folders missing on the way are made (with the
// rights the umask leaves) and entered without following any link made
// meanwhile under their name. `folder` is the caller's once the walk succeeded.
[[nodiscard]] std::optional<FileProblem> WalkToFolder(const std::string& path, bool makeMissing,
                                                      int& folder);

}  // namespace glyphoria
