// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/FittedRender.h"

#include <algorithm>
#include <utility>

#include "render/PictureJob.h"

namespace glyphoria {

FittedRender::Area FittedRender::AreaOf(const TextLayout& layout, const RenderSettings& settings) {
    const qint64 marginX = settings.LeftField;
    const qint64 marginY = settings.UpperField;
    const auto cells = layout.DrawnBounds();
    const TextLayout::Bounds bounds =
        cells ? *cells : TextLayout::Bounds{marginX, marginY, marginX, marginY};
    const qint64 left = std::min<qint64>(0, bounds.Left - marginX);
    const qint64 top = std::min<qint64>(0, bounds.Top - marginY);
    return {left, top, bounds.Right + marginX - left, bounds.Bottom + marginY - top};
}

Result<BandedRender> FittedRender::Prepare(const QString& text, const FontRecord& font,
                                           const RenderSettings& settings) {
    const PictureJob job(text, font, settings, PictureFrame::Fitted());
    if (auto failure = job.Check()) return *failure;
    return job.Bands();
}

Result<QImage> FittedRender::Render(const QString& text, const FontRecord& font,
                                    const RenderSettings& settings, qint64 maxBytes) {
    const PictureJob job(text, font, settings, PictureFrame::Fitted());
    if (auto failure = job.Check()) return *failure;
    return job.Picture(maxBytes);
}

}  // namespace glyphoria
