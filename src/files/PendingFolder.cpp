// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include <cctype>

#include "files/PendingFolder.h"

namespace glyphoria {

namespace {
// Tells a work folder's name from other names and reads out the process id it carries.
const char kPart[] = ".part-";
}  // namespace

std::optional<long> PendingFolder::WorkFolderProcess(const std::string& name) {
    // Searched from the end, since the destination's own name may contain `.part-` too.
    const std::size_t part = name.rfind(kPart);
    if (name.empty() || name[0] != '.' || part == std::string::npos || part == 0)
        return std::nullopt;
    const std::string tail = name.substr(part + sizeof kPart - 1);
    const std::size_t dash = tail.find('-');
    if (dash == 0 || dash == std::string::npos || tail.size() - dash - 1 != 8) return std::nullopt;
    long process = 0;
    for (std::size_t i = 0; i < dash; ++i) {
        // Tested before multiplying, so the result stays at or below 999999999 and fits a 32-bit
        // long.
        if (tail[i] < '0' || tail[i] > '9' || process > 99999999) return std::nullopt;
        process = process * 10 + (tail[i] - '0');
    }
    for (std::size_t i = dash + 1; i < tail.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(tail[i]))) return std::nullopt;
    }
    return process;
}

}  // namespace glyphoria
