// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <cstring>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QString>

#include "base/PixelImage.h"
#include "base/Result.h"

namespace glyphoria {

// What Qt's reader makes of the bytes, or a null picture where it refuses
// them. Its BMP reader leaves pixels that the data never sets as its memory
// held them, so it reads into a picture of the size and format its header
// gives, cleared to 0: the pixels such files lack are then 0, as ours are.
inline QImage QtReads(const QByteArray& bytes, const char* format) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    QImage picture;
    if (size.isValid() && reader.imageFormat() != QImage::Format_Invalid) {
        picture = QImage(size.width(), qAbs(size.height()), reader.imageFormat());
        picture.fill(0);
    }
    if (!reader.read(&picture)) return {};
    return picture;
}

// Why a decoding failed, for a test's message; empty where it did not.
inline QByteArray WhyNot(const Result<PixelImage>& decoded) {
    return decoded.Ok() ? QByteArray() : decoded.Error().Description.toUtf8();
}

// The decoded buffer as a QImage of the same form and colours.
inline QImage AsQImage(const PixelImage& picture) {
    QImage::Format format = QImage::Format_Invalid;
    switch (picture.PixelFormat()) {
        case PixelImage::Format::Mono:
            format = QImage::Format_Mono;
            break;
        case PixelImage::Format::Indexed8:
            format = QImage::Format_Indexed8;
            break;
        case PixelImage::Format::Rgb32:
            format = QImage::Format_RGB32;
            break;
        case PixelImage::Format::Argb32:
            format = QImage::Format_ARGB32;
            break;
        default:
            return {};
    }
    QImage image(picture.Width(), picture.Height(), format);
    const qsizetype bytes = std::min<qsizetype>(image.bytesPerLine(), picture.BytesPerLine());
    for (int y = 0; y < picture.Height(); ++y) {
        std::memcpy(image.scanLine(y), picture.Row(y), size_t(bytes));
    }
    if (picture.PixelFormat() == PixelImage::Format::Mono ||
        picture.PixelFormat() == PixelImage::Format::Indexed8) {
        image.setColorTable(picture.ColourTable());
    }
    return image;
}

// The form a Qt picture format stands for here: one bit, one byte with a
// colour table, opaque colours, colours with alpha.
inline QString FormOf(QImage::Format format) {
    switch (format) {
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB:
            return QStringLiteral("one bit");
        case QImage::Format_Indexed8:
            return QStringLiteral("one byte");
        case QImage::Format_ARGB32:
        case QImage::Format_RGBA64:
            return QStringLiteral("alpha");
        default:
            return QStringLiteral("opaque");
    }
}

// Where our picture and Qt's differ, for a test's message; empty where they
// agree in form, colour table and every pixel, with and without alpha.
inline QString Disagreement(const PixelImage& ours, const QImage& qt) {
    const QImage mine = AsQImage(ours);
    if (mine.isNull()) return QStringLiteral("our picture has a form Qt does not give");
    if (mine.size() != qt.size()) {
        return QStringLiteral("size %1x%2, Qt's %3x%4")
            .arg(mine.width())
            .arg(mine.height())
            .arg(qt.width())
            .arg(qt.height());
    }
    if (FormOf(mine.format()) != FormOf(qt.format())) {
        return QStringLiteral("%1 a pixel, Qt's %2")
            .arg(FormOf(mine.format()), FormOf(qt.format()));
    }
    if (mine.colorTable() != qt.colorTable()) {
        return QStringLiteral("colour table of %1, Qt's of %2")
            .arg(mine.colorCount())
            .arg(qt.colorCount());
    }
    for (const QImage::Format form : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
        const QImage a = mine.convertToFormat(form);
        const QImage b = qt.convertToFormat(form);
        for (int y = 0; y < a.height(); ++y) {
            const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x) {
                if (ra[x] != rb[x]) {
                    return QStringLiteral("(%1, %2): %3, Qt's %4")
                        .arg(x)
                        .arg(y)
                        .arg(ra[x], 8, 16, QChar(u'0'))
                        .arg(rb[x], 8, 16, QChar(u'0'));
                }
            }
        }
    }
    return {};
}

}  // namespace glyphoria
