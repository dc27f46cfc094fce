// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QList>

#include "fonts/FontRecord.h"
#include "fonts/RenderSettings.h"

namespace glyphoria {

// What the font library, the renderer and the window share: the catalogue, the
// font drawn with and the render options. The window owns the one instance.
struct SharedState {
    QList<FontRecord> Fonts;  // catalogue entry k (1-based) is Fonts[k - 1]
    FontRecord CurrentFont;   // a copy of one entry, never a reference
    RenderSettings Settings;

    int FontCount() const { return static_cast<int>(Fonts.size()); }

    // Makes CurrentFont a copy of entry k (1-based); false when there is none.
    bool SelectFont(int k);

    // The render options every load starts from; NoIndents keeps its value.
    void ApplyStartSettings();

    // Those options for a first font, with the given NoIndents.
    static RenderSettings StartSettings(const FontRecord& firstFont, bool noIndents);
};

}  // namespace glyphoria
