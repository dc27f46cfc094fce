// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "about/HostRegistry.h"

#ifdef _WIN32
#include "about/WindowsRegistry.h"
#else
#include <QByteArray>
#include <QStandardPaths>
#include <QString>
#include <vector>

#include "about/MemoryRegistry.h"
#include "about/SysInfoLauncher.h"
#endif

namespace glyphoria::about {

#ifdef _WIN32

// Picks at compile time which registry the caller gets: the system's own on Windows, one in memory
// elsewhere. The second is filled before it is handed out, with a program found on PATH stored
// under the key and value that SysInfoLauncher looks up first, so that lookup needs no case for
// the platform.
std::unique_ptr<Registry> HostRegistry() { return std::make_unique<WindowsRegistry>(); }

#else

namespace {

QString FindSystemInformationProgram() {
    for (const char* name : {"hardinfo", "kinfocenter", "gnome-system-monitor"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty()) return path;
    }
    return {};
}

// The path as a text value is stored: 8-bit, with its terminating zero.
std::vector<unsigned char> StoredText(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::vector<unsigned char> stored(bytes.begin(), bytes.end());
    // GetKeyValue drops one trailing zero again, and treats a value of no bytes as a failure.
    stored.push_back(0);
    return stored;
}

}  // namespace

std::unique_ptr<Registry> HostRegistry() {
    auto registry = std::make_unique<MemoryRegistry>();
    const QString program = FindSystemInformationProgram();
    if (!program.isEmpty()) {
        registry->SetValue(Registry::kLocalMachine, SysInfoLauncher::kToolPathKey,
                           SysInfoLauncher::kToolPathValue, Registry::kRegSz, StoredText(program));
    }
    return registry;
}

#endif

}  // namespace glyphoria::about
