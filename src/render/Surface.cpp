// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/Surface.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace glyphoria {

namespace {

PixelImage BlankImage(int width, int height, Colour colour) {
    PixelImage image(std::max(width, 0), std::max(height, 0), PixelImage::Format::Rgb32);
    image.Fill(ToRgb(colour));
    return image;
}

}  // namespace

Surface::Surface(Sizing sizing, int width, int height)
    : sizing_(sizing), image_(BlankImage(width, height, 0)) {}

Surface::Surface(PixelImage picture) : sizing_(Sizing::Fixed), image_(std::move(picture)) {
    if (image_.PixelFormat() != PixelImage::Format::Rgb32) {
        image_ = image_.ConvertedTo(PixelImage::Format::Rgb32);
    }
}

void Surface::Clear() {
    // Pixels shared with a copy handed out earlier are not copied only to be
    // painted over: the surface takes fresh ones.
    if (!image_.IsDetached()) {
        image_ = PixelImage(image_.Width(), image_.Height(), PixelImage::Format::Rgb32);
    }
    image_.Fill(ToRgb(backColor_));
}

void Surface::SetBackColor(Colour colour) {
    backColor_ = colour;
    Clear();
}

void Surface::SetPicture(const PixelImage& picture) {
    picture_ = picture.PixelFormat() == PixelImage::Format::Rgb32
                   ? picture
                   : picture.ConvertedTo(PixelImage::Format::Rgb32);
    if (sizing_ == Sizing::ToPicture) {
        image_ = picture_;
        return;
    }
    DrawPicture(picture_, 0, 0, picture_.Width(), picture_.Height());
}

void Surface::Show(PixelImage picture) {
    image_ = picture.PixelFormat() == PixelImage::Format::Rgb32
                 ? std::move(picture)
                 : picture.ConvertedTo(PixelImage::Format::Rgb32);
}

Colour Surface::PixelAt(qint64 x, qint64 y) const {
    if (x < 0 || y < 0 || x >= image_.Width() || y >= image_.Height()) return kNoColour;
    const auto* row = reinterpret_cast<const Rgb*>(image_.ConstRow(static_cast<int>(y)));
    return FromRgb(row[x]);
}

void Surface::SetPixel(qint64 x, qint64 y, Colour colour) {
    if (x < 0 || y < 0 || x >= image_.Width() || y >= image_.Height()) return;
    auto* row = reinterpret_cast<Rgb*>(image_.Row(static_cast<int>(y)));
    row[x] = ToRgb(colour);
}

void Surface::Resize(int width, int height) { image_ = BlankImage(width, height, backColor_); }

void Surface::DrawPicture(const PixelImage& picture, qint64 x, qint64 y, qint64 width,
                          qint64 height) {
    // A local copy: writing below then detaches our pixels when they are the
    // picture's own, so the source stays as it was.
    const PixelImage source = picture.PixelFormat() == PixelImage::Format::Rgb32
                                  ? picture
                                  : picture.ConvertedTo(PixelImage::Format::Rgb32);
    if (source.IsNull() || width <= 0 || height <= 0) return;
    const qint64 left = std::max<qint64>(x, 0);
    const qint64 right = std::min<qint64>(x + width, image_.Width());
    const qint64 top = std::max<qint64>(y, 0);
    const qint64 bottom = std::min<qint64>(y + height, image_.Height());
    if (left >= right || top >= bottom) return;
    const bool whole =
        left == 0 && top == 0 && right == image_.Width() && bottom == image_.Height();
    if (whole && !image_.IsDetached()) {
        // Every pixel is painted below: fresh pixels instead of a copy.
        image_ = PixelImage(image_.Width(), image_.Height(), PixelImage::Format::Rgb32);
    }

    // Each target pixel takes the source pixel it falls on; for a whole-number
    // enlargement by f that is the pixel (tx - x) / f.
    std::vector<int> sourceColumn(static_cast<size_t>(right - left));
    for (qint64 tx = left; tx < right; ++tx) {
        sourceColumn[static_cast<size_t>(tx - left)] =
            static_cast<int>((tx - x) * source.Width() / width);
    }
    const size_t rowBytes = static_cast<size_t>(right - left) * sizeof(Rgb);
    qint64 previousSourceRow = -1;
    for (qint64 ty = top; ty < bottom; ++ty) {
        const qint64 sy = (ty - y) * source.Height() / height;
        auto* to = reinterpret_cast<Rgb*>(image_.Row(static_cast<int>(ty))) + left;
        if (sy == previousSourceRow) {
            // Rows of one block are alike: copy the row just made.
            std::memcpy(
                to, reinterpret_cast<const Rgb*>(image_.ConstRow(static_cast<int>(ty - 1))) + left,
                rowBytes);
            continue;
        }
        const auto* from = reinterpret_cast<const Rgb*>(source.ConstRow(static_cast<int>(sy)));
        for (size_t i = 0; i < sourceColumn.size(); ++i) to[i] = from[sourceColumn[i]];
        previousSourceRow = sy;
    }
}

}  // namespace glyphoria
