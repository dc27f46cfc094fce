// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/LinkWalk.h"
#include "files/OutputBatch.h"
#include "files/PendingFile.h"
#include "files/TemporaryRegistry.h"

namespace glyphoria {

struct PendingFile::State {
    WalkedTarget Target;                   // its folder stays open until the end
    std::shared_ptr<const int> RunFolder;  // the batch's folder, when Target's
    int File = -1;
    std::string Hidden;  // the temporary file's name while it has one
    int Slot = -1;       // in the table of names to remove on a signal
};

namespace {

constexpr int kNameTries = 100;
constexpr std::size_t kLongestBase = 200;  // the hidden name stays within NAME_MAX

FileProblem SystemProblem(int error) { return {FileProblem::Kind::System, std::strerror(error)}; }

const FileProblem kChanged{
    FileProblem::Kind::Changed,
    QT_TRANSLATE_NOOP("glyphoria::Reason",
                      "the name stands for another file than when writing began; "
                      "nothing was replaced")};

std::string HiddenName(const std::string& target) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::minstd_rand random{std::random_device{}()};
    std::string name(1, '.');
    name.append(target, 0, kLongestBase);
    name.push_back('.');
    for (int i = 0; i < 8; ++i) name += kLetters[random() % (sizeof(kLetters) - 1)];
    return name;
}

void List(PendingFile::State& state) {
    TemporaryRegistry::Add(state.Target.Folder, state.Hidden.c_str(), state.Slot);
}

void Unlist(PendingFile::State& state) {
    TemporaryRegistry::Remove(state.Slot);
    state.Slot = -1;
}

// Whether the name of a file without one can be given through /proc.
bool NamesThroughProc(OutputBatch* batch) {
    if (batch) return batch->NamesThroughProc();
    return ::access("/proc/self/fd", X_OK) == 0;
}

// A file in the folder with no name at all: nothing to leave behind when the
// program is killed. -1 (errno set) where the file system has none.
int OpenUnnamed(int folder, OutputBatch* batch) {
#ifdef O_TMPFILE
    // The name is given later through /proc; without /proc there is no way.
    if (!NamesThroughProc(batch)) {
        errno = ENOENT;
        return -1;
    }
    return ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
    (void)folder;
    (void)batch;
    errno = EOPNOTSUPP;
    return -1;
#endif
}

// The kernel and file systems say "no unnamed files here" in these ways.
bool NoUnnamedFiles(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOENT;
}

// Tries fresh hidden names until make (which sets errno) succeeds.
template <typename Make>
std::optional<FileProblem> WithHiddenName(PendingFile::State& state, Make make) {
    for (int i = 0; i < kNameTries; ++i) {
        state.Hidden = HiddenName(state.Target.Name);
        List(state);  // before the name exists: a signal may come at any time
        if (make(state.Hidden.c_str())) return std::nullopt;
        const int error = errno;
        Unlist(state);
        state.Hidden.clear();
        if (error != EEXIST) return SystemProblem(error);
    }
    return SystemProblem(EEXIST);
}

std::optional<FileProblem> OpenNamed(PendingFile::State& state) {
    return WithHiddenName(state, [&state](const char* name) {
        // 0666: the umask takes away what new files must not have.
        state.File = ::openat(state.Target.Folder, name,
                              O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0666);
        return state.File >= 0;
    });
}

std::optional<FileProblem> NameTheUnnamed(PendingFile::State& state) {
    const std::string self = "/proc/self/fd/" + std::to_string(state.File);
    return WithHiddenName(state, [&](const char* name) {
        return ::linkat(AT_FDCWD, self.c_str(), state.Target.Folder, name, AT_SYMLINK_FOLLOW) == 0;
    });
}

// A replaced file keeps its owner where we may give it, and its rights; the
// set-user and set-group bits are not carried over to a picture.
void KeepOwnerAndMode(const PendingFile::State& state) {
    const struct stat& old = state.Target.Status;
    struct stat now {};
    if (::fstat(state.File, &now) != 0) {
        ::fchmod(state.File, old.st_mode & 0777);
        return;
    }
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
        // Giving the file away may take its set-group bit, or its rights.
        (void)!::fchown(state.File, old.st_uid, old.st_gid);
        ::fchmod(state.File, old.st_mode & 0777);
        return;
    }
    if ((now.st_mode & 07777) != (old.st_mode & 0777)) ::fchmod(state.File, old.st_mode & 0777);
}

// True when the name now stands for nothing; a problem when it stands for
// something other than the file seen at the start.
std::optional<FileProblem> CheckUnchanged(const PendingFile::State& state, bool& absent) {
    struct stat now {};
    absent = false;
    if (::fstatat(state.Target.Folder, state.Target.Name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) return SystemProblem(errno);
        absent = true;
        return std::nullopt;
    }
    const struct stat& then = state.Target.Status;
    if (!state.Target.Exists || now.st_dev != then.st_dev || now.st_ino != then.st_ino)
        return kChanged;
    return std::nullopt;
}

// Gives the new file the target's name unless something has taken it.
std::optional<FileProblem> PlaceNew(const PendingFile::State& state) {
    const int folder = state.Target.Folder;
    const char* hidden = state.Hidden.c_str();
    const char* name = state.Target.Name.c_str();
#ifdef RENAME_NOREPLACE
    if (::renameat2(folder, hidden, folder, name, RENAME_NOREPLACE) == 0) return std::nullopt;
    if (errno == EEXIST) return kChanged;
    if (errno != EINVAL && errno != ENOSYS) return SystemProblem(errno);
#endif
    // A hard link is made only where no file has the name.
    if (::linkat(folder, hidden, folder, name, 0) == 0) {
        ::unlinkat(folder, hidden, 0);
        return std::nullopt;
    }
    if (errno == EEXIST) return kChanged;
    return SystemProblem(errno);
}

std::optional<FileProblem> Place(PendingFile::State& state) {
    // A name that stood for nothing is given only where it still does.
    if (!state.Target.Exists) return PlaceNew(state);
    bool absent = false;
    if (auto problem = CheckUnchanged(state, absent)) return problem;
    if (absent) return PlaceNew(state);
    if (::renameat(state.Target.Folder, state.Hidden.c_str(), state.Target.Folder,
                   state.Target.Name.c_str()) != 0) {
        return SystemProblem(errno);
    }
    return std::nullopt;
}

}  // namespace

PendingFile::PendingFile(std::string path, Temporary temporary, OutputBatch* batch)
    : path_(std::move(path)), temporary_(temporary), batch_(batch) {}

PendingFile::~PendingFile() { Discard(); }

void PendingFile::Discard() {
    if (!state_) return;
    if (state_->File >= 0) ::close(state_->File);
    if (!state_->Hidden.empty()) ::unlinkat(state_->Target.Folder, state_->Hidden.c_str(), 0);
    if (state_->Slot >= 0) Unlist(*state_);
    if (state_->Target.Pin >= 0) ::close(state_->Target.Pin);
    if (state_->Target.Folder >= 0 && !state_->Target.FolderBorrowed)
        ::close(state_->Target.Folder);
    state_.reset();
}

std::optional<FileProblem> PendingFile::Open() {
    Discard();
    auto state = std::make_unique<State>();
    const auto problem = batch_ ? batch_->Walk(path_, state->Target, state->RunFolder)
                                : WalkToTarget(path_, state->Target);
    state_ = std::move(state);  // a failed walk may still hold a file open
    if (problem) return problem;
    if (temporary_ == Temporary::Unnamed) {
        state_->File = OpenUnnamed(state_->Target.Folder, batch_);
        if (state_->File >= 0) return std::nullopt;
        if (!NoUnnamedFiles(errno)) return SystemProblem(errno);
    }
    return OpenNamed(*state_);
}

std::optional<FileProblem> PendingFile::Write(const void* bytes, std::size_t size) {
    if (!state_ || state_->File < 0) return SystemProblem(EBADF);
    const char* next = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t written = ::write(state_->File, next, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return SystemProblem(written < 0 ? errno : EIO);
        next += written;
        size -= static_cast<std::size_t>(written);
    }
    return std::nullopt;
}

std::optional<FileProblem> PendingFile::Commit() {
    if (!state_ || state_->File < 0) return SystemProblem(EBADF);
    if (state_->Target.Exists) KeepOwnerAndMode(*state_);
    if (state_->Hidden.empty()) {
        if (auto problem = NameTheUnnamed(*state_)) return problem;
    }
    // Some file systems report a failed write only here.
    const int closed = ::close(std::exchange(state_->File, -1));
    if (closed != 0 && errno != EINTR) return SystemProblem(errno);
    if (auto problem = Place(*state_)) return problem;
    state_->Hidden.clear();  // it is the target now
    Discard();
    return std::nullopt;
}

std::string PendingFile::TemporaryName() const { return state_ ? state_->Hidden : std::string(); }

}  // namespace glyphoria
