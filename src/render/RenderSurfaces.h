// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>

#include <QString>

#include "base/Failure.h"
#include "base/PixelImage.h"
#include "fonts/FontRecord.h"
#include "fonts/RenderSettings.h"
#include "fonts/StartValues.h"
#include "render/PictureJob.h"
#include "render/Surface.h"

namespace glyphoria {

// The surfaces the window's render works with (its picture boxes): the font's
// glyph strip, the output picture and the unmagnified copy the zoom is made
// from.
struct RenderSurfaces {
    static constexpr int kOutputWidth = start::kPictureWidth;  // the window's output picture
    static constexpr int kOutputHeight = start::kPictureHeight;

    Surface Strip{Surface::Sizing::ToPicture};
    Surface Output{Surface::Sizing::Fixed, kOutputWidth, kOutputHeight};
    Surface Drawing{Surface::Sizing::ToPicture};
    // The strip as a job gave it to Strip, which holds it at four bytes a
    // pixel: a keystroke with the same strip converts nothing.
    PixelImage StripShown;
};

// Typesets the text with the font into Output and presents it magnified by
// the zoom: a PictureJob on Output's size, cleared to Output's back
// colour, shown by PresentPicture. The strip is loaded from the font's file
// (every time, so an edited strip shows at once), or through `strips` as
// the window does. A strip that cannot be loaded is returned as the failure,
// with Output showing the cleared picture.
[[nodiscard]] std::optional<Failure> RenderText(const QString& text, const FontRecord& font,
                                                const RenderSettings& settings,
                                                RenderSurfaces& surfaces,
                                                StripCache* strips = nullptr);

// Shows a picture made for the window in the surfaces: Strip takes the
// strip (when it could be read), Drawing the unmagnified drawing and Output
// the picture as enlarged by the zoom. Gives the job's strip failure.
[[nodiscard]] std::optional<Failure> PresentPicture(const PictureJob& job,
                                                    RenderSurfaces& surfaces);

}  // namespace glyphoria
