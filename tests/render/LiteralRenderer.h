// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>

#include <QImage>
#include <QString>

#include "base/Failure.h"
#include "fonts/FontRecord.h"
#include "fonts/RenderSettings.h"

namespace glyphoria {

// The render rule written out as slowly and plainly as it reads: every glyph
// pixel read with Point and painted with PSet, the zoom done pixel by pixel.
// The fast renderer must give exactly this picture.
struct LiteralPicture {
    std::optional<Failure> Failed;
    QImage Picture;  // the output picture as shown, also after a failure
};

LiteralPicture LiteralRender(const QString& text, const FontRecord& font,
                             const RenderSettings& settings, Colour pictureBack, int width,
                             int height);

}  // namespace glyphoria
