// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "files/LinkWalk.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace glyphoria {
namespace {

#ifdef O_PATH
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

constexpr int kMostLinks = 40;  // as many as the kernel follows in one name

FileProblem SystemProblem(int error) { return {FileProblem::Kind::System, std::strerror(error)}; }

std::deque<std::string> PartsOf(const std::string& path) {
    std::deque<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (!part.empty() && part != ".") parts.push_back(std::move(part));
        start = end + 1;
    }
    return parts;
}

// A folder held open for the walk; the one in hand is closed when it moves on.
class Folder {
public:
    ~Folder() { Close(); }
    bool Open(int at, const char* name) {
        const int opened = ::openat(at, name, kFolderFlags | O_NOFOLLOW);
        if (opened < 0) return false;
        Close();
        fd_ = opened;
        owned_ = true;
        return ::fstat(fd_, &status_) == 0;
    }
    // Starts in a folder that stays its holder's.
    void Borrow(int fd, const struct stat& status) {
        Close();
        fd_ = fd;
        status_ = status;
        owned_ = false;
    }
    int Fd() const { return fd_; }
    bool Owned() const { return owned_; }
    const struct stat& Status() const { return status_; }
    int Release() { return std::exchange(fd_, -1); }

private:
    void Close() {
        if (fd_ >= 0 && owned_) ::close(fd_);
    }
    int fd_ = -1;
    bool owned_ = true;
    struct stat status_ {};
};

// The kernel's rule for protected links: in a folder that is sticky and
// writable by everyone, only the caller's links and the folder owner's count.
bool MayFollow(const struct stat& folder, const struct stat& link) {
    const bool shared = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !shared || link.st_uid == folder.st_uid || link.st_uid == ::geteuid();
}

std::optional<std::string> LinkText(int folder, const std::string& name, std::size_t size) {
    std::vector<char> text(std::max<std::size_t>(size, 4096) + 1);  // /proc says 0
    const ssize_t length = ::readlinkat(folder, name.c_str(), text.data(), text.size());
    if (length < 0 || static_cast<std::size_t>(length) >= text.size()) return std::nullopt;
    return std::string(text.data(), static_cast<std::size_t>(length));
}

// Puts what the link says in front of the parts still to walk; a link that
// starts at the root restarts the walk there.
std::optional<FileProblem> FollowLink(Folder& folder, const std::string& name,
                                      const struct stat& link, std::deque<std::string>& parts) {
    if (!MayFollow(folder.Status(), link)) {
        return FileProblem{
            FileProblem::Kind::ForeignLink,
            QT_TRANSLATE_NOOP("glyphoria::Reason",
                              "a link in a shared folder that belongs to someone else; such "
                              "links are followed only when they are yours or the folder "
                              "owner's")};
    }
    const std::optional<std::string> text = LinkText(folder.Fd(), name, link.st_size);
    if (!text) return SystemProblem(errno ? errno : EIO);
    if (text->empty()) return SystemProblem(ENOENT);
    if ((*text)[0] == '/' && !folder.Open(AT_FDCWD, "/")) return SystemProblem(errno);
    std::deque<std::string> linked = PartsOf(*text);
    parts.insert(parts.begin(), linked.begin(), linked.end());
    return std::nullopt;
}

const FileProblem kNotRegular{
    FileProblem::Kind::NotRegular,
    QT_TRANSLATE_NOOP("glyphoria::Reason",
                      "not a regular file; files are written only as regular files")};

std::optional<FileProblem> Pin(int folder, const std::string& name, WalkedTarget& target) {
#ifdef O_PATH
    target.Pin = ::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
#else
    target.Pin = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
#endif
    if (target.Pin < 0) return SystemProblem(errno);
    if (::fstat(target.Pin, &target.Status) != 0) return SystemProblem(errno);
    if (!S_ISREG(target.Status.st_mode)) return kNotRegular;  // swapped just now
    target.Name = name;
    target.Exists = true;
    return std::nullopt;
}

#ifdef O_PATH
// The last step, onto what the name stands for, where the system opens a
// name without following it: the name is held first and then looked at
// (two calls, where looking, opening and looking again take three).
std::optional<FileProblem> LastStep(Folder& folder, const std::string& name,
                                    std::deque<std::string>& parts, int& links,
                                    WalkedTarget& target) {
    const int held = ::openat(folder.Fd(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (held < 0) {
        if (errno != ENOENT) return SystemProblem(errno);
        target.Name = name;  // the file to create
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(held, &status) != 0) {
        const int error = errno;
        ::close(held);
        return SystemProblem(error);
    }
    if (S_ISREG(status.st_mode)) {
        target.Pin = held;
        target.Status = status;
        target.Name = name;
        target.Exists = true;
        return std::nullopt;
    }
    ::close(held);
    if (!S_ISLNK(status.st_mode)) return kNotRegular;  // a folder, a pipe, a device...
    if (++links > kMostLinks) return SystemProblem(ELOOP);
    return FollowLink(folder, name, status, parts);
}
#endif

// One step: into a folder, along a link, or onto the file at the end.
std::optional<FileProblem> Step(Folder& folder, std::deque<std::string>& parts, int& links,
                                WalkedTarget& target) {
    const std::string name = std::move(parts.front());
    parts.pop_front();
#ifdef O_PATH
    if (parts.empty() && name != "..") return LastStep(folder, name, parts, links, target);
#endif
    struct stat status {};
    if (::fstatat(folder.Fd(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT || !parts.empty() || name == "..") return SystemProblem(errno);
        target.Name = name;  // the file to create
        return std::nullopt;
    }
    if (S_ISLNK(status.st_mode)) {
        if (++links > kMostLinks) return SystemProblem(ELOOP);
        return FollowLink(folder, name, status, parts);
    }
    if (S_ISDIR(status.st_mode)) {
        if (!folder.Open(folder.Fd(), name.c_str())) return SystemProblem(errno);
        if (parts.empty()) return kNotRegular;
        return std::nullopt;
    }
    if (!parts.empty()) return SystemProblem(ENOTDIR);
    if (!S_ISREG(status.st_mode)) return kNotRegular;
    return Pin(folder.Fd(), name, target);
}

// One step of a walk through folders: into a folder (made when missing and
// allowed) or along a link.
std::optional<FileProblem> FolderStep(Folder& folder, std::deque<std::string>& parts, int& links,
                                      bool makeMissing) {
    const std::string name = std::move(parts.front());
    parts.pop_front();
    struct stat status {};
    if (::fstatat(folder.Fd(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT || !makeMissing || name == "..") return SystemProblem(errno);
        if (::mkdirat(folder.Fd(), name.c_str(), 0777) != 0 && errno != EEXIST)
            return SystemProblem(errno);
        if (!folder.Open(folder.Fd(), name.c_str())) return SystemProblem(errno);
        return std::nullopt;
    }
    if (S_ISLNK(status.st_mode)) {
        if (++links > kMostLinks) return SystemProblem(ELOOP);
        return FollowLink(folder, name, status, parts);
    }
    if (!S_ISDIR(status.st_mode)) return SystemProblem(ENOTDIR);
    if (!folder.Open(folder.Fd(), name.c_str())) return SystemProblem(errno);
    return std::nullopt;
}

}  // namespace

std::optional<FileProblem> WalkToFolder(const std::string& path, bool makeMissing, int& folder) {
    folder = -1;
    if (path.empty()) return SystemProblem(ENOENT);
    Folder walked;
    if (!walked.Open(AT_FDCWD, path[0] == '/' ? "/" : ".")) return SystemProblem(errno);
    std::deque<std::string> parts = PartsOf(path);
    int links = 0;
    while (!parts.empty()) {
        if (auto problem = FolderStep(walked, parts, links, makeMissing)) return problem;
    }
    folder = walked.Release();
    return std::nullopt;
}

namespace {

std::optional<FileProblem> WalkFrom(Folder& folder, std::deque<std::string> parts,
                                    WalkedTarget& target) {
    int links = 0;
    while (target.Name.empty()) {
        if (parts.empty()) return kNotRegular;  // a link to a folder
        if (auto problem = Step(folder, parts, links, target)) return problem;
    }
    target.FolderBorrowed = !folder.Owned();
    target.Folder = folder.Release();
    return std::nullopt;
}

}  // namespace

std::optional<FileProblem> WalkToTarget(const std::string& path, WalkedTarget& target) {
    target = WalkedTarget{};
    if (path.empty()) return SystemProblem(ENOENT);
    if (path.back() == '/') return kNotRegular;  // names a folder
    Folder folder;
    if (!folder.Open(AT_FDCWD, path[0] == '/' ? "/" : ".")) return SystemProblem(errno);
    return WalkFrom(folder, PartsOf(path), target);
}

std::optional<FileProblem> WalkToTargetIn(int folder, const struct stat& status,
                                          const std::string& name, WalkedTarget& target) {
    target = WalkedTarget{};
    Folder start;
    start.Borrow(folder, status);
    return WalkFrom(start, {name}, target);
}

}  // namespace glyphoria
