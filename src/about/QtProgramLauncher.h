#pragma once

#include "ProgramLauncher.h"

// The real launcher, through QProcess.
class QtProgramLauncher final : public ProgramLauncher {
public:
    bool StartDetached(const QString& program) override;
};
