// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/TransparencyMask.h"

#include <algorithm>

#include "render/FittedRender.h"
#include "render/GlyphLookup.h"
#include "render/GlyphStrip.h"
#include "render/Surface.h"
#include "render/TextRenderer.h"

namespace glyphoria {

namespace {

// What the renderer paints where a cell's strip point lies outside the strip:
// the back colour for a PIC font (or a font without a key colour), a tinted
// colour, so glyph, for an FNT font.
bool OutsideIsBackground(const FontRecord& font) {
    return font.KeyColor == kNoColour || font.Kind != kFntFont;
}

// A PIC font without a key colour: the mask strip's pixels are drawn as they are.
FontRecord MaskFont(const FontRecord& font) {
    FontRecord mask = font;
    mask.Kind = kPicFont;
    mask.KeyColor = kNoColour;
    return mask;
}

RenderSettings MaskSettings() {
    RenderSettings settings;
    settings.BackColor = 0;  // anything outside the mask strip is background
    return settings;
}

}  // namespace

QImage TransparencyMask::MaskStrip(const QImage& strip, const FontRecord& font) {
    const qint64 cells = GlyphLookup(font).Size();
    const qint64 neededWidth = cells * (qint64(font.GlyphWidth) + 1);
    const qint64 neededHeight = qint64(font.GlyphHeight) + 1;
    const int width = static_cast<int>(std::max<qint64>(strip.width(), neededWidth));
    const int height = static_cast<int>(std::max<qint64>(strip.height(), neededHeight));
    QImage mask(width, height, QImage::Format_RGB32);
    if (mask.isNull()) return mask;
    mask.fill(OutsideIsBackground(font) ? kClear : kOpaque);

    const QImage source = strip.format() == QImage::Format_RGB32
                              ? strip
                              : strip.convertToFormat(QImage::Format_RGB32);
    const bool hasKey = IsRealColour(font.KeyColor);
    const QRgb key = ToQRgb(font.KeyColor);
    for (int y = 0; y < source.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            to[x] = hasKey && (from[x] | 0xFF000000u) == key ? kClear : kOpaque;
        }
    }
    return mask;
}

QImage TransparencyMask::OfLayout(const TextLayout& layout, const QImage& strip,
                                  const FontRecord& font, QSize size, qint64 top) {
    QImage mask(size, QImage::Format_RGB32);
    if (mask.isNull()) return mask;
    mask.fill(kClear);
    const GlyphStrip maskGlyphs(MaskStrip(strip, font), MaskFont(font), MaskSettings());
    DrawTextBand(layout, maskGlyphs, mask, top);
    return mask;
}

QImage TransparencyMask::OfWindowPicture(const TextLayout& layout, const QImage& strip,
                                         const FontRecord& font, const RenderSettings& settings,
                                         QSize size) {
    const QImage drawing = OfLayout(layout, strip, font, size);
    // A zoom below 1 cannot come from the window; the drawing shows as it is.
    return Zoomed(drawing, std::max<qint64>(settings.Zoom, 1), size);
}

QImage TransparencyMask::OfFittedPicture(const QString& text, const QImage& strip,
                                         const FontRecord& font, const RenderSettings& settings) {
    TextLayout layout = TextLayout::Build(text, font, settings);
    const FittedRender::Area area = FittedRender::AreaOf(layout, settings);
    if (area.Width <= 0 || area.Height <= 0) return QImage();
    layout.MoveBy(-area.Left, -area.Top);
    const QSize size(static_cast<int>(area.Width), static_cast<int>(area.Height));
    const QImage drawing = OfLayout(layout, strip, font, size);
    const qint64 zoom = std::max<qint64>(settings.Zoom, 1);
    return Zoomed(drawing, zoom, size * static_cast<int>(zoom));
}

QImage TransparencyMask::Zoomed(const QImage& mask, qint64 zoom, QSize size) {
    if (zoom <= 1 && mask.size() == size) return mask;
    Surface zoomed(Surface::Sizing::Fixed, size.width(), size.height());
    zoomed.SetBackColor(0);  // black: what the enlargement does not reach is background
    zoomed.PaintPicture(mask, 0, 0, zoom * mask.width(), zoom * mask.height());
    return zoomed.Image();
}

QImage TransparencyMask::Apply(const QImage& picture, const QImage& mask) {
    QImage result = picture.convertToFormat(QImage::Format_ARGB32);
    const int width = std::min(result.width(), mask.width());
    const int height = std::min(result.height(), mask.height());
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        const auto* clear = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            row[x] =
                (clear[x] & 0x00FFFFFFu) == 0 ? (row[x] & 0x00FFFFFFu) : (row[x] | 0xFF000000u);
        }
    }
    return result;
}

}  // namespace glyphoria
