// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

// Free of Qt, so that the Windows part builds and runs with the system
// headers alone (the cross-compiled test under wine drives it directly).

// The problems' own words are marked for the windows' translation as the rest
// of the program's are; without Qt the mark is Qt's own definition.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace glyphoria {

class OutputBatch;

// Why a pending file could not be made, written or put in place.
struct FileProblem {
    enum class Kind {
        NotRegular,   // the name stands for a device, a pipe, a folder...
        Changed,      // the name stands for another file than at the start
        ForeignLink,  // a link of someone else's in a shared folder
        Exists,       // the name is taken and was not to be replaced
        System,       // the system refused; the reason says why
    };
    Kind What = Kind::System;
    std::string Reason;  // UTF-8, for a person: marked words, or the system's
};

// A file written under no name (or a hidden one beside its target) that takes
// the target's place only when complete. The target is the file the name
// stands for once its links are followed, resolved once at Open: whatever
// is swapped in under the name later is never replaced. A new file gets the
// rights new files get (the umask holds); a replaced one keeps its mode.
// Until Commit an interrupting SIGINT, SIGTERM or SIGHUP removes the
// temporary file before the program ends.
class PendingFile {
public:
    enum class Temporary {
        Unnamed,  // no name at all until Commit, where the file system allows
        Named,    // always a hidden name beside the target
    };

    // path: UTF-8 on Windows, the file system's bytes elsewhere. `batch`
    // (the run's, when it writes many files) outlives Open.
    explicit PendingFile(std::string path, Temporary temporary = Temporary::Unnamed,
                         OutputBatch* batch = nullptr);
    ~PendingFile();  // a file not committed is removed
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    std::optional<FileProblem> Open();
    // Writes all of the bytes or fails with the system's reason.
    std::optional<FileProblem> Write(const void* bytes, std::size_t size);
    std::optional<FileProblem> Commit();

    // The temporary file's name in the target's folder while it has one
    // (for tests); empty while it has none.
    std::string TemporaryName() const;

    struct State;  // the platform's own, known only to its part

private:
    void Discard();

    std::string path_;
    Temporary temporary_;
    OutputBatch* batch_;
    std::unique_ptr<State> state_;
};

}  // namespace glyphoria
