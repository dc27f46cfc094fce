// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>

#include <QImage>
#include <QString>

#include "base/Failure.h"
#include "fonts/FontRecord.h"
#include "fonts/RenderSettings.h"
#include "render/GlyphStrip.h"
#include "render/Surface.h"
#include "render/TextLayout.h"

namespace glyphoria {

// The surfaces a render works with: the font's glyph strip, the output picture
// and the unmagnified copy the zoom is made from.
struct RenderSurfaces {
    static constexpr int kOutputWidth = 453;  // the window's output picture
    static constexpr int kOutputHeight = 293;

    Surface Picture1{Surface::Sizing::ToPicture};
    Surface Picture2{Surface::Sizing::Fixed, kOutputWidth, kOutputHeight};
    Surface buffer{Surface::Sizing::ToPicture};
};

// Typesets the text with the font into Picture2 and presents it magnified by
// the zoom: clears Picture2 to its back colour, loads the strip from the
// font's file (every time, so an edited strip shows at once), draws every
// glyph cell and enlarges the top-left part. A strip that cannot be loaded is
// returned as the failure, with Picture2 already cleared.
std::optional<Failure> RenderText(const QString& text, const FontRecord& font,
                                  const RenderSettings& settings, RenderSurfaces& surfaces);
// RenderText for a layout already built from the text with the same font and
// settings, so a caller that needs the layout too builds it once.
std::optional<Failure> RenderLayout(const TextLayout& layout, const FontRecord& font,
                                    const RenderSettings& settings, RenderSurfaces& surfaces);

// Draws the cells of the layout that reach into `band`, whose row 0 is row
// `bandTop` of the whole picture, in text order, so later cells cover
// earlier ones. The band is Format_RGB32 or Format_BGR888.
void DrawTextBand(const TextLayout& layout, const GlyphStrip& strip, QImage& band, qint64 bandTop);

}  // namespace glyphoria
