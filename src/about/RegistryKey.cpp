// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "about/RegistryKey.h"

namespace glyphoria::about {

RegistryKey::RegistryKey(Registry& registry, Registry::Handle root, const std::string& keyPath)
    : registry_(registry) {
    Registry::Handle opened = 0;
    if (registry_.OpenKeyEx(root, keyPath, 0, Registry::kKeyRead, opened) == Registry::kSuccess) {
        handle_ = opened;
    }
}

RegistryKey::~RegistryKey() {
    // A key that did not open names nothing; closing it would have no effect.
    if (IsOpen()) registry_.CloseKey(handle_);
}

}  // namespace glyphoria::about
