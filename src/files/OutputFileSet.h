// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "base/Failure.h"
#include "base/Result.h"
#include "files/OutputFile.h"

namespace glyphoria {

// Files that belong together (a BMFont's page and its .fnt, a BDF written
// beside them), each written whole under no name in its folder, and put in
// place together at Commit, in the order they were added: a page comes
// before the .fnt that names it. Nothing is put in place before every file
// is complete, so a full disk, a refused name or an interruption leaves all
// the files as they were. The renames themselves come one after another:
// only a failure of the system between two of them (a folder turned
// read-only that very moment) could leave the set half replaced; the
// failure then names the file that was not.
class OutputFileSet {
public:
    // Adds a file: its folder is made where missing (through the link walk
    // of the picture writer); an existing file is refused unless `replace`.
    [[nodiscard]] std::optional<Failure> Write(const QString& path, const QByteArray& bytes,
                                               bool replace);

    [[nodiscard]] std::optional<Failure> Commit();

    // The refusal of a name that is taken, when it is.
    [[nodiscard]] static std::optional<Failure> RefuseExisting(const QString& path);

private:
    Result<OutputFile*> Add(const QString& path, bool replace);

    std::vector<std::unique_ptr<OutputFile>> files_;
};

}  // namespace glyphoria
