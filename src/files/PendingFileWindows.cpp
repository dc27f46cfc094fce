// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <windows.h>

#include <random>
#include <utility>

#include "base/WindowsText.h"
#include "files/PendingFile.h"

namespace glyphoria {

struct PendingFile::State {
    std::wstring Target;     // long form (\\?\), through any links
    std::wstring Temporary;  // long form, beside the target
    HANDLE File = INVALID_HANDLE_VALUE;
    // The target held open until the move, so that its identity stays its
    // own (wine's file numbers are the host's inode numbers, given again to
    // the next new file as soon as a file is gone).
    HANDLE Pin = INVALID_HANDLE_VALUE;
    bool Marked = false;  // the temporary file goes when its handle closes
    bool Exists = false;
    BY_HANDLE_FILE_INFORMATION Identity{};  // of the target at Open
};

namespace {

constexpr int kNameTries = 100;

FileProblem SystemProblem(DWORD error) {
    return {FileProblem::Kind::System, WindowsText::SystemMessage(error)};
}

const FileProblem kNotRegular{FileProblem::Kind::NotRegular,
                              "not a regular file; a picture is written only to a regular file"};
const FileProblem kChanged{FileProblem::Kind::Changed,
                           "the name stands for another file than when writing began; "
                           "nothing was replaced"};

// The long form takes paths of any length, up to 32,767 characters, where
// the plain form stops at 260.
std::wstring LongForm(const std::wstring& full) {
    if (full.rfind(L"\\\\?\\", 0) == 0) return full;
    if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

std::optional<std::wstring> FullPath(const std::wstring& path) {
    const DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return std::nullopt;
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) return std::nullopt;
    full.resize(length);
    return full;
}

HANDLE OpenForAttributes(const std::wstring& path) {
    return ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

std::wstring FinalPath(HANDLE file, const std::wstring& fallback) {
    wchar_t buffer[32768];
    const DWORD length = ::GetFinalPathNameByHandleW(file, buffer, 32768, VOLUME_NAME_DOS);
    if (length == 0 || length >= 32768) return fallback;
    return LongForm(std::wstring(buffer, length));
}

// What the name stands for now: its identity and, through links, its path.
std::optional<FileProblem> Inspect(PendingFile::State& state) {
    const HANDLE file = OpenForAttributes(state.Target);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND ? std::nullopt : std::optional(SystemProblem(error));
    }
    const bool disk = ::GetFileType(file) == FILE_TYPE_DISK;
    const bool known = ::GetFileInformationByHandle(file, &state.Identity) != 0;
    const DWORD error = ::GetLastError();
    state.Target = FinalPath(file, state.Target);
    state.Pin = file;
    if (!known) return SystemProblem(error);
    if (!disk || (state.Identity.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return kNotRegular;
    state.Exists = true;
    return std::nullopt;
}

std::optional<FileProblem> Resolve(const std::string& path, PendingFile::State& state) {
    const std::optional<std::wstring> full = FullPath(WindowsText::Wide(path));
    if (!full) return SystemProblem(::GetLastError());
    // NUL, CON, COM1...: devices, whatever folder the name seems to be in.
    if (full->rfind(L"\\\\.\\", 0) == 0) return kNotRegular;
    if (!full->empty() && (full->back() == L'\\' || full->back() == L'/')) return kNotRegular;
    state.Target = LongForm(*full);
    return Inspect(state);
}

std::wstring TemporaryBeside(const std::wstring& target) {
    static constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::minstd_rand random{std::random_device{}()};
    const std::size_t slash = target.find_last_of(L'\\');
    std::wstring name = target.substr(0, slash + 1) + L"." + target.substr(slash + 1, 200) + L".";
    for (int i = 0; i < 8; ++i) name += kLetters[random() % (sizeof(kLetters) / 2 - 1)];
    return name;
}

// A file marked for deletion goes with its last handle, however the program
// ends (Ctrl+C, the window closed, the process killed); the mark is taken
// off at Commit.
bool MarkForDeletion(HANDLE file, bool marked) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = marked;
    return ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition,
                                        sizeof disposition) != 0;
}

std::optional<FileProblem> OpenTemporary(PendingFile::State& state) {
    for (int i = 0; i < kNameTries; ++i) {
        state.Temporary = TemporaryBeside(state.Target);
        // Never with the target's attributes: a read-only temporary file
        // could be neither renamed nor removed.
        state.File = ::CreateFileW(state.Temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                                   CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (state.File != INVALID_HANDLE_VALUE) {
            // Where the file system cannot mark it, a killed run leaves it.
            state.Marked = MarkForDeletion(state.File, true);
            return std::nullopt;
        }
        const DWORD error = ::GetLastError();
        state.Temporary.clear();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            return SystemProblem(error);
    }
    return SystemProblem(ERROR_FILE_EXISTS);
}

bool SameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

// The replaced file's identity must be the one seen at Open.
std::optional<FileProblem> CheckUnchanged(const PendingFile::State& state, bool& absent) {
    absent = false;
    const HANDLE file = OpenForAttributes(state.Target);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        absent = error == ERROR_FILE_NOT_FOUND;
        return absent ? std::nullopt : std::optional(SystemProblem(error));
    }
    BY_HANDLE_FILE_INFORMATION now{};
    const bool known = ::GetFileInformationByHandle(file, &now) != 0;
    ::CloseHandle(file);
    if (!state.Exists || !known || !SameFile(now, state.Identity)) return kChanged;
    return std::nullopt;
}

// Windows refuses to replace a read-only file: the attribute is taken off
// for the move and the new file gets the old one's attributes after it.
std::optional<FileProblem> Replace(const PendingFile::State& state) {
    const DWORD attributes = state.Identity.dwFileAttributes;
    const bool readOnly = attributes & FILE_ATTRIBUTE_READONLY;
    if (readOnly &&
        !::SetFileAttributesW(state.Target.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY))
        return SystemProblem(::GetLastError());
    if (!::MoveFileExW(state.Temporary.c_str(), state.Target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        const DWORD error = ::GetLastError();
        if (readOnly) ::SetFileAttributesW(state.Target.c_str(), attributes);
        return SystemProblem(error);
    }
    ::SetFileAttributesW(state.Target.c_str(), attributes);
    return std::nullopt;
}

void Unpin(PendingFile::State& state) {
    if (state.Pin != INVALID_HANDLE_VALUE) ::CloseHandle(state.Pin);
    state.Pin = INVALID_HANDLE_VALUE;
}

std::optional<FileProblem> Place(PendingFile::State& state) {
    bool absent = false;
    if (auto problem = CheckUnchanged(state, absent)) return problem;
    Unpin(state);  // a file held open cannot be replaced
    if (!absent) return Replace(state);
    // Without MOVEFILE_REPLACE_EXISTING a file that appeared meanwhile stays.
    if (::MoveFileExW(state.Temporary.c_str(), state.Target.c_str(), 0)) return std::nullopt;
    const DWORD error = ::GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return kChanged;
    return SystemProblem(error);
}

}  // namespace

// The batch shares nothing here: each file finds its folder by its path.
PendingFile::PendingFile(std::string path, Temporary temporary, OutputBatch* batch)
    : path_(std::move(path)), temporary_(temporary), batch_(batch) {}

PendingFile::~PendingFile() { Discard(); }

void PendingFile::Discard() {
    if (!state_) return;
    if (state_->File != INVALID_HANDLE_VALUE) ::CloseHandle(state_->File);
    Unpin(*state_);
    if (!state_->Temporary.empty()) ::DeleteFileW(state_->Temporary.c_str());
    state_.reset();
}

// Windows has no unnamed files: the temporary file always has a hidden name.
std::optional<FileProblem> PendingFile::Open() {
    (void)temporary_;
    Discard();
    state_ = std::make_unique<State>();
    if (auto problem = Resolve(path_, *state_)) return problem;
    return OpenTemporary(*state_);
}

std::optional<FileProblem> PendingFile::Write(const void* bytes, std::size_t size) {
    if (!state_ || state_->File == INVALID_HANDLE_VALUE) return SystemProblem(ERROR_INVALID_HANDLE);
    const char* next = static_cast<const char*>(bytes);
    while (size > 0) {
        const DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!::WriteFile(state_->File, next, chunk, &written, nullptr) || written == 0)
            return SystemProblem(::GetLastError());
        next += written;
        size -= written;
    }
    return std::nullopt;
}

std::optional<FileProblem> PendingFile::Commit() {
    if (!state_ || state_->File == INVALID_HANDLE_VALUE) return SystemProblem(ERROR_INVALID_HANDLE);
    if (state_->Marked && !MarkForDeletion(state_->File, false))
        return SystemProblem(::GetLastError());
    state_->Marked = false;
    if (!::CloseHandle(std::exchange(state_->File, INVALID_HANDLE_VALUE)))
        return SystemProblem(::GetLastError());
    if (auto problem = Place(*state_)) return problem;
    state_->Temporary.clear();  // it is the target now
    Discard();
    return std::nullopt;
}

std::string PendingFile::TemporaryName() const {
    if (!state_ || state_->Temporary.empty()) return {};
    return WindowsText::Utf8(state_->Temporary.substr(state_->Temporary.find_last_of(L'\\') + 1));
}

}  // namespace glyphoria
