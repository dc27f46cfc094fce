// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QList>
#include <QStringList>

#include "ui/Messages.h"

namespace glyphoria::fixture {

// Messages that are written down instead of shown; an "end" is counted and
// returns, so the test goes on and can look at it.
class RecordingMessages final : public ui::Messages {
public:
    struct Message {
        QString text;
        Style style;
        QString caption;
    };

    void Show(const QString& text, Style style, const QString& caption) override {
        events.append(QStringLiteral("show"));
        messages.append({text, style, caption});
    }

    void EndProgram(int exitCode) override {
        events.append(QStringLiteral("end"));
        exitCodes.append(exitCode);
    }

    int Ends() const { return static_cast<int>(exitCodes.size()); }

    QList<Message> messages;
    QList<int> exitCodes;
    QStringList events;  // "show" and "end", in the order they came
};

}  // namespace glyphoria::fixture
