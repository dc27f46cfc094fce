// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <string>

// Texts between the program (UTF-8) and the Windows API (UTF-16), and the
// system's own words for its error codes. Windows only; free of Qt.
namespace glyphoria::WindowsText {

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);

// The system's message for an error code (GetLastError), without the final
// line end; the code in figures where the system has no message for it.
std::string SystemMessage(unsigned long error);

}  // namespace glyphoria::WindowsText
