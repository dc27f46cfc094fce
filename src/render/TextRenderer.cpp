// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/TextRenderer.h"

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

// Draws the columns of the cell whose top-left corner is (x0, y0).
inline void DrawCell(const GlyphStrip& strip, qint32 glyph, qint64 x0, qint64 y0, InkSpan columns,
                     int height, const BandPixels& band) {
    const qint64 left = std::max<qint64>(x0 + columns.Left, 0);
    const qint64 right = std::min<qint64>(x0 + columns.Left + columns.Width, band.Width);
    const qint64 top = std::max<qint64>(y0, band.Top);
    const qint64 bottom = std::min<qint64>(y0 + height, band.Top + band.Height);
    if (top >= bottom || left >= right) return;
    uchar* first = band.Bits + band.BytesPerLine * (top - band.Top) + left * band.PixelBytes;
    strip.PaintCell(glyph, static_cast<int>(top - y0), static_cast<int>(bottom - top), left - x0,
                    right - left, first, band.BytesPerLine, band.PixelBytes);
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
        if (layout.Proportional()) {
            // Advances of any sign: the cells need not run one way.
            for (auto cell = lineCells; cell != lineEnd; ++cell) {
                const auto index = static_cast<size_t>(cell - cells.begin());
                DrawCell(strip, cell->Glyph, layout.CellLeftOf(index), y0,
                         layout.DrawnColumns(*cell), height, pixels);
            }
            continue;
        }
        const auto [firstCell, lastCell] =
            Meeting(lineCells, lineEnd, layout.StepX(), width, 0, band.width(),
                    [&](const TextLayout::Cell& cell) { return layout.CellLeft(cell.Column); });
        for (auto cell = firstCell; cell != lastCell; ++cell) {
            DrawCell(strip, cell->Glyph, layout.CellLeft(cell->Column), y0, InkSpan{0, width},
                     height, pixels);
        }
    }
}

std::optional<Failure> RenderText(const QString& text, const FontRecord& font,
                                  const RenderSettings& settings, RenderSurfaces& surfaces) {
    PictureFrame frame =
        PictureFrame::Window(surfaces.Picture2.ScaleWidth(), surfaces.Picture2.ScaleHeight());
    frame.Cleared = surfaces.Picture2.BackColor();
    return PresentPicture(PictureJob(text, font, settings, frame), surfaces);
}

std::optional<Failure> PresentPicture(const PictureJob& job, RenderSurfaces& surfaces) {
    if (!job.Strip().isNull()) surfaces.Picture1.SetPicture(job.Strip());
    // The drawing is made where the last one was, in Picture2's own pixels:
    // with zoom 1 it is the picture.
    QImage& drawing = surfaces.Picture2.Pixels();
    // buffer shares them since the last render; once it lets go, nothing else
    // holds them. After a failure buffer keeps the last drawing.
    if (!job.StripFailure()) surfaces.buffer.SetPicture(QImage());
    if (auto failure = job.DrawDrawing(drawing)) return failure;
    if (!job.StripFailure()) surfaces.buffer.SetPicture(drawing);
    if (job.Magnification().Magnifies()) surfaces.Picture2.Show(job.Enlarged(drawing));
    return job.StripFailure();
}

}  // namespace glyphoria
