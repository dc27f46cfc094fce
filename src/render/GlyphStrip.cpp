// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/GlyphStrip.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "render/FntColour.h"

namespace glyphoria {

GlyphStrip::GlyphStrip(const QImage& strip, const FontRecord& font, const RenderSettings& settings)
    : cellStride_(qint64(font.GlyphWidth) + 1) {
    const QRgb back = ToQRgb(settings.BackColor);
    const bool fnt = font.Kind == kFntFont;
    const FntPalette palette(settings.ForeColor);

    // A point outside the strip reads as no colour (-1). An FNT font tints it
    // like any pixel; a PIC font, having no colour to keep, shows the back
    // colour there, as if the strip were padded with its key colour.
    if (font.KeyColor == kNoColour || !fnt) {
        outside_ = back;
    } else {
        outside_ = ToQRgb(palette.Of(kNoColour));
    }

    const int rows = std::clamp(strip.height() - 1, 0, std::max<int>(font.GlyphHeight, 0));
    if (rows == 0 || strip.width() == 0) return;
    QImage painted = strip.copy(0, 1, strip.width(), rows).convertToFormat(QImage::Format_RGB32);
    const bool hasKey = IsRealColour(font.KeyColor);
    const QRgb key = ToQRgb(font.KeyColor);
    for (int y = 0; y < painted.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(painted.scanLine(y));
        for (int x = 0; x < painted.width(); ++x) {
            const QRgb pixel = row[x] | 0xFF000000u;
            if (hasKey && pixel == key) {
                row[x] = back;
            } else if (fnt) {
                row[x] =
                    ToQRgb(palette.ForBrightness((qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3));
            } else {
                row[x] = pixel;
            }
        }
    }
    paintedWidth_ = painted.width();
    paintedHeight_ = painted.height();
    packed_ = PlaneOf(painted.convertToFormat(QImage::Format_BGR888));
    wide_ = PlaneOf(std::move(painted));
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
