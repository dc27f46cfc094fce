// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <string>

// Program launch on Windows, free of Qt so that it is tested on its own.
namespace glyphoria::about::WindowsLauncher {

// Starts the program at path (UTF-8) without arguments and does not wait for
// it. The path is the program's, as it stands: never searched for along PATH
// and never cut at a space, so "C:\Program Files\x.exe" cannot start
// "C:\Program.exe". True when the process started.
bool StartDetached(const std::string& path);

}  // namespace glyphoria::about::WindowsLauncher
