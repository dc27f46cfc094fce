// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QString>

namespace glyphoria::ui {

// The modal message boxes and the end of the program, behind one interface so
// that tests can see a message or an "end" without the test process ending.
class Messages {
public:
    // 0: an OK button only; 16: the error icon with an OK button; 48: the
    // warning icon with an OK button.
    enum Style { kOkOnly = 0, kCritical = 16, kWarning = 48 };

    virtual ~Messages() = default;

    // Shows the message modally and returns when the user has closed it. An
    // empty caption shows the application title, "Glyphoria".
    virtual void Show(const QString& text, Style style, const QString& caption = QString()) = 0;

    // Ends the program at once. The real one does not return; callers still
    // return right after it, so that a recording one in tests can.
    virtual void EndProgram(int exitCode = 0) = 0;
};

}  // namespace glyphoria::ui
