// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <cstdint>
#include <string>

namespace glyphoria::about {

// The three registry calls the About box needs, with the meaning of the
// Windows API they stand for (RegOpenKeyExA, RegQueryValueExA, RegCloseKey):
// a status of 0 is success, key paths and value names are 8-bit text, and a
// query fills the caller's buffer and reports the bytes written in the in/out
// size, a stored terminating zero of a text included. Kept free of Qt so that
// the Windows implementation needs nothing but the system headers.
class Registry {
public:
    // Wide enough for the handles of the real API on 64-bit Windows.
    using Handle = std::uintptr_t;
    using Status = std::int32_t;

    static constexpr Handle kLocalMachine = 0x80000002;  // HKEY_LOCAL_MACHINE

    // The read rights: query values, list sub-keys, be notified, read control.
    static constexpr std::uint32_t kKeyRead = 0x20019;

    static constexpr Status kSuccess = 0;
    static constexpr Status kFileNotFound = 2;  // no such key or value
    static constexpr Status kAccessDenied = 5;
    static constexpr Status kInvalidHandle = 6;
    static constexpr Status kMoreData = 234;  // the value is longer than the buffer

    static constexpr std::uint32_t kRegSz = 1;        // text
    static constexpr std::uint32_t kRegExpandSz = 2;  // text with %variables%
    static constexpr std::uint32_t kRegDword = 4;     // 32-bit number, least significant byte first

    virtual ~Registry() = default;

    // Opens keyPath below root (a predefined root or an open key). On success
    // key is the new handle, which the caller closes; otherwise key is 0.
    virtual Status OpenKeyEx(Handle root, const std::string& keyPath, std::uint32_t options,
                             std::uint32_t access, Handle& key) = 0;

    // Reads the value valueName of an open key into data, which holds size
    // bytes. On success type, data and size (the bytes written) are valid; a
    // value longer than size bytes fails with kMoreData and sets size to the
    // length needed.
    virtual Status QueryValueEx(Handle key, const std::string& valueName, std::uint32_t& type,
                                unsigned char* data, std::uint32_t& size) = 0;

    virtual Status CloseKey(Handle key) = 0;
};

}  // namespace glyphoria::about
