// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>

#include <QList>
#include <QtGlobal>

#include "base/Result.h"
#include "picturefiles/PngForm.h"

#include "base/Rgb.h"

namespace glyphoria {

// How a BMP file stores a picture's pixels: 24 bits B G R (the program's
// files until asked otherwise), or indices into a palette of 1, 4 or 8 bits
// a pixel, chosen from the colours the picture can hold before it is drawn.
// Rows are padded to four bytes, the padding zero.
class BmpForm {
public:
    // The depths a BMP file may be asked for; kAuto: the fewest bits that
    // hold the colours.
    static constexpr int kAuto = 0;
    static constexpr int kDirectBits = 24;

    // The 24-bit form.
    BmpForm() = default;
    // The form of `bits` (kAuto, 1, 4, 8 or 24) for a picture holding some or
    // all of `colours` (opaque). Fails when a palette of the bits asked for
    // cannot hold them.
    static Result<BmpForm> For(const QList<Rgb>& colours, int bits);

    int BitsPerPixel() const { return index_ ? index_->BitDepth() : kDirectBits; }
    bool Indexed() const { return index_.has_value(); }
    // The palette's colours; empty for 24 bits.
    QList<Rgb> Palette() const { return index_ ? index_->Palette() : QList<Rgb>(); }

    static qint64 RowBytes(qint64 width, int bits) { return (width * bits + 31) / 32 * 4; }
    qint64 RowBytes(qint64 width) const { return RowBytes(width, BitsPerPixel()); }

    // Makes one stored row (RowBytes(width) bytes) of an indexed form from
    // drawing pixels, each filling `zoom` columns (PngForm::EncodeRow); false
    // when a pixel is none of the palette's colours.
    bool EncodeRow(const Rgb* pixels, qint64 zoom, qint64 width, uchar* row) const;

private:
    explicit BmpForm(PngForm index) : index_(std::move(index)) {}

    std::optional<PngForm> index_;  // the palette and its lookup
};

}  // namespace glyphoria
