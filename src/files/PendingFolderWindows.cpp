// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// The Windows form of PendingFolder: the same rules with the system's own
// calls. The parent and the work folder are held open without sharing their
// deletion, so neither can be renamed or removed under the writer; a link
// (symbolic link or junction) is removed as the link, never followed. There
// are no signals to end a run here: a run ended from outside leaves its work
// folder, and the next one in the same parent removes it once no running
// process carries its id.
#include <windows.h>

#include <cstdio>
#include <random>
#include <utility>
#include <vector>

#include "base/WindowsText.h"
#include "files/NamePrefix.h"
#include "files/PendingFolder.h"

namespace glyphoria {

// Open fills this step by step and Discard drops it whole. A null state_ means nothing is open. A
// state with an empty Work means Open failed before it had a work folder, and WriteFile and Commit
// then answer ERROR_INVALID_HANDLE.
struct PendingFolder::State {
    std::wstring Parent;  // long form, no trailing separator
    std::wstring Name;
    std::wstring Destination;
    // What Open saw at the destination. Commit compares it with what is there by then, and chooses
    // by it between one rename and a swap through an aside name.
    bool Exists = false;
    HANDLE ParentHandle = INVALID_HANDLE_VALUE;
    std::wstring Work;  // the work folder's full path while it exists
    std::string WorkName;
    // Has to be closed before the work folder is renamed or removed: it is opened without
    // FILE_SHARE_DELETE, which stops this process too.
    HANDLE WorkHandle = INVALID_HANDLE_VALUE;
};

namespace {

constexpr int kNameTries = 100;
constexpr std::size_t kLongestPrefix = 64;
// Depth counts from 0 at the entry first asked for, so folders at depths 0 to 64 are emptied and
// one at 65 makes the removal fail.
constexpr int kDeepest = 64;

FileProblem SystemProblem(DWORD error) {
    return {FileProblem::Kind::System, WindowsText::SystemMessage(error)};
}

const FileProblem kChanged{
    FileProblem::Kind::Changed,
    QT_TRANSLATE_NOOP("glyphoria::Reason",
                      "the name stands for another folder than when writing began; "
                      "nothing was replaced")};

// The prefix lifts the MAX_PATH limit but also turns off the system's own path clean-up, so the
// input must already be a full path with backslashes. C:\out becomes \\?\C:\out, and
// \\server\share\out becomes \\?\UNC\server\share\out.
std::wstring LongForm(const std::wstring& full) {
    if (full.rfind(L"\\\\?\\", 0) == 0) return full;
    if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

std::wstring FullPath(const std::wstring& path) {
    // With no buffer the call returns the size including the closing zero; the second call returns
    // the length without it. A second result of size or more means the path grew in between, and
    // is treated as a failure.
    const DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return {};
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) return {};
    full.resize(length);
    return full;
}

HANDLE HoldFolder(const std::wstring& path) {
    // No FILE_SHARE_DELETE: nobody renames or removes it while it is held.
    return ::CreateFileW(path.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Makes the folder and those missing above it.
bool MakeFolders(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const std::size_t slash = path.find_last_of(L'\\');
    // The recursion stops at the drive: in \\?\C:\a the last separator is at 6, so nothing above
    // is tried, while in \\?\C:\a\b it is at 8 and \\?\C:\a is made first.
    if (slash != std::wstring::npos && slash > 7 && !MakeFolders(path.substr(0, slash)))
        return false;
    // Another process may make the folder between the look above and this call, so finding it
    // there counts as success.
    return ::CreateDirectoryW(path.c_str(), nullptr) != 0 ||
           ::GetLastError() == ERROR_ALREADY_EXISTS;
}

// Removes the entry as what it is: a link as the link, a folder emptied first.
bool RemoveEntry(const std::wstring& path, int depth = 0) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    // An entry that is already gone counts as removed.
    if (attributes == INVALID_FILE_ATTRIBUTES) return ::GetLastError() == ERROR_FILE_NOT_FOUND;
    // Windows refuses to delete a read-only file, so the attribute has to go first.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        ::SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    const bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // This test comes before the folder is listed; otherwise the contents of a link's target would
    // be deleted through the link.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return folder ? ::RemoveDirectoryW(path.c_str()) != 0 : ::DeleteFileW(path.c_str()) != 0;
    if (!folder) return ::DeleteFileW(path.c_str()) != 0;
    if (depth > kDeepest) return false;
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW((path + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name != L"." && name != L"..") names.push_back(name);
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    bool removed = true;
    // The call stands left of && so that the remaining names are still tried after one fails. The
    // folder itself goes only when all of them went.
    for (const std::wstring& name : names)
        removed = RemoveEntry(path + L"\\" + name, depth + 1) && removed;
    return removed && ::RemoveDirectoryW(path.c_str()) != 0;
}

// Builds a hidden-style name such as .out.part-1234-0badf00d: the process id lets a later run tell
// whether the writer still lives, and the random part keeps names of one process apart. The tail
// needs at most 19 characters of its 32.
std::string WorkNameFor(const std::string& name) {
    thread_local std::minstd_rand random{std::random_device{}()};
    char tail[32];
    std::snprintf(tail, sizeof tail, "%lu-%08lx",
                  static_cast<unsigned long>(::GetCurrentProcessId()),
                  static_cast<unsigned long>(random() & 0xFFFFFFFFul));
    std::string work(1, '.');
    work.append(NamePrefix(name, kLongestPrefix)).append(".part-").append(tail);
    return work;
}

bool ProcessRuns(long process) {
    const HANDLE handle =
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(process));
    // Access denied means that the process exists but may not be opened, so it counts as running
    // and its folder is kept.
    if (!handle) return ::GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    // An ended process can still be opened while someone holds a handle to it, so the exit code
    // decides.
    const bool running = ::GetExitCodeProcess(handle, &code) && code == STILL_ACTIVE;
    ::CloseHandle(handle);
    return running;
}

void RemoveStaleWorkFolders(const std::wstring& parent) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW((parent + L"\\.*.part-*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    // Names are gathered first and removed after the search is closed, so the listing is not
    // changed while it is being read.
    std::vector<std::wstring> stale;
    do {
        const auto process = PendingFolder::WorkFolderProcess(WindowsText::Utf8(found.cFileName));
        if (process && !ProcessRuns(*process)) stale.push_back(found.cFileName);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    // One a living writer holds cannot be removed: it stays.
    for (const std::wstring& name : stale) RemoveEntry(parent + L"\\" + name);
}

// Keeps a name to one entry directly inside its folder: separators would lead elsewhere, and a
// colon would mean a drive or an alternate stream.
bool PlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\:") == std::string::npos;
}

}  // namespace

PendingFolder::PendingFolder(std::string path, Existing existing)
    : path_(std::move(path)), existing_(existing) {}

PendingFolder::~PendingFolder() { Discard(); }

// The work handle is closed first, since it would block the removal; the parent stays held until
// the removal is done. Calling it again, or with nothing open, does nothing.
void PendingFolder::Discard() {
    if (!state_) return;
    if (state_->WorkHandle != INVALID_HANDLE_VALUE) ::CloseHandle(state_->WorkHandle);
    if (!state_->Work.empty()) RemoveEntry(state_->Work);
    if (state_->ParentHandle != INVALID_HANDLE_VALUE) ::CloseHandle(state_->ParentHandle);
    state_.reset();
}

std::optional<FileProblem> PendingFolder::Open() {
    Discard();
    state_ = std::make_unique<State>();
    State& state = *state_;
    std::wstring full = FullPath(WindowsText::Wide(path_));
    if (full.empty()) return SystemProblem(::GetLastError());
    while (!full.empty() && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
    state.Destination = LongForm(full);
    const std::size_t slash = state.Destination.find_last_of(L'\\');
    state.Parent = state.Destination.substr(0, slash);
    state.Name = state.Destination.substr(slash + 1);
    if (!PlainName(WindowsText::Utf8(state.Name))) return SystemProblem(ERROR_INVALID_NAME);
    if (!MakeFolders(state.Parent)) return SystemProblem(::GetLastError());
    // Held before the destination is looked at, so that the parent cannot be exchanged between
    // that look and the final rename.
    state.ParentHandle = HoldFolder(state.Parent);
    if (state.ParentHandle == INVALID_HANDLE_VALUE) return SystemProblem(::GetLastError());
    const DWORD attributes = ::GetFileAttributesW(state.Destination.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        state.Exists = true;
        if (existing_ == Existing::Refuse)
            return FileProblem{FileProblem::Kind::Exists,
                               QT_TRANSLATE_NOOP("glyphoria::Reason", "exists")};
        // A link passes whatever it points to, because Commit moves and removes the link itself.
        if (!(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
            return FileProblem{FileProblem::Kind::NotRegular,
                               QT_TRANSLATE_NOOP("glyphoria::Reason", "not a folder")};
    }
    RemoveStaleWorkFolders(state.Parent);
    // Another random name is tried only when the last one was taken; other errors end the attempt
    // at once.
    for (int i = 0; i < kNameTries; ++i) {
        state.WorkName = WorkNameFor(WindowsText::Utf8(state.Name));
        const std::wstring work = state.Parent + L"\\" + WindowsText::Wide(state.WorkName);
        if (::CreateDirectoryW(work.c_str(), nullptr)) {
            state.Work = work;
            state.WorkHandle = HoldFolder(work);
            return std::nullopt;
        }
        if (::GetLastError() != ERROR_ALREADY_EXISTS) return SystemProblem(::GetLastError());
    }
    state.WorkName.clear();
    return SystemProblem(ERROR_ALREADY_EXISTS);
}

bool PendingFolder::Replaces() const { return state_ && state_->Exists; }

std::optional<FileProblem> PendingFolder::WriteFile(const std::string& name, const void* bytes,
                                                    std::size_t size) {
    if (!state_ || state_->Work.empty()) return SystemProblem(ERROR_INVALID_HANDLE);
    if (!PlainName(name)) return SystemProblem(ERROR_INVALID_NAME);
    const std::wstring path = state_->Work + L"\\" + WindowsText::Wide(name);
    // CREATE_NEW makes a second write under the same name fail instead of replacing the first.
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return SystemProblem(::GetLastError());
    const char* next = static_cast<const char*>(bytes);
    std::optional<FileProblem> problem;
    while (size > 0 && !problem) {
        // WriteFile counts in a DWORD, so larger data goes out in pieces of at most 1 GiB: 2.5 GiB
        // takes three calls if each writes all it is given. Size 0 skips the loop and leaves an
        // empty file.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
        DWORD written = 0;
        // A call that succeeds but writes nothing is a failure too, or the loop would not end.
        if (!::WriteFile(file, next, chunk, &written, nullptr) || written == 0) {
            problem = SystemProblem(::GetLastError());
            break;
        }
        next += written;
        size -= written;
    }
    // Flushed here so that the contents reach the disk before Commit gives the folder its final
    // name.
    if (!problem && !::FlushFileBuffers(file)) problem = SystemProblem(::GetLastError());
    ::CloseHandle(file);
    return problem;
}

std::optional<FileProblem> PendingFolder::Commit() {
    if (!state_ || state_->Work.empty()) return SystemProblem(ERROR_INVALID_HANDLE);
    State& state = *state_;
    ::CloseHandle(std::exchange(state.WorkHandle, INVALID_HANDLE_VALUE));  // to be renamed
    const bool there = ::GetFileAttributesW(state.Destination.c_str()) != INVALID_FILE_ATTRIBUTES;
    // On this and the other failures Work stays set, so Discard still removes the work folder.
    if (there != state.Exists) return kChanged;
    if (!state.Exists) {
        // Without flags the move does not replace, so a destination that appeared after the check
        // above is reported as a change.
        if (!::MoveFileExW(state.Work.c_str(), state.Destination.c_str(), 0))
            return ::GetLastError() == ERROR_ALREADY_EXISTS ? kChanged
                                                            : SystemProblem(::GetLastError());
    } else {
        // The old entry aside first, put back when the new one cannot go in.
        const std::wstring aside =
            state.Parent + L"\\" + WindowsText::Wide(WorkNameFor(WindowsText::Utf8(state.Name)));
        if (!::MoveFileExW(state.Destination.c_str(), aside.c_str(), 0))
            return SystemProblem(::GetLastError());
        if (!::MoveFileExW(state.Work.c_str(), state.Destination.c_str(), 0)) {
            // Saved before the move back, which would overwrite the last error.
            const DWORD error = ::GetLastError();
            ::MoveFileExW(aside.c_str(), state.Destination.c_str(), 0);
            return SystemProblem(error);
        }
        // The result is not checked, since the new folder is already in place. A leftover bears a
        // work folder's name with this process's id.
        RemoveEntry(aside);
    }
    state.Work.clear();  // it is the destination now
    Discard();
    return std::nullopt;
}

std::string PendingFolder::WorkName() const { return state_ ? state_->WorkName : std::string(); }

}  // namespace glyphoria
