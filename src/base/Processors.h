// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

namespace glyphoria {

// The processors this process may run on: those of its affinity mask where
// the system has one (taskset, cgroups' cpusets), else the machine's. At
// least 1.
int UsableProcessors();

}  // namespace glyphoria
