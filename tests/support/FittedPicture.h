// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QString>

#include "base/PixelImage.h"
#include "base/Result.h"
#include "render/BandedRender.h"
#include "render/PictureJob.h"

namespace glyphoria {

// The picture sized to the text, as glyphoria-render --fit and the window's
// Fit to text make it: the entry point's, stopping at its first failure.
inline Result<PixelImage> FittedPicture(const QString& text, const FontRecord& font,
                                        const RenderSettings& settings,
                                        qint64 maxBytes = PictureJob::kMaxPictureBytes) {
    const PictureJob job(text, font, settings, PictureFrame::Fitted());
    if (auto failure = job.Check()) return *failure;
    return job.Picture(maxBytes);
}

// The same picture, ready to be drawn band by band.
inline Result<BandedRender> FittedBands(const QString& text, const FontRecord& font,
                                        const RenderSettings& settings) {
    const PictureJob job(text, font, settings, PictureFrame::Fitted());
    if (auto failure = job.Check()) return *failure;
    return job.Bands();
}

}  // namespace glyphoria
