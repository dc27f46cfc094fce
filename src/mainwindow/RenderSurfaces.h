// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>

#include <QImage>
#include <QString>

#include "base/Failure.h"
#include "fonts/FontRecord.h"
#include "fonts/RenderSettings.h"
#include "fonts/StartValues.h"
#include "render/PictureJob.h"
#include "render/Surface.h"

namespace glyphoria {

// The window's picture boxes, the surfaces its render works with: the font's
// glyph strip, the output picture and the unmagnified copy the zoom is made
// from.
struct RenderSurfaces {
    static constexpr int kOutputWidth = start::kPictureWidth;  // the window's output picture
    static constexpr int kOutputHeight = start::kPictureHeight;

    Surface Picture1{Surface::Sizing::ToPicture};
    Surface Picture2{Surface::Sizing::Fixed, kOutputWidth, kOutputHeight};
    Surface buffer{Surface::Sizing::ToPicture};
};

// Typesets the text with the font into Picture2 and presents it magnified by
// the zoom: a PictureJob on Picture2's size, cleared to Picture2's back
// colour, shown by PresentPicture. The strip is loaded from the font's file
// (every time, so an edited strip shows at once). A strip that cannot be
// loaded is returned as the failure, with Picture2 showing the cleared
// picture.
std::optional<Failure> RenderText(const QString& text, const FontRecord& font,
                                  const RenderSettings& settings, RenderSurfaces& surfaces);

// Shows a picture made for the window in the surfaces: Picture1 takes the
// strip (when it could be read), buffer the unmagnified drawing and Picture2
// the picture as enlarged by the zoom. Gives the job's strip failure.
std::optional<Failure> PresentPicture(const PictureJob& job, RenderSurfaces& surfaces);

}  // namespace glyphoria
