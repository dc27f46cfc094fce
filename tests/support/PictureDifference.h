// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QChar>
#include <QImage>
#include <QString>

#include "base/PixelImage.h"
#include "render/TransparencyMask.h"
#include "ui/QtPicture.h"

namespace glyphoria {

// Where two pictures differ, for a test's message: their sizes, or the first
// pixel that differs with both values (AARRGGBB); empty when they are equal.
inline QString FirstDifference(const PixelImage& actual, const PixelImage& expected) {
    if (actual.Size() != expected.Size()) {
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.Width())
            .arg(actual.Height())
            .arg(expected.Width())
            .arg(expected.Height());
    }
    for (int y = 0; y < expected.Height(); ++y) {
        for (int x = 0; x < expected.Width(); ++x) {
            if (actual.Pixel(x, y) != expected.Pixel(x, y)) {
                return QStringLiteral("(%1, %2): %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.Pixel(x, y), 8, 16, QChar(u'0'))
                    .arg(expected.Pixel(x, y), 8, 16, QChar(u'0'));
            }
        }
    }
    return {};
}
// The same for Qt's images (what the window shows, what Qt's readers read).
inline QString FirstDifference(const QImage& actual, const QImage& expected) {
    return FirstDifference(ui::FromQImage(actual), ui::FromQImage(expected));
}

// The background of a picture found without its mask, from the picture made
// twice with two back colours: the pixels that follow the back colour are
// TransparencyMask::kClear, the others kOpaque.
inline PixelImage BackgroundOf(const PixelImage& one, const PixelImage& other) {
    PixelImage mask(one.Size(), PixelImage::Format::Rgb32);
    for (int y = 0; y < one.Height(); ++y) {
        for (int x = 0; x < one.Width(); ++x) {
            mask.SetPixel(x, y,
                          one.Pixel(x, y) != other.Pixel(x, y) ? TransparencyMask::kClear
                                                               : TransparencyMask::kOpaque);
        }
    }
    return mask;
}

}  // namespace glyphoria
