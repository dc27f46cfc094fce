// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include <QSize>
#include <QtEndian>
#include <QtGlobal>

#include "base/PixelImage.h"

namespace glyphoria {

namespace zoom_detail {

// Four-byte pixels enlarged kFactor times, the last block cut at width.
template <int kFactor>
void FillBlocks(const uchar* from, quint32* out, qint64 width) {
    const qint64 blocks = width / kFactor;
    quint32 pixel = 0;
    for (qint64 i = 0; i < blocks; ++i, from += 4, out += kFactor) {
        std::memcpy(&pixel, from, 4);
        for (int k = 0; k < kFactor; ++k) out[k] = pixel;
    }
    const qint64 rest = width - blocks * kFactor;
    if (rest > 0) {
        std::memcpy(&pixel, from, 4);
        for (qint64 k = 0; k < rest; ++k) out[k] = pixel;
    }
}

// Three-byte pixels enlarged kFactor times, the last block cut at width. A
// block is written with four-byte stores a pixel apart, each overlapping the
// next by a byte, its last store three bytes: nothing lands past the block.
template <int kFactor>
void FillPackedBlocks(const uchar* from, uchar* out, qint64 width) {
    const qint64 blocks = width / kFactor;
    for (qint64 i = 0; i < blocks; ++i, from += 3, out += 3 * kFactor) {
        // Made in a register: a three-byte copy into memory read back as
        // four bytes would wait for the store to finish.
        const quint32 pixel =
            qToLittleEndian(quint32(from[0]) | quint32(from[1]) << 8 | quint32(from[2]) << 16);
        for (int k = 0; k + 1 < kFactor; ++k) std::memcpy(out + 3 * k, &pixel, 4);
        std::memcpy(out + 3 * (kFactor - 1), &pixel, 3);
    }
    const qint64 rest = width - blocks * kFactor;
    for (qint64 k = 0; k < rest; ++k) std::memcpy(out + 3 * k, from, 3);
}

using FillBlocksFunction = void (*)(const uchar*, quint32*, qint64);
using FillPackedBlocksFunction = void (*)(const uchar*, uchar*, qint64);

template <int kFirst, size_t... kIndex>
constexpr std::array<FillBlocksFunction, sizeof...(kIndex)> FillBlocksFrom(
    std::index_sequence<kIndex...>) {
    return {&FillBlocks<kFirst + static_cast<int>(kIndex)>...};
}

template <int kFirst, size_t... kIndex>
constexpr std::array<FillPackedBlocksFunction, sizeof...(kIndex)> FillPackedBlocksFrom(
    std::index_sequence<kIndex...>) {
    return {&FillPackedBlocks<kFirst + static_cast<int>(kIndex)>...};
}

// FillBlocks and FillPackedBlocks for every factor from 1 to 10, the zoom's
// limits.
inline constexpr auto kFillBlocks = FillBlocksFrom<1>(std::make_index_sequence<10>());
inline constexpr auto kFillPackedBlocks = FillPackedBlocksFrom<1>(std::make_index_sequence<10>());

}  // namespace zoom_detail

// The whole-number magnification of a picture: every drawing pixel becomes a
// Factor() x Factor() block, never smoothed, and a picture of a given size
// shows the top-left part of the enlarged drawing. The one place that keeps a
// zoom within its limits and the one that enlarges, for pictures, masks and
// the rows written to files alike.
class Zoom {
public:
    static constexpr int kMin = 1;
    static constexpr int kMax = 10;

    static constexpr int Clamp(qint64 factor) {
        return static_cast<int>(std::clamp<qint64>(factor, kMin, kMax));
    }

    constexpr explicit Zoom(qint64 factor = kMin) : factor_(Clamp(factor)) {}

    constexpr int Factor() const { return factor_; }
    constexpr bool Magnifies() const { return factor_ > 1; }

    // The drawing pixels a span of `pictureSize` enlarged pixels shows, the
    // last one perhaps in part.
    constexpr qint64 DrawingSize(qint64 pictureSize) const {
        return (pictureSize + factor_ - 1) / factor_;
    }
    constexpr qint64 PictureSize(qint64 drawingSize) const { return drawingSize * factor_; }
    // The drawing row (or column) a picture row (or column) shows.
    constexpr qint64 DrawingRow(qint64 pictureRow) const { return pictureRow / factor_; }
    // How many of the picture's `height` rows drawing row `row` becomes.
    constexpr qint64 RowCopies(qint64 row, qint64 height) const {
        return std::max<qint64>(std::min((row + 1) * factor_, height) - row * factor_, 0);
    }

    // Enlarges one row of pixels of `pixelBytes` bytes each: source pixel i
    // fills columns [i * Factor(), (i + 1) * Factor()), the last block cut at
    // `width`, so `from` holds DrawingSize(width) pixels.
    void MagnifyRow(const uchar* from, uchar* to, qint64 width, int pixelBytes) const {
        if (factor_ == 1) {
            std::memcpy(to, from, static_cast<size_t>(width * pixelBytes));
        } else if (pixelBytes == 4) {
            MagnifyPixels<4>(from, to, width);
        } else {
            MagnifyPixels<3>(from, to, width);
        }
    }

    // Fills `band`, rows [top, top + band.height()) of the enlarged picture,
    // from `drawing`, whose row 0 is drawing row `drawingTop` and which holds
    // every drawing row the band shows. Both have the same pixel format, of
    // `pixelBytes` bytes a pixel.
    void MagnifyBand(const PixelImage& drawing, qint64 drawingTop, PixelImage& band, qint64 top,
                     int pixelBytes) const {
        qint64 previous = -1;
        for (int y = 0; y < band.Height(); ++y) {
            const qint64 row = DrawingRow(top + y) - drawingTop;
            uchar* to = band.Row(y);
            if (row == previous) {
                // The rows of one block are alike: copy the row just made.
                std::memcpy(to, band.ConstRow(y - 1),
                            static_cast<size_t>(qint64(band.Width()) * pixelBytes));
                continue;
            }
            MagnifyRow(drawing.ConstRow(static_cast<int>(row)), to, band.Width(), pixelBytes);
            previous = row;
        }
    }

private:
    // Pixels in blocks of a width known here (one FillBlocks or
    // FillPackedBlocks for each factor), so that a block is a few stores.
    template <int kBytes>
    void MagnifyPixels(const uchar* from, uchar* to, qint64 width) const {
        if constexpr (kBytes == 4) {
            // Rows of Rgb32 are aligned for four-byte stores.
            static_assert(zoom_detail::kFillBlocks.size() == kMax - kMin + 1);
            zoom_detail::kFillBlocks[static_cast<size_t>(factor_ - kMin)](
                from, reinterpret_cast<quint32*>(to), width);
        } else {
            static_assert(zoom_detail::kFillPackedBlocks.size() == kMax - kMin + 1);
            zoom_detail::kFillPackedBlocks[static_cast<size_t>(factor_ - kMin)](from, to, width);
        }
    }

    int factor_;
};

}  // namespace glyphoria
