// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "fonts/SharedState.h"

#include "fonts/SpacingText.h"
#include "fonts/StartValues.h"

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
    settings.ForeColor = start::kForeColor;
    settings.BackColor = start::kBackColor;
    // The start text always converts: it names no number out of range.
    const auto gaps = ParseSpacing(start::kSpacingText, firstFont);
    settings.LineGap = gaps.Value().first;
    settings.CharGap = gaps.Value().second;
    settings.LeftMargin = start::kMargin;
    settings.UpperMargin = start::kMargin;
    settings.Zoom = start::kZoom;
    return settings;
}

}  // namespace glyphoria
