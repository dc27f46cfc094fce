// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "fonts/SharedState.h"

namespace glyphoria {

bool SharedState::SelectFont(int k) {
    if (k < 1 || k > FontCount()) return false;
    CurrentFont = Fonts[k - 1];
    return true;
}

void SharedState::ApplyStartSettings() {
    Settings = StartSettings(CurrentFont, Settings.NoIndents);
}

RenderSettings SharedState::StartSettings(const FontRecord& firstFont, bool noIndents) {
    RenderSettings settings;
    settings.NoIndents = noIndents;
    settings.ForeColor = 0xFFFFFF;
    settings.BackColor = 0;
    settings.LineGap = firstFont.GlyphHeight;
    settings.CharGap = 1;
    settings.LeftField = 3;
    settings.UpperField = 3;
    settings.Zoom = 1;
    return settings;
}

}  // namespace glyphoria
