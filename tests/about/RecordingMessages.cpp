#include "RecordingMessages.h"

void RecordingMessages::Show(const QString& text, Style style, const QString& caption) {
    Shows.append({text, style, caption});
}

void RecordingMessages::EndProgram(int exitCode) { Ends.append(exitCode); }
