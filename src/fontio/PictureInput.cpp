// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/PictureInput.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "picturefiles/PictureCheck.h"

namespace glyphoria {

Result<QImage> PictureInput::Load(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        return Failure{kFileNotFound, QStringLiteral("file not found"), path};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Failure{kPermissionDenied, file.errorString(), path};
    }
    if (auto refused = PictureCheck::CheckPictureFile(file)) return *refused;
    QImageReader reader(&file);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        return Failure{
            kInvalidPicture,
            QStringLiteral("%1: not a readable picture (%2)").arg(path, reader.errorString())};
    }
    return picture.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace glyphoria
