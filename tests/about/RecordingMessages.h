// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QList>
#include <QString>

#include "ui/Messages.h"

namespace glyphoria::ui {

// Shows nothing: records every message and every end of the program.
class RecordingMessages final : public Messages {
public:
    struct Shown {
        QString Text;
        Style BoxStyle;
        QString Caption;
    };

    void Show(const QString& text, Style style, const QString& caption) override;
    void EndProgram(int exitCode) override;

    QList<Shown> Shows;
    QList<int> Ends;
};

}  // namespace glyphoria::ui
