// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/PictureInput.h"

#include <QFile>
#include <QImageReader>

#include "base/BoundedRead.h"
#include "picturefiles/PictureCheck.h"

namespace glyphoria {

namespace {

// What the decoded picture will take, from its header; 4 bytes a pixel where
// the header does not tell its format.
qint64 DecodedBytes(const QImageReader& reader) {
    const QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    const qint64 bits =
        format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 rowBytes = (qint64(std::max(size.width(), 0)) * bits + 31) / 32 * 4;
    return rowBytes * std::max(size.height(), 0);
}

}  // namespace

Result<QImage> PictureInput::LoadAsStored(const QString& path, qint64 mostBytes) {
    QFile file;
    if (auto refused = BoundedRead::OpenForReading(path, file)) return *refused;
    if (auto refused = PictureCheck::CheckPictureFile(file)) return *refused;
    QImageReader reader(&file);
    if (DecodedBytes(reader) > mostBytes) {
        return Failure{kOutOfMemory,
                       Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "decodes to more than %1"),
                              {BoundedRead::SizeInWords(mostBytes)}),
                       path};
    }
    const QImage picture = reader.read();
    if (picture.isNull()) {
        return Failure{kInvalidPicture,
                       Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "not a readable picture (%1)"),
                              {reader.errorString()}),
                       path};
    }
    return picture;
}

Result<QImage> PictureInput::Load(const QString& path) {
    Result<QImage> stored = LoadAsStored(path, PictureCheck::kMaxPixelBytes);
    if (!stored) return stored.Error();
    QImage picture = stored.Value().convertToFormat(QImage::Format_ARGB32);
    if (picture.isNull()) {
        return Failure{
            kOutOfMemory,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "too large to convert in memory"), {}),
            path};
    }
    return picture;
}

}  // namespace glyphoria
