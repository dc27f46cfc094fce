// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "picturefiles/PictureFormat.h"

#include <QFileInfo>

namespace glyphoria {

// Picks a picture type from a name's text or a filter number, falling back instead of failing.
PictureFormat::Type PictureFormat::FromFileName(const QString& path, Type otherwise) {
    // Only the part after the last dot counts, so "a.png.bmp" gives kBmp.
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0) return kPng;
    if (suffix.compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0) return kBmp;
    return otherwise;
}

PictureFormat::Type PictureFormat::FromFilterIndex(int filterIndex) {
    // Any index but 2, even 0 or a negative one, gives kBmp.
    return filterIndex == 2 ? kPng : kBmp;
}

}  // namespace glyphoria
