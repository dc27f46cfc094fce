// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "about/MemoryRegistry.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace glyphoria::about {

namespace {

// Read rights plus the flags that only choose the 32- or 64-bit view.
constexpr std::uint32_t kReadOnlyAccess = Registry::kKeyRead | 0x0100 | 0x0200;

std::string Lowered(const std::string& text) {
    std::string lowered = text;
    // std::tolower is undefined for negative values other than EOF, which a plain char above 127
    // can be, hence the unsigned char parameter.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

}  // namespace

void MemoryRegistry::SetValue(Handle root, const std::string& keyPath, const std::string& valueName,
                              std::uint32_t type, std::vector<unsigned char> data) {
    std::string name = RootName(root);
    keys_[name];
    std::string::size_type start = 0;
    // Enters each level as a key of its own, so that the parents can be opened too. "A\B" has size
    // 3: the first pass takes "A" (end 1, start 2), the second "B" (end 3, start 4), and the loop
    // ends. An empty piece adds no level.
    while (start <= keyPath.size()) {
        const std::string::size_type end = std::min(keyPath.find('\\', start), keyPath.size());
        name = ChildName(name, keyPath.substr(start, end - start));
        keys_[name];
        start = end + 1;
    }
    // A value already stored under this name, in any letter case, is replaced.
    keys_[name][Lowered(valueName)] = Value{type, std::move(data)};
}

Registry::Status MemoryRegistry::OpenKeyEx(Handle root, const std::string& keyPath,
                                           std::uint32_t /*options*/, std::uint32_t access,
                                           Handle& key) {
    // Cleared first, so that every failing return below leaves key at 0.
    key = 0;
    const std::string parent = KeyName(root);
    if (parent.empty()) return kInvalidHandle;
    // Tested before the lookup, so a write request is refused whether or not the key exists.
    // 0x20019 leaves no bits over; 0x2001B leaves 0x2 and is denied.
    if ((access & ~kReadOnlyAccess) != 0) return kAccessDenied;
    const std::string name = ChildName(parent, keyPath);
    if (keys_.find(name) == keys_.end()) return kFileNotFound;
    // Each open gets a new number, even for a key already open, so each handle is closed
    // separately.
    key = nextHandle_++;
    openKeys_[key] = name;
    return kSuccess;
}

Registry::Status MemoryRegistry::QueryValueEx(Handle key, const std::string& valueName,
                                              std::uint32_t& type, unsigned char* data,
                                              std::uint32_t& size) {
    const std::string name = KeyName(key);
    if (name.empty()) return kInvalidHandle;
    const auto keyEntry = keys_.find(name);
    // A predefined root has a name from the start, but no entry here until SetValue stores
    // something below it.
    if (keyEntry == keys_.end()) return kFileNotFound;
    const auto valueEntry = keyEntry->second.find(Lowered(valueName));
    if (valueEntry == keyEntry->second.end()) return kFileNotFound;

    const Value& value = valueEntry->second;
    const auto length = static_cast<std::uint32_t>(value.data.size());
    type = value.type;
    if (data == nullptr) {  // the caller asks only for the length
        size = length;
        return kSuccess;
    }
    // Nothing is copied in part: a 1025-byte value and a 1024-byte buffer give kMoreData with size
    // 1025 and data untouched.
    if (length > size) {
        size = length;
        return kMoreData;
    }
    // An empty vector may return a null pointer, which memcpy must not be given even for a length
    // of 0.
    if (length > 0) std::memcpy(data, value.data.data(), length);
    size = length;
    return kSuccess;
}

Registry::Status MemoryRegistry::CloseKey(Handle key) {
    // Predefined roots are not in openKeys_, so closing one changes nothing. Any other handle can
    // be closed once; a second try gives kInvalidHandle.
    if (IsPredefinedRoot(key)) return kSuccess;
    return openKeys_.erase(key) == 1 ? kSuccess : kInvalidHandle;
}

bool MemoryRegistry::IsPredefinedRoot(Handle handle) {
    // HKEY_CLASSES_ROOT (0x80000000) to HKEY_DYN_DATA (0x80000006).
    return handle >= 0x80000000 && handle <= 0x80000006;
}

std::string MemoryRegistry::RootName(Handle root) { return "root" + std::to_string(root); }

std::string MemoryRegistry::ChildName(const std::string& parent, const std::string& keyPath) {
    // A path of several levels gives the same name as SetValue builds level by level:
    // "SOFTWARE\Microsoft" below "root2147483650" becomes "root2147483650\software\microsoft". An
    // empty path means the parent itself.
    return keyPath.empty() ? parent : parent + '\\' + Lowered(keyPath);
}

std::string MemoryRegistry::KeyName(Handle handle) const {
    if (IsPredefinedRoot(handle)) return RootName(handle);
    const auto entry = openKeys_.find(handle);
    return entry == openKeys_.end() ? std::string() : entry->second;
}

}  // namespace glyphoria::about
