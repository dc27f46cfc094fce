// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "cli/StandardStreams.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace glyphoria::cli::StandardStreams {

void UseBinaryMode() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

std::optional<std::string> OutputFailure() {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return std::nullopt;
    // A write that failed earlier left its mark but maybe not its reason.
    return errno != 0 ? std::strerror(errno) : std::strerror(EIO);
}

bool ErrorIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return ::isatty(STDERR_FILENO) == 1;
#endif
}

}  // namespace glyphoria::cli::StandardStreams
