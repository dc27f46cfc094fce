// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/PictureInput.h"

#include <QFile>

#include "base/BoundedRead.h"
#include "picturefiles/PictureCheck.h"
#include "picturefiles/PictureReader.h"

namespace glyphoria {

Result<PixelImage> PictureInput::LoadAsStored(const QString& path, qint64 mostBytes) {
    QFile file;
    if (auto refused = BoundedRead::OpenForReading(path, file)) return *refused;
    if (auto refused = PictureCheck::CheckPictureFile(file)) return *refused;
    return PictureReader::Read(file, PictureReader::Pixels::Stored, mostBytes);
}

Result<PixelImage> PictureInput::Load(const QString& path) {
    Result<PixelImage> stored = LoadAsStored(path, PictureCheck::kMaxPixelBytes);
    if (!stored) return stored.Error();
    PixelImage picture = stored.Value().ConvertedTo(PixelImage::Format::Argb32);
    if (picture.IsNull()) {
        return Failure{kOutOfMemory, QStringLiteral("too large to convert in memory"), path};
    }
    return picture;
}

}  // namespace glyphoria
