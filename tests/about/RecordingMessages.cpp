// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "RecordingMessages.h"

namespace glyphoria::ui {

void RecordingMessages::Show(const QString& text, Style style, const QString& caption) {
    Shows.append({text, style, caption});
}

void RecordingMessages::EndProgram(int exitCode) { Ends.append(exitCode); }

}  // namespace glyphoria::ui
