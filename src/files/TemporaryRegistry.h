// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

namespace glyphoria {

// The temporary files that exist under a name right now, so that SIGINT,
// SIGTERM or SIGHUP removes them before the program ends. A signal handler
// can reach nothing but static storage, so this is the one table of the
// process; it is written only outside the handler, and the handler calls
// only what is safe there (unlinkat, sigaction, raise). Its handlers are set
// when the first file is listed and stay (setting and restoring them for
// every file of a run of a thousand pictures cost twelve system calls a
// picture); with no file listed they end the program as the signal would.
// Only signals that would end the program are handled: a signal the program
// ignores or handles itself when the first file is listed is left alone.
namespace TemporaryRegistry {

enum class Kind {
    File,
    // A work folder of files: its files are removed, then the folder (a
    // folder inside it is left, and with it the work folder).
    FolderOfFiles,
};
// Lists the file name in folder (an open folder); false when the table is
// full (the file is then simply not removed on a signal). name is copied.
bool Add(int folder, const char* name, int& slot, Kind kind = Kind::File);
void Remove(int slot);
}  // namespace TemporaryRegistry

}  // namespace glyphoria
