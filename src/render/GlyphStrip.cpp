#include "GlyphStrip.h"

#include <algorithm>

#include "FntColour.h"

namespace {

bool IsRealColour(Colour colour) { return colour >= 0 && colour <= 0xFFFFFF; }

}  // namespace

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
    painted_ = strip.copy(0, 1, strip.width(), rows).convertToFormat(QImage::Format_RGB32);
    const bool hasKey = IsRealColour(font.KeyColor);
    const QRgb key = ToQRgb(font.KeyColor);
    for (int y = 0; y < painted_.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(painted_.scanLine(y));
        for (int x = 0; x < painted_.width(); ++x) {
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
    paintedBits_ = reinterpret_cast<const QRgb*>(painted_.constBits());
    paintedStride_ = painted_.bytesPerLine() / qint64(sizeof(QRgb));
    paintedWidth_ = painted_.width();
    paintedHeight_ = painted_.height();
}

void GlyphStrip::PaintRow(qint32 glyph, int row, qint64 firstColumn, qint64 count,
                          QRgb* target) const {
    const qint64 start = cellStride_ * glyph + firstColumn;  // strip column of the first pixel
    if (row >= paintedHeight_) {
        std::fill_n(target, count, outside_);
        return;
    }
    const QRgb* source = paintedBits_ + paintedStride_ * row;
    if (start >= 0 && start + count <= paintedWidth_) {
        // The common case: the whole row lies within the strip.
        std::copy_n(source + start, count, target);
        return;
    }
    const qint64 insideFrom = std::clamp<qint64>(-start, 0, count);
    const qint64 insideTo = std::clamp<qint64>(paintedWidth_ - start, insideFrom, count);
    std::fill(target, target + insideFrom, outside_);
    std::copy(source + start + insideFrom, source + start + insideTo, target + insideFrom);
    std::fill(target + insideTo, target + count, outside_);
}
