// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// The program's Windows parts that need no Qt, on Windows itself (or wine):
// the pending output file and folder, the registry reader, program launch and
// binary standard input. Built with mingw-w64 and run by RunWindowsParts.cmake.
//
//   windows-parts-test FOLDER        runs every check in FOLDER (scratch)
//   windows-parts-test count-stdin   (a child) exits with the bytes it read
//   windows-parts-test hold PATH     (a child) writes half of PATH and waits
// Started with GLYPHORIA_TEST_MARK set (a launched child), it writes its own
// path to the file that names, and ends.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "about/WindowsLauncher.h"
#include "about/WindowsRegistry.h"
#include "base/WindowsText.h"
#include "cli/StandardStreams.h"
#include "files/PendingFile.h"
#include "files/PendingFolder.h"

using namespace glyphoria;
using glyphoria::about::Registry;
namespace WindowsLauncher = glyphoria::about::WindowsLauncher;
namespace StandardStreams = glyphoria::cli::StandardStreams;

namespace {

// Runs the Windows parts against the real system in a scratch folder and counts the checks that
// fail. The program is also its own child: main looks at the arguments and the environment first,
// and counts standard input, holds a pending file or leaves a mark when started for that.
// Otherwise it runs the groups of checks one after another, and the shared count decides the exit
// code. The scratch folder should be new, because many checks count the entries of a folder and
// Launcher waits for a file to appear.
int failures = 0;

// A failed check is printed and counted but does not leave the function, so code that uses a
// result afterwards needs its own test of it. The do-while makes the macro a single statement,
// also after an if without braces.
#define CHECK(condition)                                                                 \
    do {                                                                                 \
        if (!(condition)) {                                                              \
            std::fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
            ++failures;                                                                  \
        }                                                                                \
    } while (false)

// The prefix lifts the 260-character limit but also turns off the system's tidying of paths. The
// path must therefore be a full one with backslashes, and so must the FOLDER given to the program:
// C:\\t becomes \\\\?\\C:\\t.
std::wstring LongForm(const std::string& path) { return L"\\\\?\\" + WindowsText::Wide(path); }

// Replaces whatever the file held. A short write counts as a failure, and the handle is closed
// either way, so that a later open is not refused.
bool WriteFileText(const std::string& path, const std::string& text) {
    const HANDLE file = ::CreateFileW(LongForm(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok =
        ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0 &&
        written == text.size();
    ::CloseHandle(file);
    return ok;
}

// Gives "<missing>" when the file cannot be opened, so that no file and an empty file look
// different in a check.
std::string ReadFileText(const std::string& path) {
    const HANDLE file = ::CreateFileW(LongForm(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<missing>";
    // One read of at most 65536 bytes, far more than the short texts these checks write.
    std::string text(65536, '\0');
    DWORD read = 0;
    ::ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
    ::CloseHandle(file);
    text.resize(read);
    return text;
}

// Gives INVALID_FILE_ATTRIBUTES when nothing is there, which WaitFor uses as its test for
// existence.
DWORD Attributes(const std::string& path) { return ::GetFileAttributesW(LongForm(path).c_str()); }

// Names in folder other than . and .., hidden ones included.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = ::FindFirstFileW((LongForm(folder) + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(WindowsText::Utf8(name));
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

bool MakeFolder(const std::string& path) {
    // Makes only the last folder of the path, so parents have to be made first. A name that exists
    // already counts as success.
    return ::CreateDirectoryW(LongForm(path).c_str(), nullptr) ||
           ::GetLastError() == ERROR_ALREADY_EXISTS;
}

// Takes a picture through the whole life of a pending file and gives the first problem, or nothing
// on success, which is why callers check !Save(...). The callback runs when all bytes are written
// but nothing is committed, so a test can look at the temporary file or disturb the target at that
// moment.
std::optional<FileProblem> Save(
    const std::string& path, const std::string& text,
    const std::function<void()>& meanwhile = [] {}) {
    PendingFile file(path);
    if (auto problem = file.Open()) return problem;
    if (auto problem = file.Write(text.data(), text.size())) return problem;
    meanwhile();
    return file.Commit();
}

void NewAndReplacedFiles(const std::string& folder) {
    const std::string out = folder + "\\out.bmp";
    CHECK(!Save(out, "first"));
    CHECK(ReadFileText(out) == "first");
    CHECK(!Save(out, "second"));
    CHECK(ReadFileText(out) == "second");
    // Only out.bmp may remain: neither save leaves a temporary file behind.
    CHECK(Entries(folder).size() == 1);
}

// A read-only picture is replaced and stays read-only; no temporary is left.
void ReadOnlyTarget(const std::string& folder) {
    const std::string out = folder + "\\read-only.bmp";
    CHECK(WriteFileText(out, "old"));
    CHECK(::SetFileAttributesW(LongForm(out).c_str(),
                               FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
    // Starts as invalid, so the check below also fails when no temporary file was seen at all.
    DWORD temporaryAttributes = INVALID_FILE_ATTRIBUTES;
    const auto problem = Save(out, "new", [&] {
        for (const std::string& name : Entries(folder)) {
            // The temporary file is told from the target by the dot its name begins with.
            if (name[0] == '.') temporaryAttributes = Attributes(folder + "\\" + name);
        }
    });
    if (problem) std::fprintf(stderr, "read-only: %s\n", problem->Reason.c_str());
    // A read-only temporary file could be neither moved nor removed.
    CHECK(temporaryAttributes != INVALID_FILE_ATTRIBUTES);
    CHECK((temporaryAttributes & FILE_ATTRIBUTE_READONLY) == 0);
    CHECK(!problem);
    CHECK(ReadFileText(out) == "new");
    // The new file has taken over the attribute of the one it replaced.
    CHECK((Attributes(out) & FILE_ATTRIBUTE_READONLY) != 0);
    CHECK(Entries(folder).size() == 1);
    ::SetFileAttributesW(LongForm(out).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// When the move fails (the target held open by someone who shares nothing),
// the message has the system's reason, the old file and its attributes stay,
// and the temporary file goes.
void FailedReplacementKeepsTheOldFile(const std::string& folder) {
    const std::string out = folder + "\\held.bmp";
    CHECK(WriteFileText(out, "old"));
    CHECK(::SetFileAttributesW(LongForm(out).c_str(), FILE_ATTRIBUTE_READONLY));
    // Sharing mode 0 lets nobody else open, move or delete the file until this handle is closed,
    // so the replacement has to fail.
    const HANDLE held = ::CreateFileW(LongForm(out).c_str(), GENERIC_READ, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    CHECK(held != INVALID_HANDLE_VALUE);
    const auto problem = Save(out, "new");
    ::CloseHandle(held);
    CHECK(problem && problem->What == FileProblem::Kind::System);
    if (problem) {
        std::fprintf(stderr, "held open: %s\n", problem->Reason.c_str());
        // find gives 0 only when the reason begins with these words; the message has to start with
        // something more telling.
        CHECK(!problem->Reason.empty() && problem->Reason.find("system error") != 0);
    }
    // Read only after the handle is closed: while it was held, this open would have been refused
    // as well.
    CHECK(ReadFileText(out) == "old");
    CHECK((Attributes(out) & FILE_ATTRIBUTE_READONLY) != 0);
    CHECK(Entries(folder).size() == 1);
    ::SetFileAttributesW(LongForm(out).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Past the 260 characters of a plain path, in both the temporary file's
// name and the move.
void LongPaths(const std::string& folder) {
    std::string deep = folder;
    for (int level = 0; level < 4; ++level) {
        // Four levels of 71 characters make 284 and the file name adds 12, so with the folder's
        // own path the result is above 300. Each single name stays at 70, well within what the
        // file system takes.
        deep += "\\" + std::string(70, static_cast<char>('a' + level));
        CHECK(MakeFolder(deep));
    }
    const std::string out = deep + "\\picture.bmp";
    CHECK(out.size() > 300);
    CHECK(!Save(out, "far"));
    CHECK(ReadFileText(out) == "far");
    // The first save made a new file; this one replaces an existing file, so both ways of
    // committing meet the long path.
    CHECK(!Save(out, "farther"));
    CHECK(ReadFileText(out) == "farther");
    CHECK(Entries(deep).size() == 1);
}

void ChangedDuringTheRun(const std::string& folder) {
    const std::string out = folder + "\\changed.bmp";
    CHECK(WriteFileText(out, "old"));
    // Moved aside and another file put in its place.
    const auto replaced = Save(out, "new", [&] {
        // The path stays the same but now names another file, which the commit has to notice and
        // leave alone.
        CHECK(::MoveFileW(LongForm(out).c_str(), LongForm(out + ".moved").c_str()));
        CHECK(WriteFileText(out, "made meanwhile"));
    });
    CHECK(replaced && replaced->What == FileProblem::Kind::Changed);
    CHECK(ReadFileText(out) == "made meanwhile");
    CHECK(ReadFileText(out + ".moved") == "old");
    ::DeleteFileW(LongForm(out + ".moved").c_str());
    const std::string fresh = folder + "\\fresh.bmp";
    // The other case: nothing was there at the start, and a file has appeared by the time of the
    // commit.
    const auto taken = Save(fresh, "new", [&] { WriteFileText(fresh, "made meanwhile"); });
    CHECK(taken && taken->What == FileProblem::Kind::Changed);
    CHECK(ReadFileText(fresh) == "made meanwhile");
    // The moved file is deleted, so changed.bmp and fresh.bmp are what is left, with no temporary
    // file.
    CHECK(Entries(folder).size() == 2);
}

void NamesOfNoFile(const std::string& folder) {
    CHECK(MakeFolder(folder + "\\sub"));
    // A folder, a device by its bare name and a device name inside a folder: each is to be refused
    // as no regular file.
    for (const std::string& name : {folder + "\\sub", std::string("NUL"), folder + "\\CON"}) {
        const auto problem = Save(name, "x");
        CHECK(problem && problem->What == FileProblem::Kind::NotRegular);
    }
    // A missing parent folder is a different kind of problem: the system's own error, with its
    // reason.
    const auto missing = Save(folder + "\\missing\\out.bmp", "x");
    CHECK(missing && missing->What == FileProblem::Kind::System);
    if (missing) {
        std::fprintf(stderr, "missing folder: %s\n", missing->Reason.c_str());
        CHECK(missing->Reason.find("system error") != 0);  // the system's own words
    }
    // Only "sub" is there, so the refused names have left no file behind.
    CHECK(Entries(folder).size() == 1);
}

using Check = std::pair<const char*, void (*)(const std::string&)>;

// Each check in a folder of its own, named after it, in the scratch folder.
void RunInFolders(const std::string& scratch, const std::vector<Check>& checks) {
    for (const auto& [name, check] : checks) {
        const std::string folder = scratch + "\\" + name;
        CHECK(MakeFolder(folder));
        check(folder);
    }
}

void OutputFile(const std::string& scratch) {
    RunInFolders(scratch, {
                              {"new", NewAndReplacedFiles},
                              {"read-only", ReadOnlyTarget},
                              {"held", FailedReplacementKeepsTheOldFile},
                              {"long", LongPaths},
                              {"changed", ChangedDuringTheRun},
                              {"names", NamesOfNoFile},
                          });
}

// A font folder of two files, written through PendingFolder.
std::optional<FileProblem> SaveFolder(
    const std::string& path, const std::vector<std::pair<std::string, std::string>>& files,
    PendingFolder::Existing existing = PendingFolder::Existing::Replace,
    const std::function<void()>& meanwhile = [] {}) {
    PendingFolder folder(path, existing);
    if (auto problem = folder.Open()) return problem;
    for (const auto& [name, text] : files) {
        if (auto problem = folder.WriteFile(name, text.data(), text.size())) return problem;
    }
    meanwhile();
    return folder.Commit();
}

const std::vector<std::pair<std::string, std::string>> kNewFont = {{"font.dat", "new descriptor"},
                                                                   {"font.bmp", "new strip"}};

void WriteOldFont(const std::string& font) {
    CHECK(MakeFolder(font));
    CHECK(WriteFileText(font + "\\font.dat", "old descriptor"));
    CHECK(WriteFileText(font + "\\font.bmp", "old strip"));
}

bool IsOldFont(const std::string& font) {
    return Entries(font).size() == 2 && ReadFileText(font + "\\font.dat") == "old descriptor" &&
           ReadFileText(font + "\\font.bmp") == "old strip";
}

bool IsNewFont(const std::string& font) {
    return Entries(font).size() == 2 && ReadFileText(font + "\\font.dat") == "new descriptor" &&
           ReadFileText(font + "\\font.bmp") == "new strip";
}

void NewAndReplacedFolders(const std::string& fonts) {
    const std::string font = fonts + "\\Sans";
    CHECK(!SaveFolder(font, kNewFont));
    CHECK(IsNewFont(font));
    const std::string old = fonts + "\\Old";
    WriteOldFont(old);
    CHECK(!SaveFolder(old, kNewFont));
    CHECK(IsNewFont(old));  // nothing of the old folder is left in it
    // Refused where it exists and is not to be replaced: the old one stays.
    const std::string kept = fonts + "\\Kept";
    WriteOldFont(kept);
    const auto refused = SaveFolder(kept, kNewFont, PendingFolder::Existing::Refuse);
    CHECK(refused && refused->What == FileProblem::Kind::Exists);
    CHECK(IsOldFont(kept));
    // A file in the folder's place is not replaced by a folder.
    CHECK(WriteFileText(fonts + "\\File", "a file"));
    const auto file = SaveFolder(fonts + "\\File", kNewFont);
    CHECK(file && file->What == FileProblem::Kind::NotRegular);
    CHECK(ReadFileText(fonts + "\\File") == "a file");
    CHECK(Entries(fonts).size() == 4);  // no work folder is left
}

// Missing folders on the way to the destination are made.
void MissingParents(const std::string& fonts) {
    const std::string font = fonts + "\\user\\share\\Deep";
    CHECK(!SaveFolder(font, kNewFont));
    CHECK(IsNewFont(font));
}

// A failure before Commit, a file name the system refuses or a file that
// cannot be written, leaves the old folder whole and no work folder behind.
void FailureMidwayKeepsTheOldFolder(const std::string& fonts) {
    const std::string font = fonts + "\\Font";
    WriteOldFont(font);
    for (const std::string& name : {std::string("bad:name"), std::string("sub\\font.bmp"),
                                    std::string(".."), std::string("font.dat")}) {
        auto files = kNewFont;
        files.emplace_back(name, "the last file");
        const auto problem = SaveFolder(font, files);
        CHECK(problem && problem->What == FileProblem::Kind::System);
        if (problem)
            std::fprintf(stderr, "file \"%s\": %s\n", name.c_str(), problem->Reason.c_str());
        CHECK(IsOldFont(font));
        CHECK(Entries(fonts) == std::vector<std::string>{"Font"});
    }
    // Ended between the last file and Commit: the work folder goes with the
    // writer, the old folder stays.
    {
        PendingFolder folder(font, PendingFolder::Existing::Replace);
        CHECK(!folder.Open());
        CHECK(!folder.WorkName().empty() && folder.WorkName()[0] == '.');
        CHECK(!folder.WriteFile("font.dat", "x", 1));
        CHECK(Entries(fonts).size() == 2);
    }
    CHECK(IsOldFont(font));
    CHECK(Entries(fonts) == std::vector<std::string>{"Font"});
}

// When the old folder cannot be moved aside (a file in it held open by
// someone who shares nothing), the system's reason is given, the old folder
// stays whole and the work folder goes.
void HeldOldFolder(const std::string& fonts) {
    const std::string font = fonts + "\\Held";
    WriteOldFont(font);
    const HANDLE held = ::CreateFileW(LongForm(font + "\\font.bmp").c_str(), GENERIC_READ, 0,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    CHECK(held != INVALID_HANDLE_VALUE);
    const auto problem = SaveFolder(font, kNewFont);
    ::CloseHandle(held);
    if (problem) {
        std::fprintf(stderr, "held folder: %s\n", problem->Reason.c_str());
        CHECK(problem->What == FileProblem::Kind::System);
        CHECK(!problem->Reason.empty() && problem->Reason.find("system error") != 0);
        CHECK(IsOldFont(font));
    } else {
        // The system let the folder move with a file in it open: then the
        // new font took its place whole.
        std::fprintf(stderr, "held folder: moved with an open file\n");
        CHECK(IsNewFont(font));
    }
    // The old folder moved aside could not be removed while its file was
    // open: it waits, under this run's work name, for the next writer.
    std::vector<std::string> left = Entries(fonts);
    std::erase(left, "Held");
    CHECK(left.size() <= 1);
    for (const std::string& name : left) {
        std::fprintf(stderr, "held folder: left %s\n", name.c_str());
        CHECK(PendingFolder::WorkFolderProcess(name) == static_cast<long>(::GetCurrentProcessId()));
    }
    CHECK(Attributes(font) != INVALID_FILE_ATTRIBUTES);
}

// The destination taken or removed by someone else between Open and Commit:
// nothing is replaced.
void ChangedFolder(const std::string& fonts) {
    const std::string taken = fonts + "\\Taken";
    const auto madeMeanwhile =
        SaveFolder(taken, kNewFont, PendingFolder::Existing::Replace, [&] { WriteOldFont(taken); });
    CHECK(madeMeanwhile && madeMeanwhile->What == FileProblem::Kind::Changed);
    CHECK(IsOldFont(taken));
    const std::string gone = fonts + "\\Gone";
    WriteOldFont(gone);
    const auto removedMeanwhile = SaveFolder(gone, kNewFont, PendingFolder::Existing::Replace, [&] {
        ::DeleteFileW(LongForm(gone + "\\font.dat").c_str());
        ::DeleteFileW(LongForm(gone + "\\font.bmp").c_str());
        CHECK(::RemoveDirectoryW(LongForm(gone).c_str()));
    });
    CHECK(removedMeanwhile && removedMeanwhile->What == FileProblem::Kind::Changed);
    CHECK(Attributes(gone) == INVALID_FILE_ATTRIBUTES);
    CHECK(Entries(fonts) == std::vector<std::string>{"Taken"});
}

// Names beyond ASCII, in the folder and in its files, made and replaced; a
// long name of two-byte letters gives a work name cut at a whole letter.
void NonAsciiNames(const std::string& fonts) {
    const std::string font =
        fonts + "\\\xd0\xa8\xd1\x80\xd0\xb8\xd1\x84\xd1\x82 \xc3\x9f \xe2\x82\xac";
    const std::vector<std::pair<std::string, std::string>> files = {
        {"font.dat", "descriptor"},
        {"\xd0\xbb\xd0\xb8\xd1\x86\xd0\xb5\xd0\xbd\xd0\xb7\xd0\xb8\xd1\x8f.txt", "licence"}};
    CHECK(!SaveFolder(font, files));
    CHECK(!SaveFolder(font, files));  // replaced
    CHECK(Entries(fonts) == std::vector<std::string>{font.substr(fonts.size() + 1)});
    const auto names = Entries(font);
    CHECK(names.size() == 2);
    CHECK(ReadFileText(font + "\\" + files[1].first) == "licence");
    std::string letters;
    for (int i = 0; i < 100; ++i) letters += "\xd0\xb6";  // 100 letters, 200 bytes
    const std::string longFont = fonts + "\\" + letters;
    PendingFolder folder(longFont, PendingFolder::Existing::Replace);
    CHECK(!folder.Open());
    const std::string work = folder.WorkName();
    CHECK(WindowsText::Utf8(WindowsText::Wide(work)) == work);  // whole letters only
    CHECK(PendingFolder::WorkFolderProcess(work) == static_cast<long>(::GetCurrentProcessId()));
    CHECK(!folder.WriteFile("font.dat", "x", 1));
    CHECK(!folder.Commit());
    CHECK(ReadFileText(longFont + "\\font.dat") == "x");
}

// A work folder of a process that no longer runs is removed by the next
// writer in the same parent; one of a running process stays.
void StaleWorkFolders(const std::string& fonts) {
    const std::string stale = fonts + "\\.Font.part-4000000-0badcafe";
    CHECK(MakeFolder(stale));
    CHECK(WriteFileText(stale + "\\font.bmp", "half a strip"));
    const std::string living =
        fonts + "\\.Font.part-" + std::to_string(::GetCurrentProcessId()) + "-00000001";
    CHECK(MakeFolder(living));
    CHECK(!SaveFolder(fonts + "\\Font", kNewFont));
    CHECK(Attributes(stale) == INVALID_FILE_ATTRIBUTES);
    CHECK(Attributes(living) != INVALID_FILE_ATTRIBUTES);
    ::RemoveDirectoryW(LongForm(living).c_str());
    CHECK(Entries(fonts) == std::vector<std::string>{"Font"});
}

// A destination that is a link to a folder kept elsewhere is replaced as the
// link: the folder it pointed to keeps every file.
void LinkedFolder(const std::string& fonts) {
    const std::string elsewhere = fonts + "\\elsewhere";
    WriteOldFont(elsewhere);
    const std::string link = fonts + "\\Linked";
    if (!::CreateSymbolicLinkW(LongForm(link).c_str(), LongForm(elsewhere).c_str(),
                               SYMBOLIC_LINK_FLAG_DIRECTORY)) {
        std::fprintf(stderr, "linked folder: skipped, no symbolic links here (%s)\n",
                     WindowsText::SystemMessage(::GetLastError()).c_str());
        return;
    }
    CHECK(!SaveFolder(link, kNewFont));
    CHECK((Attributes(link) & FILE_ATTRIBUTE_REPARSE_POINT) == 0);
    CHECK(IsNewFont(link));
    CHECK(IsOldFont(elsewhere));
}

void OutputFolder(const std::string& scratch) {
    RunInFolders(scratch, {
                              {"folders", NewAndReplacedFolders},
                              {"parents", MissingParents},
                              {"midway", FailureMidwayKeepsTheOldFolder},
                              {"held-folder", HeldOldFolder},
                              {"changed-folder", ChangedFolder},
                              {"non-ascii", NonAsciiNames},
                              {"stale", StaleWorkFolders},
                              {"linked", LinkedFolder},
                          });
}

// Our own key under HKEY_CURRENT_USER, read back through the reader.
void RegistryReader() {
    HKEY made = nullptr;
    const char* kKey = "Software\\GlyphoriaWindowsPartsTest";
    CHECK(::RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &made,
                            nullptr) == ERROR_SUCCESS);
    const char kPath[] = "C:\\Program Files\\Info\\msinfo32.exe";
    ::RegSetValueExA(made, "PATH", 0, REG_SZ, reinterpret_cast<const BYTE*>(kPath), sizeof kPath);
    const DWORD number = 0x01020304;
    ::RegSetValueExA(made, "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
    ::RegCloseKey(made);

    about::WindowsRegistry registry;
    Registry::Handle key = 0;
    CHECK(registry.OpenKeyEx(0x80000001, kKey, 0, Registry::kKeyRead, key) == 0 && key != 0);
    unsigned char buffer[1024];
    std::uint32_t type = 0;
    std::uint32_t size = sizeof buffer;
    CHECK(registry.QueryValueEx(key, "PATH", type, buffer, size) == Registry::kSuccess);
    CHECK(type == Registry::kRegSz && size == sizeof kPath);
    CHECK(std::memcmp(buffer, kPath, sizeof kPath) == 0);
    size = 4;
    CHECK(registry.QueryValueEx(key, "PATH", type, buffer, size) == Registry::kMoreData);
    CHECK(size == sizeof kPath);
    size = sizeof buffer;
    CHECK(registry.QueryValueEx(key, "Number", type, buffer, size) == Registry::kSuccess);
    CHECK(type == Registry::kRegDword && size == 4 && buffer[0] == 4 && buffer[3] == 1);
    size = sizeof buffer;
    CHECK(registry.QueryValueEx(key, "Missing", type, buffer, size) == Registry::kFileNotFound);
    CHECK(registry.CloseKey(key) == Registry::kSuccess);

    // The machine's root, widened as the API widens it.
    Registry::Handle machine = 0;
    CHECK(registry.OpenKeyEx(Registry::kLocalMachine, "SOFTWARE\\Microsoft", 0, Registry::kKeyRead,
                             machine) == Registry::kSuccess);
    if (machine) registry.CloseKey(machine);
    Registry::Handle missing = 1;
    CHECK(registry.OpenKeyEx(Registry::kLocalMachine, "SOFTWARE\\No Such Key Here", 0,
                             Registry::kKeyRead, missing) == Registry::kFileNotFound);
    CHECK(missing == 0);
    ::RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
}

std::string ThisProgram() {
    wchar_t path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return WindowsText::Utf8(std::wstring(path, length));
}

bool CopyProgram(const std::string& to) {
    // FALSE lets the copy overwrite one that is there already.
    return ::CopyFileW(WindowsText::Wide(ThisProgram()).c_str(), WindowsText::Wide(to).c_str(),
                       FALSE) != 0;
}

bool WaitFor(const std::string& path) {
    // Looks every 50 ms, at most 200 times, so a child that never writes its file costs about 10
    // seconds.
    for (int i = 0; i < 200 && Attributes(path) == INVALID_FILE_ATTRIBUTES; ++i) ::Sleep(50);
    ::Sleep(100);  // the child closes the file
    return Attributes(path) != INVALID_FILE_ATTRIBUTES;
}

// The path with a space starts that program, not the one its first word names.
void Launcher(const std::string& scratch) {
    const std::string folder = scratch + "\\launch";
    CHECK(MakeFolder(folder));
    CHECK(MakeFolder(folder + "\\Info Tools"));
    CHECK(CopyProgram(folder + "\\Info.exe"));  // what a cut at the space would start
    const std::string program = folder + "\\Info Tools\\child.exe";
    CHECK(CopyProgram(program));
    // The child marks the file named in its environment with its own name.
    const std::string mark = folder + "\\mark.txt";
    ::SetEnvironmentVariableW(L"GLYPHORIA_TEST_MARK", WindowsText::Wide(mark).c_str());
    // The child learns of the mark file from the environment it inherits, so the variable is set
    // before the start and removed again at the end of this function.
    CHECK(WindowsLauncher::StartDetached(program));
    CHECK(WaitFor(mark));
    const std::string marked = ReadFileText(mark);
    // The child writes its own full path. Had Info.exe been started instead, the text would end in
    // "Info.exe" and the check would fail. The size is tested first because the subtraction would
    // wrap on a shorter text.
    CHECK(marked.size() >= 9 && marked.compare(marked.size() - 9, 9, "child.exe") == 0);
    CHECK(!WindowsLauncher::StartDetached(folder + "\\none.exe"));
    ::SetEnvironmentVariableW(L"GLYPHORIA_TEST_MARK", nullptr);
}

// A child reads bytes that text mode would change: a carriage return and 0x1A.
void BinaryStandardInput(const std::string& scratch) {
    const std::string input = scratch + "\\input.bin";
    // The literal is split after \\x1a because c and d are hexadecimal digits and would be read as
    // part of the escape. The length is given so that the string is exactly 8 bytes. Read in text
    // mode, the child would count 3: the first line end shrinks to one character, and 0x1A ends
    // the input.
    const std::string bytes(
        "a\r\nb\x1a"
        "cd\r\n",
        8);
    CHECK(WriteFileText(input, bytes));
    // The TRUE makes the handle inheritable; the child receives it only because CreateProcessW
    // below is told to pass handles on as well.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const HANDLE in = ::CreateFileW(WindowsText::Wide(input).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // With this flag the system takes all three standard handles from the structure, so output and
    // error are filled in too.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    // The path is quoted because it may hold spaces. The string must be writable, since
    // CreateProcessW may change the command line in place.
    std::wstring commandLine = L"\"" + WindowsText::Wide(ThisProgram()) + L"\" count-stdin";
    PROCESS_INFORMATION process{};
    CHECK(::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                           &startup, &process));
    ::WaitForSingleObject(process.hProcess, 30000);
    DWORD code = 0;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(in);
    // The exit code is the child's count. A child still running after 30 seconds reports 259 and
    // fails here as well.
    CHECK(code == bytes.size());
}

// A run killed outright (TerminateProcess: no handler runs) leaves no
// temporary file, and the old picture.
void KilledRun(const std::string& scratch) {
    const std::string folder = scratch + "\\killed";
    CHECK(MakeFolder(folder));
    const std::string out = folder + "\\out.bmp";
    CHECK(WriteFileText(out, "old"));
    std::wstring commandLine =
        L"\"" + WindowsText::Wide(ThisProgram()) + L"\" hold \"" + WindowsText::Wide(out) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    CHECK(::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           nullptr, &startup, &process));
    // The child makes this file only after writing its half picture, so from here on the temporary
    // file exists.
    CHECK(WaitFor(out + ".ready"));
    ::DeleteFileW(LongForm(out + ".ready").c_str());
    // The half picture is there, under its hidden name, until the end.
    CHECK(Entries(folder).size() == 2);
    CHECK(::TerminateProcess(process.hProcess, 9));
    ::WaitForSingleObject(process.hProcess, 30000);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // The temporary file may go a moment after the process does, so this looks for up to 5
    // seconds.
    for (int i = 0; i < 100 && Entries(folder).size() > 1; ++i) ::Sleep(50);
    CHECK(Entries(folder) == std::vector<std::string>{"out.bmp"});
    CHECK(ReadFileText(out) == "old");
}

// The child of KilledRun: half a picture written, then waiting to be killed.
int Hold(const std::string& path) {
    PendingFile file(path);
    // Open and Write give a problem when they fail, so a true value here means failure. The exit
    // then comes before the ready file, and the parent's WaitFor fails.
    if (file.Open()) return 1;
    static const char kHalf[] = "BM half a picture";
    if (file.Write(kHalf, sizeof kHalf)) return 1;
    if (!WriteFileText(path + ".ready", "")) return 1;
    ::Sleep(60000);
    // Reached only when nobody ended the process within the minute. The file is never committed,
    // so the old picture stays in any case.
    return 3;
}

int CountStandardInput() {
    // Has to come before the first read, or bytes already fetched would have been through text
    // mode.
    StandardStreams::UseBinaryMode();
    int count = 0;
    while (std::fgetc(stdin) != EOF) ++count;
    return count;
}

int Mark() {
    wchar_t mark[4096];
    // The length is 0 when the variable is not set, and the size needed, at least 4096, when the
    // value does not fit; neither leaves a usable path in the buffer.
    const DWORD length = ::GetEnvironmentVariableW(L"GLYPHORIA_TEST_MARK", mark, 4096);
    if (length == 0 || length >= 4096) return 0;  // started by hand: nothing to do
    const std::string path = WindowsText::Utf8(std::wstring(mark, length));
    return WriteFileText(path, ThisProgram()) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "count-stdin") == 0) return CountStandardInput();
    if (argc == 3 && std::strcmp(argv[1], "hold") == 0) return Hold(argv[2]);
    if (std::getenv("GLYPHORIA_TEST_MARK")) return Mark();
    if (argc != 2) {
        std::fprintf(stderr, "usage: windows-parts-test FOLDER\n");
        return 2;
    }
    const std::string scratch = argv[1];
    if (!MakeFolder(scratch)) {
        std::fprintf(stderr, "cannot make %s\n", scratch.c_str());
        return 2;
    }
    OutputFile(scratch);
    OutputFolder(scratch);
    RegistryReader();
    Launcher(scratch);
    BinaryStandardInput(scratch);
    KilledRun(scratch);
    std::printf("%d failed checks\n", failures);
    return failures == 0 ? 0 : 1;
}
