// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "about/Registry.h"

namespace glyphoria::about {

// A registry held in memory, for hosts that have none. Callers can only read
// it: opening a key with more than the read rights is refused, as it is for a
// standard user below HKEY_LOCAL_MACHINE. The program (and tests) fill it
// through SetValue before handing it out. Names of keys and values ignore
// ASCII letter case, as in the real registry.
class MemoryRegistry final : public Registry {
public:
    // Stores a value of any type code with exactly these bytes, creating the
    // key and the keys above it. An empty valueName is the key's default value.
    void SetValue(Handle root, const std::string& keyPath, const std::string& valueName,
                  std::uint32_t type, std::vector<unsigned char> data);

    // Keys opened and not yet closed.
    int OpenKeyCount() const { return static_cast<int>(openKeys_.size()); }

    Status OpenKeyEx(Handle root, const std::string& keyPath, std::uint32_t options,
                     std::uint32_t access, Handle& key) override;
    Status QueryValueEx(Handle key, const std::string& valueName, std::uint32_t& type,
                        unsigned char* data, std::uint32_t& size) override;
    Status CloseKey(Handle key) override;

private:
    struct Value {
        std::uint32_t type = 0;
        std::vector<unsigned char> data;
    };
    using Values = std::map<std::string, Value>;

    static bool IsPredefinedRoot(Handle handle);
    static std::string RootName(Handle root);
    static std::string ChildName(const std::string& parent, const std::string& keyPath);

    // The full name of the key a handle stands for, or empty when it stands
    // for none.
    std::string KeyName(Handle handle) const;

    std::map<std::string, Values> keys_;
    std::map<Handle, std::string> openKeys_;
    Handle nextHandle_ = 1;
};

}  // namespace glyphoria::about
