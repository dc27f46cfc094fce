// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "files/TemporaryRegistry.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#ifdef __linux__
#include <dirent.h>
#include <sys/syscall.h>
#endif

namespace glyphoria {
namespace {

constexpr int kSlots = 8;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);

enum SlotState : int { kFree, kFilling, kListed };

struct Slot {
    std::atomic<int> State{kFree};
    int Folder = -1;
    TemporaryRegistry::Kind Kind = TemporaryRegistry::Kind::File;
    char Name[NAME_MAX + 1] = {};
};

// Static storage by necessity: the handler has no other way to find them.
Slot slots[kSlots];
struct sigaction previous[kSignalCount];
bool handlersSet = false;  // guarded by guard
std::mutex guard;          // never taken in the handler

int IndexOf(int signal) {
    for (int i = 0; i < kSignalCount; ++i) {
        if (kSignals[i] == signal) return i;
    }
    return -1;
}

#ifdef __linux__
// Static as well: the handler may not allocate.
alignas(8) char entries[4096];

// Empties a work folder with what is safe in a handler: the raw directory
// reading of the kernel, unlinkat, close. Links are removed, never followed.
void RemoveFilesIn(int parent, const char* name) {
    const int folder = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) return;
    for (;;) {
        const long got = ::syscall(SYS_getdents64, folder, entries, sizeof entries);
        if (got <= 0) break;
        for (long at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const struct dirent64*>(entries + at);
            const char* entryName = entry->d_name;
            const bool dots = entryName[0] == '.' &&
                              (entryName[1] == 0 || (entryName[1] == '.' && entryName[2] == 0));
            if (!dots) ::unlinkat(folder, entryName, 0);
            at += entry->d_reclen;
        }
    }
    ::close(folder);
}
#else
void RemoveFilesIn(int, const char*) {}
#endif

extern "C" void RemoveTemporariesAndEnd(int signal) {
    for (Slot& slot : slots) {
        if (slot.State.load() != kListed) continue;
        if (slot.Kind == TemporaryRegistry::Kind::FolderOfFiles) {
            RemoveFilesIn(slot.Folder, slot.Name);
            ::unlinkat(slot.Folder, slot.Name, AT_REMOVEDIR);
        } else {
            ::unlinkat(slot.Folder, slot.Name, 0);
        }
    }
    // End as the signal would have ended the program without us.
    const int index = IndexOf(signal);
    if (index >= 0) ::sigaction(signal, &previous[index], nullptr);
    ::raise(signal);
}

void InstallHandlers() {
    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction current {};
        ::sigaction(kSignals[i], nullptr, &current);
        if (current.sa_handler != SIG_DFL || (current.sa_flags & SA_SIGINFO)) continue;
        previous[i] = current;
        struct sigaction ours {};
        ours.sa_handler = RemoveTemporariesAndEnd;
        sigemptyset(&ours.sa_mask);
        for (int blocked : kSignals) sigaddset(&ours.sa_mask, blocked);
        ::sigaction(kSignals[i], &ours, nullptr);
    }
}

}  // namespace

bool TemporaryRegistry::Add(int folder, const char* name, int& slot, Kind kind) {
    if (std::strlen(name) > NAME_MAX) return false;
    for (int i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (!slots[i].State.compare_exchange_strong(expected, kFilling)) continue;
        slots[i].Folder = folder;
        slots[i].Kind = kind;
        std::strcpy(slots[i].Name, name);
        {
            const std::lock_guard lock(guard);
            if (!handlersSet) InstallHandlers();
            handlersSet = true;
        }
        slots[i].State.store(kListed);
        slot = i;
        return true;
    }
    return false;
}

void TemporaryRegistry::Remove(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    slots[slot].State.store(kFree);
}

}  // namespace glyphoria
