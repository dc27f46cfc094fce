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

// Grows `ink` (width x height, one byte a pixel) by `steps` steps through
// the 4 or the 8 neighbours of each pixel, a step at a time, each a pass over
// whole rows that the compiler can make wide: an 8-neighbour step is a step
// along the row and then one across the rows. `along` is room of the same
// size.
void Grow(std::vector<uchar>& ink, std::vector<uchar>& along, qint64 width, qint64 height,
          int steps, bool eight) {
    for (int step = 0; step < steps; ++step) {
        for (qint64 y = 0; y < height; ++y) {
            const uchar* in = ink.data() + y * width;
            uchar* out = along.data() + y * width;
            out[0] = in[0] | (width > 1 ? in[1] : 0);
            for (qint64 x = 1; x + 1 < width; ++x) out[x] = in[x - 1] | in[x] | in[x + 1];
            if (width > 1) out[width - 1] = in[width - 2] | in[width - 1];
        }
        // Across the rows: for 8 neighbours the rows grown along, for 4 the
        // pixel's own column. Row by row from the top, each row's own value
        // is kept aside first, as the row below needs it.
        const std::vector<uchar>& across = eight ? along : ink;
        std::vector<uchar> previous(static_cast<size_t>(width), 0);
        std::vector<uchar> own(static_cast<size_t>(width));
        for (qint64 y = 0; y < height; ++y) {
            const uchar* mine = across.data() + y * width;
            std::copy(mine, mine + width, own.begin());
            const uchar* grownAlong = along.data() + y * width;
            const uchar* below = y + 1 < height ? across.data() + (y + 1) * width : nullptr;
            uchar* out = ink.data() + y * width;
            for (qint64 x = 0; x < width; ++x) {
                out[x] = grownAlong[x] | previous[static_cast<size_t>(x)] | (below ? below[x] : 0);
            }
            previous.swap(own);
        }
    }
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
      outline_(settings.Outline ? ToRgb(settings.Outline->Color) : 0),
      shadowed_(settings.Shadow.has_value()),
      dx_(settings.Shadow ? ShadowOffset(settings.Shadow->Dx) : 0),
      dy_(settings.Shadow ? ShadowOffset(settings.Shadow->Dy) : 0),
      shadow_(settings.Shadow ? ToRgb(settings.Shadow->Color) : 0),
      ink_(std::move(inkStrip)),
      spread_(SpreadOf(settings)) {}

QList<Rgb> LetteringEffects::Colours() const {
    QList<Rgb> colours;
    if (outlineWidth_ > 0) colours.append(outline_);
    if (shadowed_ && !colours.contains(shadow_)) colours.append(shadow_);
    return colours;
}

LetteringEffects LetteringEffects::InColour(Rgb colour) const {
    LetteringEffects twin = *this;
    twin.outline_ = colour;
    twin.shadow_ = colour;
    return twin;
}

void LetteringEffects::Paint(const TextLayout& layout, PixelImage& band, qint64 top,
                             qint64 bandLeft) const {
    const int pixelBytes = GlyphStrip::PixelBytes(band.PixelFormat());
    if (band.IsNull() || pixelBytes == 0) return;
    const qint64 bandWidth = band.Width(), bandHeight = band.Height();
    // A few rows at a time, so that the ink of each stays in the cache; each
    // piece with the ink around it as far as the effects reach into it (the
    // outline of a glyph above the piece shows in it).
    const qint64 pieceRows = std::min<qint64>(bandHeight, kPieceRows);
    const qint64 left = spread_.Right, above = spread_.Bottom;
    const qint64 width = bandWidth + spread_.Left + spread_.Right;
    const qint64 height = pieceRows + spread_.Top + spread_.Bottom;
    PixelImage mask(static_cast<int>(width), static_cast<int>(height), PixelImage::Format::Rgb32);
    if (mask.IsNull()) return;
    std::vector<uchar> ink(static_cast<size_t>(width * height));
    std::vector<uchar> lettering(ink.size());
    std::vector<uchar> along(ink.size());
    const uchar* maskBits = mask.ConstRow(0);
    const qint64 maskLine = mask.BytesPerLine();
    uchar* bits = band.Row(0);
    const qint64 bandLine = band.BytesPerLine();
    const qint64 shadowFrom = dy_ * width + dx_;
    for (qint64 pieceTop = 0; pieceTop < bandHeight; pieceTop += pieceRows) {
        const qint64 rows = std::min(pieceRows, bandHeight - pieceTop);
        mask.Fill(GlyphStrip::kMaskClear);
        BandedRender::DrawTextBand(layout, ink_, mask, top + pieceTop - above, bandLeft - left);
        for (qint64 y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const Rgb*>(maskBits + y * maskLine);
            uchar* out = ink.data() + y * width;
            for (qint64 x = 0; x < width; ++x) out[x] = row[x] == GlyphStrip::kMaskOpaque;
        }
        // The lettering: the ink and its outline.
        lettering = ink;
        Grow(lettering, along, width, height, outlineWidth_, eightNeighbours_);
        for (qint64 y = 0; y < rows; ++y) {
            uchar* target = bits + (pieceTop + y) * bandLine;
            const qint64 first = (y + above) * width + left;
            const uchar* inked = ink.data() + first;
            const uchar* ringed = lettering.data() + first;
            const uchar* shaded = shadowed_ ? ringed - shadowFrom : nullptr;
            for (qint64 x = 0; x < bandWidth; ++x) {
                if (inked[x]) continue;
                if (outlineWidth_ > 0 && ringed[x]) {
                    GlyphStrip::PutPixel(target + x * pixelBytes, outline_, pixelBytes);
                } else if (shaded && shaded[x]) {
                    GlyphStrip::PutPixel(target + x * pixelBytes, shadow_, pixelBytes);
                }
            }
        }
    }
}

void LetteringEffects::PaintAround(const RenderSettings& settings, std::vector<Rgb>& pixels,
                                   qint64 width, qint64 height) {
    if ((!settings.Outline && !settings.Shadow) || width <= 0 || height <= 0) return;
    const int outlineWidth = OutlineWidthOf(settings);
    const bool eight = !settings.Outline || settings.Outline->EightNeighbours;
    std::vector<uchar> ink(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) ink[i] = pixels[i] != 0;
    std::vector<uchar> lettering = ink;
    std::vector<uchar> along(ink.size());
    Grow(lettering, along, width, height, outlineWidth, eight);
    const Rgb outline = settings.Outline ? ToRgb(settings.Outline->Color) | 0xFF000000u : 0;
    const Rgb shadow = settings.Shadow ? ToRgb(settings.Shadow->Color) | 0xFF000000u : 0;
    const qint64 dx = settings.Shadow ? ShadowOffset(settings.Shadow->Dx) : 0;
    const qint64 dy = settings.Shadow ? ShadowOffset(settings.Shadow->Dy) : 0;
    for (qint64 y = 0; y < height; ++y) {
        for (qint64 x = 0; x < width; ++x) {
            const qint64 i = y * width + x;
            if (ink[size_t(i)]) continue;
            if (outlineWidth > 0 && lettering[size_t(i)]) {
                pixels[size_t(i)] = outline;
                continue;
            }
            // The lettering shifted by (dx, dy): what lies at (x - dx, y - dy).
            const qint64 fromX = x - dx, fromY = y - dy;
            if (settings.Shadow && fromX >= 0 && fromX < width && fromY >= 0 && fromY < height &&
                lettering[size_t(fromY * width + fromX)]) {
                pixels[size_t(i)] = shadow;
            }
        }
    }
}

}  // namespace glyphoria
