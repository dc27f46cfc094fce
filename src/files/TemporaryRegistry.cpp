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

namespace glyphoria {
namespace {

constexpr int kSlots = 8;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);

enum SlotState : int { kFree, kFilling, kListed };

struct Slot {
    std::atomic<int> State{kFree};
    int Folder = -1;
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

extern "C" void RemoveTemporariesAndEnd(int signal) {
    for (Slot& slot : slots) {
        if (slot.State.load() == kListed) ::unlinkat(slot.Folder, slot.Name, 0);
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

bool TemporaryRegistry::Add(int folder, const char* name, int& slot) {
    if (std::strlen(name) > NAME_MAX) return false;
    for (int i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (!slots[i].State.compare_exchange_strong(expected, kFilling)) continue;
        slots[i].Folder = folder;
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
