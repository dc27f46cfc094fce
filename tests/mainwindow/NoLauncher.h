// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QStringList>

#include "about/ProgramLauncher.h"

namespace glyphoria::mainwindow {

// Starts nothing; remembers what it was asked to start.
class NoLauncher : public about::ProgramLauncher {
public:
    bool StartDetached(const QString& program) override {
        started.append(program);
        return false;
    }

    QStringList started;
};

}  // namespace glyphoria::mainwindow
