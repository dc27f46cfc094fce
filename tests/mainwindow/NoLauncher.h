#pragma once

#include <QStringList>

#include "ProgramLauncher.h"

// Starts nothing; remembers what it was asked to start.
class NoLauncher : public ProgramLauncher {
public:
    bool StartDetached(const QString& program) override {
        started.append(program);
        return false;
    }

    QStringList started;
};
