#pragma once

#include <QString>
#include <QStringList>

#include "ProgramLauncher.h"

// Starts nothing: records every program it was asked to start and answers
// as told. Starting the empty text fails, as it does for a real launcher.
class RecordingLauncher final : public ProgramLauncher {
public:
    bool StartDetached(const QString& program) override;

    QStringList Programs;
    bool Starts = true;
};
