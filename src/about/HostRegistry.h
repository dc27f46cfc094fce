// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <memory>

#include "about/Registry.h"

namespace glyphoria::about {

// The registry the program reads. On Windows the real one. Elsewhere a
// read-only hive in memory that holds one value: the full path of the host's
// system information program (the first of hardinfo, kinfocenter and
// gnome-system-monitor found on PATH) under
// HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO, value PATH, as
// text. Without any of them the hive is empty.
std::unique_ptr<Registry> HostRegistry();

}  // namespace glyphoria::about
