// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "RecordingLauncher.h"

namespace glyphoria::about {

bool RecordingLauncher::StartDetached(const QString& program) {
    Programs.append(program);
    return Starts && !program.isEmpty();
}

}  // namespace glyphoria::about
