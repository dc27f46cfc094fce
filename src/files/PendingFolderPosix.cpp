// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/LinkWalk.h"
#include "files/NamePrefix.h"
#include "files/PendingFolder.h"
#include "files/TemporaryRegistry.h"

namespace glyphoria {

// Builds a folder under a hidden name and renames it into the destination's place, with calls
// relative to one held parent descriptor. Open checks the destination, clears leftovers and makes
// the locked work folder; WriteFile fills it; Commit syncs it, compares the destination with what
// Open saw and puts it in place. The steps share State, which also records what Discard has to
// undo: a negative descriptor or slot, or an empty WorkName, means there is nothing to release.
// Open must succeed before WriteFile or Commit.
struct PendingFolder::State {
    int Parent = -1;
    std::string Name;  // the destination's name in Parent
    bool Exists = false;
    struct stat Old {};  // the destination at Open, not followed
    int Work = -1;       // the work folder, open and locked
    std::string WorkName;
    int Slot = -1;  // in the table of names to remove on a signal
};

namespace {

constexpr int kNameTries = 100;
constexpr std::size_t kLongestPrefix = 64;  // of the destination's name in the work name
constexpr int kDeepest = 64;                // folders inside a replaced folder
const char kPart[] = ".part-";              // as PendingFolder.cpp reads it

FileProblem SystemProblem(int error) { return {FileProblem::Kind::System, std::strerror(error)}; }

const FileProblem kChanged{
    FileProblem::Kind::Changed,
    QT_TRANSLATE_NOOP("glyphoria::Reason",
                      "the name stands for another folder than when writing began; "
                      "nothing was replaced")};

// For the destination `font`, process 1234 and a random value of 0x12ab34 give
// `.font.part-1234-0012ab34`. The zero padding matters: WorkFolderProcess accepts exactly 8 hex
// digits at the end, and a shorter tail would not be recognized as a leftover.
std::string WorkNameFor(const std::string& name) {
    thread_local std::minstd_rand random{std::random_device{}()};
    char tail[32];
    std::snprintf(tail, sizeof tail, "%ld-%08lx", static_cast<long>(::getpid()),
                  static_cast<unsigned long>(random() & 0xFFFFFFFFul));
    std::string work(1, '.');
    work.append(NamePrefix(name, kLongestPrefix)).append(kPart).append(tail);
    return work;
}

// Removes the entry as what it is: a link or file is unlinked, a folder
// emptied first; nothing is followed.
bool RemoveEntry(int parent, const std::string& name, int depth = 0) {
    struct stat status {};
    if (::fstatat(parent, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
    if (!S_ISDIR(status.st_mode)) return ::unlinkat(parent, name.c_str(), 0) == 0;
    // The entry first asked for is depth 0, so folders down to depth 64 are opened and one at 65
    // is refused. This bounds the descriptors held open, one for each level, as well as the
    // recursion.
    if (depth > kDeepest) return false;
    const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    DIR* folder = ::fdopendir(fd);
    if (!folder) {
        ::close(fd);
        return false;
    }
    std::vector<std::string> names;
    // Names are collected before anything is removed, since removing entries during readdir may
    // make it skip some.
    while (const dirent* entry = ::readdir(folder)) {
        const std::string entryName = entry->d_name;
        if (entryName != "." && entryName != "..") names.push_back(entryName);
    }
    bool removed = true;
    for (const std::string& entryName : names) {
        // The call stands left of &&, so the remaining entries are still removed after one has
        // failed.
        removed = RemoveEntry(::dirfd(folder), entryName, depth + 1) && removed;
    }
    ::closedir(folder);
    return removed && ::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0;
}

// Signal 0 only tests for the process. EPERM means that it runs under another user, so any error
// but ESRCH counts as running and the folder is kept.
bool ProcessRuns(long process) {
    return process == ::getpid() || ::kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH;
}

// Removes the work folders in the parent that no living writer holds.
void RemoveStaleWorkFolders(int parent) {
    const int fd = ::openat(parent, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    DIR* folder = ::fdopendir(fd);
    if (!folder) {
        ::close(fd);
        return;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(folder)) {
        const std::optional<long> process = PendingFolder::WorkFolderProcess(entry->d_name);
        if (!process || ProcessRuns(*process)) continue;
        const int work =
            ::openat(parent, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (work < 0) continue;
        struct stat status {};
        // With LOCK_NB a lock held by a living writer fails at once instead of blocking Open until
        // that writer ends.
        if (::fstat(work, &status) == 0 && status.st_uid == ::geteuid() &&
            ::flock(work, LOCK_EX | LOCK_NB) == 0) {
            stale.push_back(entry->d_name);
        }
        ::close(work);
    }
    ::closedir(folder);
    for (const std::string& name : stale) RemoveEntry(parent, name);
}

std::optional<FileProblem> MakeWorkFolder(PendingFolder::State& state) {
    for (int i = 0; i < kNameTries; ++i) {
        state.WorkName = WorkNameFor(state.Name);
        // Listed before it exists: a signal may come at any time.
        TemporaryRegistry::Add(state.Parent, state.WorkName.c_str(), state.Slot,
                               TemporaryRegistry::Kind::FolderOfFiles);
        if (::mkdirat(state.Parent, state.WorkName.c_str(), 0777) == 0) break;
        const int error = errno;
        TemporaryRegistry::Remove(std::exchange(state.Slot, -1));
        // After EEXIST the name belongs to somebody else's entry, and Discard removes whatever
        // WorkName names, so it must not stay set.
        state.WorkName.clear();
        if (error != EEXIST) return SystemProblem(error);
    }
    if (state.WorkName.empty()) return SystemProblem(EEXIST);
    state.Work = ::openat(state.Parent, state.WorkName.c_str(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (state.Work < 0 || ::flock(state.Work, LOCK_EX | LOCK_NB) != 0) return SystemProblem(errno);
    return std::nullopt;
}

// Keeps a name to one entry of the folder it is used in; a slash or `..` would lead the calls
// elsewhere.
bool PlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// Every file of the work folder and the folder itself on the disk.
std::optional<FileProblem> SyncAll(int work) {
    // A second open gives readdir its own position and closedir its own descriptor to close, while
    // `work` stays open and keeps its lock.
    const int fd = ::openat(work, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return SystemProblem(errno);
    DIR* folder = ::fdopendir(fd);
    if (!folder) {
        ::close(fd);
        return SystemProblem(errno);
    }
    std::optional<FileProblem> problem;
    while (const dirent* entry = ::readdir(folder)) {
        const int file = ::openat(work, entry->d_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (file < 0) continue;
        struct stat status {};
        // `.` and `..` open too and are passed over by S_ISREG. `problem` is tested last, so later
        // files are still synced after a failure and the first reason is kept.
        if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode) && ::fsync(file) != 0 &&
            !problem) {
            problem = SystemProblem(errno);
        }
        ::close(file);
    }
    ::closedir(folder);
    // EINVAL means that the file system cannot sync a folder, which does not fail the Commit.
    if (!problem && ::fsync(work) != 0 && errno != EINVAL) problem = SystemProblem(errno);
    return problem;
}

// The destination is still what was seen at Open.
std::optional<FileProblem> CheckUnchanged(const PendingFolder::State& state) {
    struct stat now {};
    if (::fstatat(state.Parent, state.Name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) return SystemProblem(errno);
        // A destination that has vanished counts as changed too, so a replacement never turns into
        // a new folder.
        if (state.Exists) return kChanged;
        return std::nullopt;
    }
    if (!state.Exists || now.st_dev != state.Old.st_dev || now.st_ino != state.Old.st_ino)
        return kChanged;
    return std::nullopt;
}

std::optional<FileProblem> PlaceNew(const PendingFolder::State& state) {
    const char* work = state.WorkName.c_str();
    const char* name = state.Name.c_str();
#ifdef RENAME_NOREPLACE
    if (::renameat2(state.Parent, work, state.Parent, name, RENAME_NOREPLACE) == 0)
        return std::nullopt;
    if (errno == EEXIST) return kChanged;
    if (errno != EINVAL && errno != ENOSYS) return SystemProblem(errno);
#endif
    // A plain rename puts a folder only on a free name or over an empty folder, so a filled one
    // that appeared meanwhile is refused with ENOTEMPTY or EEXIST.
    if (::renameat(state.Parent, work, state.Parent, name) != 0)
        return errno == ENOTEMPTY || errno == EEXIST ? kChanged : SystemProblem(errno);
    return std::nullopt;
}

// Puts the work folder in the old one's place; the old one is then under the
// work name (or a second hidden name), removed afterwards.
std::optional<FileProblem> PlaceOverOld(PendingFolder::State& state) {
    const char* work = state.WorkName.c_str();
    const char* name = state.Name.c_str();
#ifdef RENAME_EXCHANGE
    if (::renameat2(state.Parent, work, state.Parent, name, RENAME_EXCHANGE) == 0) {
        // After the exchange the work name stands for the old entry, so this removes the old
        // folder or link. The result is not reported, as the new folder is already in place.
        RemoveEntry(state.Parent, state.WorkName);
        return std::nullopt;
    }
    if (errno != EINVAL && errno != ENOSYS) return SystemProblem(errno);
#endif
    // No exchange here: the old entry is moved aside first, put back on failure.
    const std::string aside = WorkNameFor(state.Name);
    int slot = -1;
    TemporaryRegistry::Add(state.Parent, aside.c_str(), slot);
    if (::renameat(state.Parent, name, state.Parent, aside.c_str()) != 0) {
        const int error = errno;
        TemporaryRegistry::Remove(slot);
        return SystemProblem(error);
    }
    TemporaryRegistry::Remove(slot);
    if (::renameat(state.Parent, work, state.Parent, name) != 0) {
        const int error = errno;
        ::renameat(state.Parent, aside.c_str(), state.Parent, name);
        return SystemProblem(error);
    }
    RemoveEntry(state.Parent, aside);
    return std::nullopt;
}

// A replaced folder's rights, and its owner where we may give it.
void KeepOwnerAndMode(const PendingFolder::State& state) {
    // A replaced link is passed over: its mode bits say nothing about a folder's rights.
    if (!S_ISDIR(state.Old.st_mode)) return;
    struct stat now {};
    // The owner comes before the mode, because fchown may clear the set-group bit.
    if (::fstat(state.Work, &now) == 0 &&
        (now.st_uid != state.Old.st_uid || now.st_gid != state.Old.st_gid)) {
        (void)!::fchown(state.Work, state.Old.st_uid, state.Old.st_gid);
    }
    ::fchmod(state.Work, state.Old.st_mode & 07777);
}

}  // namespace

PendingFolder::PendingFolder(std::string path, Existing existing)
    : path_(std::move(path)), existing_(existing) {}

PendingFolder::~PendingFolder() { Discard(); }

// The folder is removed while its slot is still listed and its lock still held, so a signal midway
// still finds it in the table and no other PendingFolder takes it for stale.
void PendingFolder::Discard() {
    if (!state_) return;
    if (!state_->WorkName.empty()) RemoveEntry(state_->Parent, state_->WorkName);
    if (state_->Slot >= 0) TemporaryRegistry::Remove(state_->Slot);
    if (state_->Work >= 0) ::close(state_->Work);
    if (state_->Parent >= 0) ::close(state_->Parent);
    state_.reset();
}

std::optional<FileProblem> PendingFolder::Open() {
    Discard();
    state_ = std::make_unique<State>();
    State& state = *state_;
    // `out/font//` gives the parent `out` and the name `font`; `font` alone gives the parent `.`,
    // and `/font` the parent `/`. A bare `/` leaves the name empty, which PlainName refuses.
    std::string parent = path_;
    while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
    const std::size_t slash = parent.rfind('/');
    state.Name = slash == std::string::npos ? parent : parent.substr(slash + 1);
    parent = slash == std::string::npos ? "." : (slash == 0 ? "/" : parent.substr(0, slash));
    if (!PlainName(state.Name)) return SystemProblem(EINVAL);
    if (auto problem = WalkToFolder(parent, true, state.Parent)) return problem;
    if (::fstatat(state.Parent, state.Name.c_str(), &state.Old, AT_SYMLINK_NOFOLLOW) == 0) {
        state.Exists = true;
        if (existing_ == Existing::Refuse)
            return FileProblem{FileProblem::Kind::Exists,
                               QT_TRANSLATE_NOOP("glyphoria::Reason", "exists")};
        // A link is accepted whatever it leads to, since the link itself is what gets replaced.
        if (!S_ISDIR(state.Old.st_mode) && !S_ISLNK(state.Old.st_mode)) {
            return FileProblem{FileProblem::Kind::NotRegular,
                               QT_TRANSLATE_NOOP("glyphoria::Reason", "not a folder")};
        }
    } else if (errno != ENOENT) {
        return SystemProblem(errno);
    }
    // Comes after the checks, so a refused Open removes no leftovers.
    RemoveStaleWorkFolders(state.Parent);
    return MakeWorkFolder(state);
}

bool PendingFolder::Replaces() const { return state_ && state_->Exists; }

// Each name can be used once: O_EXCL refuses a second file under it. After a failure the partial
// file stays in the work folder until Discard, so the caller must not go on to Commit.
std::optional<FileProblem> PendingFolder::WriteFile(const std::string& name, const void* bytes,
                                                    std::size_t size) {
    if (!state_ || state_->Work < 0) return SystemProblem(EBADF);
    if (!PlainName(name)) return SystemProblem(EINVAL);
    // 0666: the umask takes away what new files must not have.
    const int file = ::openat(state_->Work, name.c_str(),
                              O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file < 0) return SystemProblem(errno);
    const char* next = static_cast<const char*>(bytes);
    std::optional<FileProblem> problem;
    while (size > 0 && !problem) {
        const ssize_t written = ::write(file, next, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            problem = SystemProblem(written < 0 ? errno : EIO);
            break;
        }
        next += written;
        size -= static_cast<std::size_t>(written);
    }
    if (::close(file) != 0 && !problem && errno != EINTR) problem = SystemProblem(errno);
    return problem;
}

std::optional<FileProblem> PendingFolder::Commit() {
    if (!state_ || state_->Work < 0) return SystemProblem(EBADF);
    State& state = *state_;
    // Syncing comes before the old folder's rights are applied, because it opens the files again
    // and those rights might forbid that. The destination is compared last, right before the
    // rename, to keep the time for a change between them short.
    if (auto problem = SyncAll(state.Work)) return problem;
    if (state.Exists) KeepOwnerAndMode(state);
    if (auto problem = CheckUnchanged(state)) return problem;
    if (auto problem = state.Exists ? PlaceOverOld(state) : PlaceNew(state)) return problem;
    state.WorkName.clear();  // it is the destination now
    ::fsync(state.Parent);
    Discard();
    return std::nullopt;
}

std::string PendingFolder::WorkName() const { return state_ ? state_->WorkName : std::string(); }

}  // namespace glyphoria
