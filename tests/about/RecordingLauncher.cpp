#include "RecordingLauncher.h"

bool RecordingLauncher::StartDetached(const QString& program) {
    Programs.append(program);
    return Starts && !program.isEmpty();
}
