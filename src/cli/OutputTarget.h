// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QString>

namespace glyphoria::cli::OutputTarget {

// Where a picture named on the command line goes.
enum class Kind {
    File,            // a file, replaced whole when the picture is complete
    StandardOutput,  // "-", or a name for the program's own standard output
                     // (/dev/stdout on a pipe or a terminal)
    Discarded,       // the null device (/dev/null): the picture is made and kept nowhere
};

// What `path` stands for now. A name for a pipe, a device or a socket
// other than these two stays a File, which the output file refuses.
Kind Of(const QString& path);

}  // namespace glyphoria::cli::OutputTarget
