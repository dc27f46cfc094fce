// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>
#include <string>

// The standard streams as the command-line programs need them. Free of Qt,
// so that the Windows part builds with the system headers alone.
namespace glyphoria::cli::StandardStreams {

// Bytes in and out as they are: on Windows the streams start in text mode,
// which ends input at byte 0x1A, drops carriage returns and adds them to
// output. Elsewhere there is nothing to do.
void UseBinaryMode();

// Pushes out what is still buffered for standard output; the system's reason
// when anything written there was lost (a full disk, a closed stream).
std::optional<std::string> OutputFailure();

// Whether standard error is a terminal (where a progress line may be drawn).
bool ErrorIsTerminal();

}  // namespace glyphoria::cli::StandardStreams
