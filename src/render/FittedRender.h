// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QImage>
#include <QString>

#include "base/Result.h"
#include "fonts/FontRecord.h"
#include "fonts/RenderSettings.h"
#include "render/BandedRender.h"
#include "render/PictureJob.h"
#include "render/TextLayout.h"

namespace glyphoria {

// A picture sized to its text instead of the window's output picture: every
// drawn cell, with the margins around it on all four sides, magnified by the
// zoom, so that nothing is cut off.
class FittedRender {
public:
    // The largest picture made, in bytes (4 a pixel): beyond it the render
    // fails instead of asking for more memory than a desktop has.
    static constexpr qint64 kMaxPictureBytes = PictureJob::kMaxPictureBytes;

    // The unmagnified picture's area, in the coordinates of the window's grid.
    struct Area {
        qint64 Left, Top, Width, Height;
    };

    // The cells' area grown by the margins; where cells reach left of or above
    // the window's origin (negative gaps), the area reaches there too. A
    // negative margin trims, as it does in the window. Without drawn cells the
    // area is the margins alone.
    static Area AreaOf(const TextLayout& layout, const RenderSettings& settings);

    // Loads the strip from font.BitmapPath and lays the text out on its own
    // area, ready to be drawn band by band, magnified by the zoom (1 taken for
    // less). Fails when the strip cannot be loaded or the area is empty.
    static Result<BandedRender> Prepare(const QString& text, const FontRecord& font,
                                        const RenderSettings& settings);

    // Loads the strip from font.BitmapPath, draws the whole text on its own
    // area in the back colour and enlarges it by the zoom (1 taken for less).
    // Fails when the strip cannot be loaded, when the area is empty, or when
    // the picture would exceed maxBytes.
    static Result<QImage> Render(const QString& text, const FontRecord& font,
                                 const RenderSettings& settings,
                                 qint64 maxBytes = kMaxPictureBytes);
};

}  // namespace glyphoria
