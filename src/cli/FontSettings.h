// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include "base/Result.h"
#include "cli/RenderRequest.h"
#include "fonts/FontRecord.h"
#include "fonts/RenderSettings.h"

namespace glyphoria::cli {

// The render settings a request makes with a font: its spacing text read
// against the font's size ("h" its height, "w" its width), as the window's
// spacing box reads it. A spacing text that does not read is a kBadUsage
// failure.
Result<RenderSettings> SettingsFor(const RenderRequest& request, const FontRecord& font);

}  // namespace glyphoria::cli
