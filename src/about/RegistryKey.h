// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <string>

#include "about/Registry.h"

namespace glyphoria::about {

// One key opened for reading, closed when this goes out of scope, so that
// every way out of a reader closes what it opened.
class RegistryKey {
public:
    RegistryKey(Registry& registry, Registry::Handle root, const std::string& keyPath);
    ~RegistryKey();

    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    bool IsOpen() const { return handle_ != 0; }
    Registry::Handle Handle() const { return handle_; }

private:
    Registry& registry_;
    Registry::Handle handle_ = 0;
};

}  // namespace glyphoria::about
