// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QString>

namespace glyphoria::about {

// Starts a program as a separate process that nobody waits for.
class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;

    // program is the path of one program, started without arguments and
    // never through a shell. True when the process started.
    virtual bool StartDetached(const QString& program) = 0;
};

}  // namespace glyphoria::about
