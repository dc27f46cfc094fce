// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "about/ProgramLauncher.h"
#include "about/Registry.h"
#include "base/Result.h"
#include "ui/Messages.h"

namespace glyphoria::about {

// What the About box's System Info button does: find the system information
// tool through the registry, start it, and say so when it cannot be found or
// started.
class SysInfoLauncher {
public:
    static constexpr const char* kToolPathKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
    static constexpr const char* kToolPathValue = "PATH";
    static constexpr const char* kToolFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
    static constexpr const char* kToolFolderValue = "MSINFO";
    static constexpr const char* kToolFileName = "MSINFO32.EXE";
    static constexpr int kBufferSize = 1024;

    static QString UnavailableMessage();

    SysInfoLauncher(Registry& registry, ProgramLauncher& launcher, ui::Messages& messages);

    // Starts the tool, or shows the one message when that fails. Raises nothing.
    void StartSysInfo();

    // Reads one value as text into keyVal: text values as they are, numbers
    // (REG_DWORD) as unsigned decimal, other types leave keyVal as it was.
    // True when a value was read; false, with keyVal empty, when the key or
    // value is missing, cannot be read or does not fit the 1024-byte buffer.
    // A value of no bytes at all, or a number too wide to write, is a failure
    // of its own (the caller gives up at once); keyVal is then left as it was.
    Result<bool> GetKeyValue(Registry::Handle keyRoot, const QString& keyName,
                             const QString& subKeyRef, QString& keyVal);

    // The folder text joined with the tool's file name, as the second lookup
    // expects it: "\" on Windows, "/" elsewhere.
    static QString ToolInFolder(const QString& folder);

private:
    std::optional<QString> FindTool();
    static bool IsOrdinaryFile(const QString& path);
    static QByteArray EightBit(const QString& text);
    static QString TextOf(const QByteArray& bytes);
    static Result<QString> NumberOf(const QByteArray& bytes);

    Registry& registry_;
    ProgramLauncher& launcher_;
    ui::Messages& messages_;
};

}  // namespace glyphoria::about
