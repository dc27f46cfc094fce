// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include "about/ProgramLauncher.h"

namespace glyphoria::about {

// The real launcher, through QProcess (on Windows, through WindowsLauncher).
class QtProgramLauncher final : public ProgramLauncher {
public:
    bool StartDetached(const QString& program) override;
};

}  // namespace glyphoria::about
