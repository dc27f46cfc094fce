// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "about/WindowsRegistry.h"

#include <windows.h>

namespace glyphoria::about {

namespace {

// The predefined roots are small numbers with the top bit set, which the API
// widens with their sign on 64-bit Windows; opened keys are plain handles.
HKEY ToHkey(Registry::Handle handle) {
    if (handle >= 0x80000000 && handle <= 0x80000006) {
        const auto root = static_cast<LONG>(static_cast<std::uint32_t>(handle));
        return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(root));
    }
    return reinterpret_cast<HKEY>(handle);
}

}  // namespace

Registry::Status WindowsRegistry::OpenKeyEx(Handle root, const std::string& keyPath,
                                            std::uint32_t options, std::uint32_t access,
                                            Handle& key) {
    HKEY opened = nullptr;
    const LONG status = ::RegOpenKeyExA(ToHkey(root), keyPath.c_str(), options, access, &opened);
    key = status == ERROR_SUCCESS ? reinterpret_cast<Handle>(opened) : 0;
    return status;
}

Registry::Status WindowsRegistry::QueryValueEx(Handle key, const std::string& valueName,
                                               std::uint32_t& type, unsigned char* data,
                                               std::uint32_t& size) {
    DWORD valueType = 0;
    DWORD valueSize = size;
    const LONG status =
        ::RegQueryValueExA(ToHkey(key), valueName.c_str(), nullptr, &valueType, data, &valueSize);
    type = valueType;
    size = valueSize;
    return status;
}

Registry::Status WindowsRegistry::CloseKey(Handle key) { return ::RegCloseKey(ToHkey(key)); }

}  // namespace glyphoria::about
