// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/TextRenderer.h"
#include "render/StripPicture.h"

#include <algorithm>

namespace glyphoria {

namespace {

// The cells or lines of a range whose extent [start, start + size) meets
// [low, high), for starts that only grow or only shrink along the range.
template <typename It, typename Start>
std::pair<It, It> Meeting(It first, It last, qint64 step, qint64 size, qint64 low, qint64 high,
                          Start start) {
    if (step >= 0) {
        first = std::partition_point(first, last,
                                     [&](const auto& e) { return start(e) + size <= low; });
        last = std::partition_point(first, last, [&](const auto& e) { return start(e) < high; });
    } else {
        first = std::partition_point(first, last, [&](const auto& e) { return start(e) >= high; });
        last =
            std::partition_point(first, last, [&](const auto& e) { return start(e) + size > low; });
    }
    return {first, last};
}

// The band's pixels, taken once: asking the picture for every row would check
// its sharing each time.
struct BandPixels {
    uchar* Bits;
    qint64 BytesPerLine;
    int PixelBytes;  // 4 for Format_RGB32, 3 for Format_BGR888
    qint64 Width, Height, Top;
};

void DrawCell(const GlyphStrip& strip, qint32 glyph, qint64 x0, qint64 y0, int width, int height,
              const BandPixels& band) {
    const qint64 left = std::max<qint64>(x0, 0);
    const qint64 right = std::min<qint64>(x0 + width, band.Width);
    const qint64 top = std::max<qint64>(y0, band.Top);
    const qint64 bottom = std::min<qint64>(y0 + height, band.Top + band.Height);
    if (top >= bottom || left >= right) return;
    uchar* first = band.Bits + band.BytesPerLine * (top - band.Top) + left * band.PixelBytes;
    strip.PaintCell(glyph, static_cast<int>(top - y0), static_cast<int>(bottom - top), left - x0,
                    right - left, first, band.BytesPerLine, band.PixelBytes);
}

// Clears Picture2 and loads the font's strip into Picture1.
std::optional<Failure> StartRender(const FontRecord& font, RenderSurfaces& surfaces) {
    surfaces.Picture2.Cls();
    Result<QImage> strip = StripPicture::Load(font);
    if (!strip) return strip.Error();
    surfaces.Picture1.SetPicture(strip.Value());
    surfaces.Picture1.Refresh();
    return std::nullopt;
}

// Draws the layout with the loaded strip and enlarges it by the zoom.
void FinishRender(const TextLayout& layout, const FontRecord& font, const RenderSettings& settings,
                  RenderSurfaces& surfaces) {
    const GlyphStrip glyphs(surfaces.Picture1.Picture(), font, settings);
    DrawTextBand(layout, glyphs, surfaces.Picture2.Pixels(), 0);

    surfaces.buffer.SetPicture(surfaces.Picture2.Image());
    // A zoom below 1 cannot come from the window; it shows the drawing as it is.
    const qint64 zoom = std::max<qint64>(settings.Zoom, 1);
    if (zoom > 1) {
        surfaces.Picture2.PaintPicture(surfaces.buffer.Picture(), 0, 0,
                                       zoom * surfaces.buffer.ScaleWidth(),
                                       zoom * surfaces.buffer.ScaleHeight());
    }
}

}  // namespace

void DrawTextBand(const TextLayout& layout, const GlyphStrip& strip, QImage& band, qint64 bandTop) {
    const int width = layout.GlyphWidth();
    const int height = layout.GlyphHeight();
    const int pixelBytes = GlyphStrip::PixelBytes(band.format());
    if (width <= 0 || height <= 0 || band.isNull() || pixelBytes == 0) return;
    const BandPixels pixels{band.bits(),  band.bytesPerLine(), pixelBytes,
                            band.width(), band.height(),       bandTop};
    const auto& lines = layout.Lines();
    const auto& cells = layout.Cells();
    const auto [firstLine, lastLine] = Meeting(
        lines.begin(), lines.end(), layout.StepY(), height, bandTop, bandTop + band.height(),
        [&](const TextLayout::Line& line) { return layout.LineTop(line.Index); });
    for (auto line = firstLine; line != lastLine; ++line) {
        const qint64 y0 = layout.LineTop(line->Index);
        const auto lineCells = cells.begin() + line->FirstCell;
        const auto lineEnd =
            cells.begin() + layout.LineEnd(static_cast<size_t>(line - lines.begin()));
        const auto [firstCell, lastCell] =
            Meeting(lineCells, lineEnd, layout.StepX(), width, 0, band.width(),
                    [&](const TextLayout::Cell& cell) { return layout.CellLeft(cell.Column); });
        for (auto cell = firstCell; cell != lastCell; ++cell) {
            DrawCell(strip, cell->Glyph, layout.CellLeft(cell->Column), y0, width, height, pixels);
        }
    }
}

std::optional<Failure> RenderText(const QString& text, const FontRecord& font,
                                  const RenderSettings& settings, RenderSurfaces& surfaces) {
    if (std::optional<Failure> failure = StartRender(font, surfaces)) return failure;
    FinishRender(TextLayout::Build(text, font, settings), font, settings, surfaces);
    return std::nullopt;
}

std::optional<Failure> RenderLayout(const TextLayout& layout, const FontRecord& font,
                                    const RenderSettings& settings, RenderSurfaces& surfaces) {
    if (std::optional<Failure> failure = StartRender(font, surfaces)) return failure;
    FinishRender(layout, font, settings, surfaces);
    return std::nullopt;
}

}  // namespace glyphoria
