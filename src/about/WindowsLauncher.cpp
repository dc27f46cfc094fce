// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "about/WindowsLauncher.h"

#include <windows.h>

#include "base/WindowsText.h"

namespace glyphoria::about::WindowsLauncher {

bool StartDetached(const std::string& path) {
    const std::wstring program = WindowsText::Wide(path);
    if (program.empty()) return false;
    // The program still sees its own name as its first argument, quoted
    // (a Windows path holds no quotes).
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                          CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup, &process))
        return false;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

}  // namespace glyphoria::about::WindowsLauncher
