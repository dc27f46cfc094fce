// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "base/PixelImage.h"
#include "base/Result.h"
#include "ui/QtPicture.h"

namespace glyphoria::fixture {

// Pictures read and written by Qt's own image readers and writers: a second
// opinion beside the program's, and the way fixture files are made.
inline PixelImage ReadByQt(const QString& path, const char* format = nullptr) {
    return ui::FromQImage(QImage(path, format));
}
inline PixelImage ReadByQt(const QByteArray& bytes, const char* format = nullptr) {
    return ui::FromQImage(QImage::fromData(bytes, format));
}
// The program's pictures as Qt's images and back, for comparing with what
// Qt's readers and the window show.
inline QImage ToQt(const PixelImage& picture) { return ui::ToQImage(picture); }
inline Result<QImage> ToQt(const Result<PixelImage>& picture) {
    if (!picture) return picture.Error();
    return ui::ToQImage(picture.Value());
}
inline PixelImage FromQt(const QImage& image) { return ui::FromQImage(image); }

inline bool SaveByQt(const PixelImage& picture, const QString& path, const char* format = nullptr) {
    return ui::ToQImage(picture).save(path, format);
}

}  // namespace glyphoria::fixture
