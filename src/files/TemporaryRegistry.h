// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

namespace glyphoria {

// The temporary files that exist under a name right now, so that SIGINT,
// SIGTERM or SIGHUP removes them before the program ends. A signal handler
// can reach nothing but static storage, so this is the one table of the
// process; it is written only outside the handler, and the handler calls
// only what is safe there (unlinkat, sigaction, raise). Its handlers are in
// place only while a file is listed, and only for signals that would end the
// program: a signal the program ignores or handles itself is left alone.
namespace TemporaryRegistry {

// Lists the file name in folder (an open folder); false when the table is
// full (the file is then simply not removed on a signal). name is copied.
bool Add(int folder, const char* name, int& slot);
void Remove(int slot);
}  // namespace TemporaryRegistry

}  // namespace glyphoria
