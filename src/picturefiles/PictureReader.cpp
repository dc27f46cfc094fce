// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "picturefiles/PictureReader.h"

#include <memory>

#include <QImageIOPlugin>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPluginLoader>

#include "base/BoundedRead.h"
#include "picturefiles/PictureCheck.h"
#include "picturefiles/TwoColourBmp.h"

namespace glyphoria {

namespace {

Failure Unreadable(const QFile& file, const QString& why) {
    return {kInvalidPicture, QStringLiteral("not a readable picture (%1)").arg(why),
            file.fileName()};
}

// Qt's GIF plugin, from Qt's own plugin folder; nullptr where it is not
// installed. Qt keeps one instance for the whole program.
QImageIOPlugin* GifPlugin() {
    QPluginLoader loader(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                         QStringLiteral("/imageformats/qgif"));
    return qobject_cast<QImageIOPlugin*>(loader.instance());
}

Result<QImage> ReadGif(QFile& file) {
    QImageIOPlugin* plugin = GifPlugin();
    if (plugin == nullptr) {
        return Unreadable(file, QStringLiteral("GIF pictures need Qt's GIF image plugin, "
                                               "which is not installed"));
    }
    const std::unique_ptr<QImageIOHandler> handler(plugin->create(&file, "gif"));
    if (!handler || !handler->canRead()) return Unreadable(file, QStringLiteral("no GIF data"));
    const QSize size = handler->option(QImageIOHandler::Size).toSize();
    if (size.isValid()) {
        if (auto failure =
                PictureCheck::CheckDimensions(size.width(), size.height(), file.fileName())) {
            return *failure;
        }
    }
    QImage picture;
    if (!handler->read(&picture) || picture.isNull()) {
        return Unreadable(file, QStringLiteral("Unable to read image data"));
    }
    return picture;
}

}  // namespace

Result<QImage> PictureReader::Read(QFile& file, Pixels pixels) {
    file.seek(0);
    const char* format = PictureCheck::FormatOf(file.peek(16));
    if (format == nullptr) {
        return Failure{kInvalidPicture,
                       QStringLiteral("not a usable picture: it is no BMP, PNG or GIF picture"),
                       file.fileName()};
    }
    // A strip of two colours stays at one bit a pixel, whatever its file's bits.
    if (pixels == Pixels::AsDecoded && qstrcmp(format, "bmp") == 0) {
        if (std::optional<QImage> mono = TwoColourBmp::Read(file)) return *std::move(mono);
        file.seek(0);
    }
    Result<QImage> picture = qstrcmp(format, "gif") == 0 ? ReadGif(file) : [&]() -> Result<QImage> {
        QImageReader reader(&file, format);
        reader.setAutoDetectImageFormat(false);
        QImage image = reader.read();
        if (image.isNull()) return Unreadable(file, reader.errorString());
        return image;
    }();
    if (!picture) return picture;
    const QImage::Format decoded = picture.Value().format();
    const bool indexed = decoded == QImage::Format_Mono || decoded == QImage::Format_MonoLSB ||
                         decoded == QImage::Format_Indexed8;
    if (pixels == Pixels::AsDecoded && indexed) return picture;
    return picture.Value().convertToFormat(QImage::Format_RGB32);
}

Result<QImage> PictureReader::Load(const QString& path, Pixels pixels) {
    // One open file for the check and the decoding: a file swapped in between
    // cannot slip past the check. Fonts whose names hold raw bytes open too.
    QFile file;
    if (auto failure = BoundedRead::OpenForReading(path, file)) {
        // A strip that is not there is "file not found", whichever part of its path is missing.
        if (failure->Code == kPathNotFound) {
            return Failure{kFileNotFound, QStringLiteral("file not found"), failure->Path};
        }
        return *failure;
    }
    if (auto refused = PictureCheck::CheckPictureFile(file)) return *refused;
    return Read(file, pixels);
}

}  // namespace glyphoria
