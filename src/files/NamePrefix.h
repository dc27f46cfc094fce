// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <cstddef>
#include <string>

namespace glyphoria {

// The first `longest` bytes of a UTF-8 name, cut back to a whole character:
// the part of a destination's name that a work folder's name carries.
inline std::string NamePrefix(const std::string& name, std::size_t longest) {
    if (name.size() <= longest) return name;
    std::size_t end = longest;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

}  // namespace glyphoria
