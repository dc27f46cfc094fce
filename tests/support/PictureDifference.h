// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QChar>
#include <QImage>
#include <QString>

#include "render/TransparencyMask.h"

namespace glyphoria {

// Where two pictures differ, for a test's message: their sizes, or the first
// pixel that differs with both values (AARRGGBB); empty when they are equal.
inline QString FirstDifference(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size()) {
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    }
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                return QStringLiteral("(%1, %2): %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 8, 16, QChar(u'0'))
                    .arg(expected.pixel(x, y), 8, 16, QChar(u'0'));
            }
        }
    }
    return {};
}

// The background of a picture found without its mask, from the picture made
// twice with two back colours: the pixels that follow the back colour are
// TransparencyMask::kClear, the others kOpaque.
inline QImage BackgroundOf(const QImage& one, const QImage& other) {
    QImage mask(one.size(), QImage::Format_RGB32);
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            mask.setPixel(x, y,
                          one.pixel(x, y) != other.pixel(x, y) ? TransparencyMask::kClear
                                                               : TransparencyMask::kOpaque);
        }
    }
    return mask;
}

}  // namespace glyphoria
