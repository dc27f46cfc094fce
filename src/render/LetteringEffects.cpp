// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/LetteringEffects.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "render/BandedRender.h"
#include "render/TextLayout.h"

namespace glyphoria {

namespace {

// Steps from each pixel to the nearest ink, counted through the 4 or the 8
// neighbours and held up to `cap` (which stands for "cap or more"): two
// passes of the distance transform, exact for both neighbourhoods.
std::vector<uchar> StepsToInk(const std::vector<uchar>& ink, qint64 width, qint64 height,
                              bool eight, int cap) {
    std::vector<uchar> steps(ink.size());
    const auto at = [&](qint64 x, qint64 y) -> int {
        if (x < 0 || y < 0 || x >= width || y >= height) return cap;
        return steps[static_cast<size_t>(y * width + x)];
    };
    for (qint64 y = 0; y < height; ++y) {
        for (qint64 x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y * width + x);
            if (ink[i]) {
                steps[i] = 0;
                continue;
            }
            int best = std::min(at(x - 1, y), at(x, y - 1));
            if (eight) best = std::min({best, at(x - 1, y - 1), at(x + 1, y - 1)});
            steps[i] = static_cast<uchar>(std::min(best + 1, cap));
        }
    }
    for (qint64 y = height - 1; y >= 0; --y) {
        for (qint64 x = width - 1; x >= 0; --x) {
            const size_t i = static_cast<size_t>(y * width + x);
            int best = std::min(at(x + 1, y), at(x, y + 1));
            if (eight) best = std::min({best, at(x + 1, y + 1), at(x - 1, y + 1)});
            steps[i] = static_cast<uchar>(std::min<int>({steps[i], best + 1, cap}));
        }
    }
    return steps;
}

inline void Put(uchar* target, QRgb colour, int pixelBytes) {
    if (pixelBytes == 4) {
        std::memcpy(target, &colour, sizeof colour);
        return;
    }
    target[0] = static_cast<uchar>(qBlue(colour));
    target[1] = static_cast<uchar>(qGreen(colour));
    target[2] = static_cast<uchar>(qRed(colour));
}

}  // namespace

namespace {

int OutlineWidthOf(const RenderSettings& settings) {
    return settings.Outline
               ? std::clamp<int>(settings.Outline->Width, 1, RenderSettings::kMaxOutline)
               : 0;
}

qint64 ShadowOffset(qint16 offset) {
    return std::clamp<qint64>(offset, -RenderSettings::kMaxShadow, RenderSettings::kMaxShadow);
}

}  // namespace

std::optional<LetteringEffects> LetteringEffects::For(const RenderSettings& settings,
                                                      GlyphStrip inkStrip) {
    if (!settings.Outline && !settings.Shadow) return std::nullopt;
    return LetteringEffects(settings, std::move(inkStrip));
}

LetteringEffects::Spread LetteringEffects::SpreadOf(const RenderSettings& settings) {
    const qint64 n = OutlineWidthOf(settings);
    const qint64 dx = settings.Shadow ? ShadowOffset(settings.Shadow->Dx) : 0;
    const qint64 dy = settings.Shadow ? ShadowOffset(settings.Shadow->Dy) : 0;
    return {n + std::max<qint64>(-dx, 0), n + std::max<qint64>(-dy, 0), n + std::max<qint64>(dx, 0),
            n + std::max<qint64>(dy, 0)};
}

LetteringEffects::LetteringEffects(const RenderSettings& settings, GlyphStrip inkStrip)
    : outlineWidth_(OutlineWidthOf(settings)),
      eightNeighbours_(!settings.Outline || settings.Outline->EightNeighbours),
      outline_(settings.Outline ? ToQRgb(settings.Outline->Color) : 0),
      shadowed_(settings.Shadow.has_value()),
      dx_(settings.Shadow ? ShadowOffset(settings.Shadow->Dx) : 0),
      dy_(settings.Shadow ? ShadowOffset(settings.Shadow->Dy) : 0),
      shadow_(settings.Shadow ? ToQRgb(settings.Shadow->Color) : 0),
      ink_(std::move(inkStrip)),
      spread_(SpreadOf(settings)) {}

QList<QRgb> LetteringEffects::Colours() const {
    QList<QRgb> colours;
    if (outlineWidth_ > 0) colours.append(outline_);
    if (shadowed_ && !colours.contains(shadow_)) colours.append(shadow_);
    return colours;
}

LetteringEffects LetteringEffects::InColour(QRgb colour) const {
    LetteringEffects twin = *this;
    twin.outline_ = colour;
    twin.shadow_ = colour;
    return twin;
}

void LetteringEffects::Paint(const TextLayout& layout, QImage& band, qint64 top) const {
    const int pixelBytes = GlyphStrip::PixelBytes(band.format());
    if (band.isNull() || pixelBytes == 0) return;
    // The ink of the band and of what lies around it as far as the effects
    // reach into it: the outline of a glyph above the band shows in it.
    const qint64 left = spread_.Right, above = spread_.Bottom;
    const qint64 width = band.width() + spread_.Left + spread_.Right;
    const qint64 height = band.height() + spread_.Top + spread_.Bottom;
    QImage mask(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    if (mask.isNull()) return;
    mask.fill(GlyphStrip::kMaskClear);
    BandedRender::DrawTextBand(layout, ink_, mask, top - above, -left);
    std::vector<uchar> ink(static_cast<size_t>(width * height));
    for (qint64 y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(mask.constScanLine(static_cast<int>(y)));
        uchar* out = ink.data() + y * width;
        for (qint64 x = 0; x < width; ++x) out[x] = row[x] == GlyphStrip::kMaskOpaque;
    }
    // The lettering: the ink and its outline.
    std::vector<uchar> lettering;
    if (outlineWidth_ > 0) {
        lettering = StepsToInk(ink, width, height, eightNeighbours_, outlineWidth_ + 1);
        for (uchar& steps : lettering) steps = steps <= outlineWidth_;
    } else {
        lettering = ink;
    }
    const qint64 shadowFrom = dy_ * width + dx_;
    for (int y = 0; y < band.height(); ++y) {
        uchar* target = band.scanLine(y);
        const qint64 first = (y + above) * width + left;
        for (qint64 x = 0; x < band.width(); ++x) {
            const auto i = static_cast<size_t>(first + x);
            if (ink[i]) continue;
            if (outlineWidth_ > 0 && lettering[i]) {
                Put(target + x * pixelBytes, outline_, pixelBytes);
            } else if (shadowed_ && lettering[static_cast<size_t>(qint64(i) - shadowFrom)]) {
                Put(target + x * pixelBytes, shadow_, pixelBytes);
            }
        }
    }
}

}  // namespace glyphoria
