// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include "about/Registry.h"

namespace glyphoria::about {

// The Windows registry itself, through the 8-bit (A) functions of the API.
class WindowsRegistry final : public Registry {
public:
    Status OpenKeyEx(Handle root, const std::string& keyPath, std::uint32_t options,
                     std::uint32_t access, Handle& key) override;
    Status QueryValueEx(Handle key, const std::string& valueName, std::uint32_t& type,
                        unsigned char* data, std::uint32_t& size) override;
    Status CloseKey(Handle key) override;
};

}  // namespace glyphoria::about
