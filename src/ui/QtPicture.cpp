// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "ui/QtPicture.h"

#include <algorithm>
#include <cstring>

namespace glyphoria::ui {

using Format = PixelImage::Format;

// Each pair must agree bit for bit, since ToQImage hands the rows to Qt unconverted. The switch
// has no default, so a compiler can warn of a format left out; Invalid falls through to the last
// return.
QImage::Format QtFormatOf(Format format) {
    switch (format) {
        case Format::Rgb32:
            return QImage::Format_RGB32;
        case Format::Argb32:
            return QImage::Format_ARGB32;
        case Format::Indexed8:
            return QImage::Format_Indexed8;
        case Format::Mono:
            return QImage::Format_Mono;
        case Format::MonoLsb:
            return QImage::Format_MonoLSB;
        case Format::Bgr888:
            return QImage::Format_BGR888;
        case Format::Invalid:
            break;
    }
    return QImage::Format_Invalid;
}

namespace {

// The inverse of QtFormatOf. Any other Qt format gives Invalid, which FromQImage takes as the sign
// to convert first.
Format CoreFormat(QImage::Format format) {
    switch (format) {
        case QImage::Format_RGB32:
            return Format::Rgb32;
        case QImage::Format_ARGB32:
            return Format::Argb32;
        case QImage::Format_Indexed8:
            return Format::Indexed8;
        case QImage::Format_Mono:
            return Format::Mono;
        case QImage::Format_MonoLSB:
            return Format::MonoLsb;
        case QImage::Format_BGR888:
            return Format::Bgr888;
        default:
            return Format::Invalid;
    }
}

// Called by Qt when the last image sharing the rows is gone; the pointer is the copy ToQImage
// made.
void ReleasePicture(void* picture) { delete static_cast<PixelImage*>(picture); }

}  // namespace

QImage ToQImage(const PixelImage& picture) {
    if (picture.IsNull()) return QImage();
    auto* kept = new PixelImage(picture);
    // The const row pointer makes Qt treat the pixels as read-only, and passing the stride keeps
    // any padding between rows.
    QImage image(kept->ConstRow(0), kept->Width(), kept->Height(), kept->BytesPerLine(),
                 QtFormatOf(kept->PixelFormat()), ReleasePicture, kept);
    // Qt does not run the cleanup function for an image it failed to build, so the copy is deleted
    // here.
    if (image.isNull()) {
        delete kept;
        return image;
    }
    if (PixelImage::HasColourTable(kept->PixelFormat())) image.setColorTable(kept->ColourTable());
    return image;
}

PixelImage FromQImage(const QImage& image) {
    if (image.isNull()) return PixelImage();
    Format format = CoreFormat(image.format());
    const QImage source = format != Format::Invalid ? image
                          : image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32)
                                                    : image.convertToFormat(QImage::Format_RGB32);
    // Read again because the conversion may have changed it: a Format_RGB888 image arrives here as
    // Rgb32.
    format = CoreFormat(source.format());
    PixelImage picture(source.width(), source.height(), format);
    if (picture.IsNull()) return picture;
    // The two strides may differ in padding, so the smaller one keeps the copy inside both rows.
    const size_t rowBytes = size_t(std::min(picture.BytesPerLine(), source.bytesPerLine()));
    for (int y = 0; y < source.height(); ++y)
        std::memcpy(picture.Row(y), source.constScanLine(y), rowBytes);
    if (PixelImage::HasColourTable(format)) picture.SetColourTable(source.colorTable());
    return picture;
}

}  // namespace glyphoria::ui
