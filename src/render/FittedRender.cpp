// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/FittedRender.h"

#include <algorithm>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "render/GlyphStrip.h"
#include "render/StripPicture.h"
#include "render/Surface.h"
#include "render/TextRenderer.h"

namespace glyphoria {

namespace {

// A picture whose pixels are not painted yet. Fitted pictures run to hundreds
// of megabytes; on Linux they are backed by huge pages where the system allows
// it, which saves most of the cost of touching fresh memory.
QImage NewPicture(qint64 width, qint64 height) {
    QImage picture(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (!picture.isNull()) {
        const auto page = static_cast<quintptr>(sysconf(_SC_PAGESIZE));
        const auto begin = reinterpret_cast<quintptr>(picture.bits());
        const quintptr first = (begin + page - 1) / page * page;
        const quintptr end = (begin + static_cast<quintptr>(picture.sizeInBytes())) / page * page;
        if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    }
#endif
    return picture;
}

Failure OutOfMemory(qint64 width, qint64 height) {
    return {
        kOutOfMemory,
        QStringLiteral("not enough memory for a picture of %1 x %2 pixels").arg(width).arg(height)};
}

}  // namespace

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
    TextLayout layout = TextLayout::Build(text, font, settings);
    const Area area = AreaOf(layout, settings);
    if (area.Width <= 0 || area.Height <= 0) {
        return Failure{kInvalidArgument,
                       QStringLiteral("the margins leave no picture (%1 x %2 pixels)")
                           .arg(area.Width)
                           .arg(area.Height)};
    }
    Result<QImage> strip = StripPicture::Load(font);
    if (!strip) return strip.Error();
    const qint64 zoom = std::max<qint64>(settings.Zoom, 1);
    return BandedRender(
        std::move(layout), GlyphStrip(strip.Value(), font, settings), settings.BackColor,
        BandedRender::Frame{area.Left, area.Top, area.Width * zoom, area.Height * zoom, zoom});
}

Result<QImage> FittedRender::Render(const QString& text, const FontRecord& font,
                                    const RenderSettings& settings, qint64 maxBytes) {
    const Result<BandedRender> prepared = Prepare(text, font, settings);
    if (!prepared) return prepared.Error();
    const BandedRender& render = prepared.Value();
    // Checked factor by factor, so that the product itself cannot overflow.
    const qint64 maxPixels = maxBytes / qint64(sizeof(QRgb));
    const qint64 width = render.Width();
    if (width > maxPixels || render.Height() > maxPixels / width) {
        return Failure{kOutOfMemory,
                       QStringLiteral("the picture would be %1 x %2 pixels, more than %3 bytes")
                           .arg(width)
                           .arg(render.Height())
                           .arg(maxBytes)};
    }

    // The whole drawing is the band from its top row to its bottom one.
    QImage drawing = NewPicture(render.DrawingWidth(), render.DrawingHeight());
    if (drawing.isNull()) return OutOfMemory(render.DrawingWidth(), render.DrawingHeight());
    render.DrawBand(drawing, 0);
    if (render.Zoom() == 1) return drawing;

    // Every pixel of the enlargement is painted, so it needs no clearing.
    Surface zoomed(NewPicture(width, render.Height()));
    if (zoomed.Pixels().isNull()) return OutOfMemory(width, render.Height());
    zoomed.PaintPicture(drawing, 0, 0, width, render.Height());
    return zoomed.Image();
}

}  // namespace glyphoria
