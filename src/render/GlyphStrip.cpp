// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/GlyphStrip.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <QSet>

#include "render/FntColour.h"
#include "render/GlyphLookup.h"

namespace glyphoria {

bool GlyphStrip::OutsideIsBackground(const FontRecord& font) {
    // A point outside the strip reads as no colour (-1). An FNT font tints it
    // like any pixel; a PIC font, having no colour to keep, shows the back
    // colour there, as if the strip were padded with its key colour.
    return font.KeyColor == kNoColour || font.Kind != kFntFont;
}

GlyphStrip::GlyphStrip(const QImage& strip, const FontRecord& font, const RenderSettings& settings)
    : cellStride_(qint64(font.GlyphWidth) + 1), glyphWidth_(font.GlyphWidth) {
    const QRgb back = ToQRgb(settings.BackColor);
    const bool fnt = font.Kind == kFntFont;
    const FntPalette palette(settings.ForeColor);
    outside_ = OutsideIsBackground(font) ? back : ToQRgb(palette.Of(kNoColour));
    Paint(strip, font, [&, isKey = KeyTest(font)](QRgb pixel) {
        if (isKey(pixel)) return back;
        if (!fnt) return pixel | 0xFF000000u;
        return ToQRgb(palette.ForBrightness((qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3));
    });
}

GlyphStrip GlyphStrip::ForMask(const QImage& strip, const FontRecord& font) {
    GlyphStrip mask;
    mask.cellStride_ = qint64(font.GlyphWidth) + 1;
    mask.glyphWidth_ = font.GlyphWidth;
    mask.outside_ = OutsideIsBackground(font) ? kMaskClear : kMaskOpaque;
    mask.Paint(strip, font, [isKey = KeyTest(font)](QRgb pixel) {
        return isKey(pixel) ? kMaskClear : kMaskOpaque;
    });
    return mask;
}

template <typename PixelRule>
void GlyphStrip::Paint(const QImage& strip, const FontRecord& font, PixelRule rule) {
    glyphHeight_ = font.GlyphHeight;
    GlyphLookup::ForEachCodePoint(font.Charset, [&](char32_t) { ++cells_; });
    const int rows = std::clamp(strip.height() - 1, 0, std::max<int>(font.GlyphHeight, 0));
    if (rows == 0 || strip.width() == 0) return;
    QImage painted = strip.copy(0, 1, strip.width(), rows).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < painted.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(painted.scanLine(y));
        for (int x = 0; x < painted.width(); ++x) row[x] = rule(row[x]);
    }
    paintedWidth_ = painted.width();
    paintedHeight_ = painted.height();
    packed_ = PlaneOf(painted.convertToFormat(QImage::Format_BGR888));
    wide_ = PlaneOf(std::move(painted));
}

QList<QRgb> GlyphStrip::CellColours(qsizetype atMost) const {
    QSet<QRgb> colours;
    const auto add = [&](QRgb colour) {
        if (colours.size() < atMost) colours.insert(colour);
    };
    const qint64 width = std::max<qint64>(glyphWidth_, 0);
    for (qint64 y = 0; width > 0 && y < paintedHeight_ && colours.size() < atMost; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(wide_.Bits + wide_.BytesPerLine * y);
        for (qint64 x = 0; x < paintedWidth_; ++x) {
            if (x % cellStride_ < width) add(row[x]);
        }
    }
    const qint64 reach = cells_ > 0 ? cellStride_ * (cells_ - 1) + width : 0;
    if (width > 0 && glyphHeight_ > 0 && cells_ > 0 &&
        (reach > paintedWidth_ || glyphHeight_ > paintedHeight_)) {
        add(outside_);
    }
    return colours.values();
}

QList<QRgb> GlyphStrip::CellColoursWith(const GlyphStrip& mask, qsizetype atMost) const {
    QSet<QRgb> colours;
    const int width = static_cast<int>(std::max<qint64>(glyphWidth_, 0));
    const int height = static_cast<int>(std::max<qint64>(glyphHeight_, 0));
    if (width == 0 || height == 0) return {};
    // Each cell painted by both strips, so that edges and what lies outside
    // the strip come out as the pictures show them.
    QImage cell(width, height, QImage::Format_RGB32);
    QImage shown(width, height, QImage::Format_RGB32);
    for (qint64 glyph = 0; glyph < cells_ && colours.size() < atMost; ++glyph) {
        PaintCell(qint32(glyph), 0, height, 0, width, cell.bits(), cell.bytesPerLine(), 4);
        mask.PaintCell(qint32(glyph), 0, height, 0, width, shown.bits(), shown.bytesPerLine(), 4);
        for (int y = 0; y < height; ++y) {
            const auto* pixels = reinterpret_cast<const QRgb*>(cell.constScanLine(y));
            const auto* verdict = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
            for (int x = 0; x < width && colours.size() < atMost; ++x) {
                colours.insert(verdict[x] == kMaskClear ? pixels[x] & 0x00FFFFFFu : pixels[x]);
            }
        }
    }
    return colours.values();
}

std::vector<InkSpan> GlyphStrip::InkSpans(const QImage& strip, const FontRecord& font) {
    return ForMask(strip, font).InkOfCells();
}

std::vector<InkSpan> GlyphStrip::InkOfCells() const {
    std::vector<InkSpan> spans(static_cast<size_t>(cells_));
    if (glyphWidth_ <= 0 || glyphHeight_ <= 0) return spans;
    // A column is inked when a painted pixel in it is, or when part of it
    // lies outside the strip and the outside is inked.
    const bool outsideInked = outside_ == kMaskOpaque;
    std::vector<bool> inked(static_cast<size_t>(paintedWidth_),
                            outsideInked && paintedHeight_ < glyphHeight_);
    for (qint64 y = 0; y < paintedHeight_; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(wide_.Bits + wide_.BytesPerLine * y);
        for (qint64 x = 0; x < paintedWidth_; ++x) {
            if (row[x] == kMaskOpaque) inked[static_cast<size_t>(x)] = true;
        }
    }
    for (qint64 g = 0; g < cells_; ++g) {
        const qint64 start = cellStride_ * g;
        const qint64 inside = std::clamp<qint64>(paintedWidth_ - start, 0, glyphWidth_);
        qint64 first = -1, last = -1;
        for (qint64 c = 0; c < inside; ++c) {
            if (!inked[static_cast<size_t>(start + c)]) continue;
            if (first < 0) first = c;
            last = c;
        }
        if (outsideInked && inside < glyphWidth_) {
            if (first < 0) first = inside;
            last = glyphWidth_ - 1;
        }
        if (first >= 0) {
            spans[static_cast<size_t>(g)] = {static_cast<qint32>(first),
                                             static_cast<qint32>(last - first + 1)};
        }
    }
    return spans;
}

int GlyphStrip::PixelBytes(QImage::Format format) {
    switch (format) {
        case QImage::Format_RGB32:
            return 4;
        case QImage::Format_BGR888:
            return 3;
        default:
            return 0;
    }
}

GlyphStrip::Plane GlyphStrip::PlaneOf(QImage image) {
    Plane plane;
    plane.Image = std::move(image);
    plane.Bits = plane.Image.constBits();
    plane.BytesPerLine = plane.Image.bytesPerLine();
    return plane;
}

void GlyphStrip::PaintRowAtEdge(qint64 start, int row, qint64 count, uchar* target,
                                int pixelBytes) const {
    const Plane& plane = pixelBytes == 3 ? packed_ : wide_;
    const qint64 insideFrom = row < paintedHeight_ ? std::clamp<qint64>(-start, 0, count) : count;
    const qint64 insideTo =
        row < paintedHeight_ ? std::clamp<qint64>(paintedWidth_ - start, insideFrom, count) : count;
    // The outside colour as the target stores it: a native QRgb, or B G R.
    uchar outside[4];
    if (pixelBytes == 4) {
        std::memcpy(outside, &outside_, sizeof outside);
    } else {
        outside[0] = static_cast<uchar>(qBlue(outside_));
        outside[1] = static_cast<uchar>(qGreen(outside_));
        outside[2] = static_cast<uchar>(qRed(outside_));
    }
    const auto fill = [&](qint64 from, qint64 to) {
        for (qint64 x = from; x < to; ++x)
            std::memcpy(target + x * pixelBytes, outside, size_t(pixelBytes));
    };
    fill(0, insideFrom);
    if (insideTo > insideFrom) {
        std::memcpy(target + insideFrom * pixelBytes,
                    plane.Bits + plane.BytesPerLine * row + (start + insideFrom) * pixelBytes,
                    size_t((insideTo - insideFrom) * pixelBytes));
    }
    fill(insideTo, count);
}

}  // namespace glyphoria
