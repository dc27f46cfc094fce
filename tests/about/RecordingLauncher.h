// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QString>
#include <QStringList>

#include "about/ProgramLauncher.h"

namespace glyphoria::about {

// Starts nothing: records every program it was asked to start and answers
// as told. Starting the empty text fails, as it does for a real launcher.
class RecordingLauncher final : public ProgramLauncher {
public:
    bool StartDetached(const QString& program) override;

    QStringList Programs;
    bool Starts = true;
};

}  // namespace glyphoria::about
