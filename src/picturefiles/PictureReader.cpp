// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "picturefiles/PictureReader.h"

#include <cstring>
#include <memory>

#include <QImage>
#include <QImageIOPlugin>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPluginLoader>

#include "base/BoundedRead.h"
#include "picturefiles/PictureCheck.h"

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

// What the decoded picture will take, from its header; 4 bytes a pixel where
// the header does not tell its format.
qint64 DecodedBytes(QImageReader& reader) {
    const QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    const qint64 bits =
        format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 rowBytes = (qint64(std::max(size.width(), 0)) * bits + 31) / 32 * 4;
    return rowBytes * std::max(size.height(), 0);
}

// The decoded picture in the program's own layouts.
PixelImage OwnPixels(const QImage& decoded, PictureReader::Pixels pixels) {
    using Format = PixelImage::Format;
    const QImage::Format from = decoded.format();
    Format format = Format::Rgb32;
    if (pixels != PictureReader::Pixels::Rgb32 && from == QImage::Format_Mono)
        format = Format::Mono;
    if (pixels != PictureReader::Pixels::Rgb32 && from == QImage::Format_MonoLSB)
        format = Format::MonoLsb;
    if (pixels != PictureReader::Pixels::Rgb32 && from == QImage::Format_Indexed8)
        format = Format::Indexed8;
    // Grey levels keep their byte a pixel, through a table of the levels.
    const bool grey = pixels == PictureReader::Pixels::Stored && from == QImage::Format_Grayscale8;
    if (grey) format = Format::Indexed8;
    if (pixels == PictureReader::Pixels::Stored && format == Format::Rgb32 &&
        decoded.hasAlphaChannel())
        format = Format::Argb32;
    const QImage source = format == Format::Rgb32 ? decoded.convertToFormat(QImage::Format_RGB32)
                          : format == Format::Argb32
                              ? decoded.convertToFormat(QImage::Format_ARGB32)
                              : decoded;
    PixelImage picture(source.width(), source.height(), format);
    if (picture.IsNull() || source.isNull()) return PixelImage();
    for (int y = 0; y < source.height(); ++y)
        std::memcpy(picture.Row(y), source.constScanLine(y), size_t(picture.BytesPerLine()));
    if (grey) {
        QList<Rgb> levels(256);
        for (int level = 0; level < 256; ++level) levels[level] = MakeRgb(level, level, level);
        picture.SetColourTable(std::move(levels));
    } else if (PixelImage::HasColourTable(format)) {
        picture.SetColourTable(source.colorTable());
    }
    return picture;
}

}  // namespace

Result<PixelImage> PictureReader::Read(QFile& file, Pixels pixels, qint64 mostBytes) {
    file.seek(0);
    const char* format = PictureCheck::FormatOf(file.peek(16));
    if (format == nullptr) {
        return Failure{kInvalidPicture,
                       QStringLiteral("not a usable picture: it is no BMP, PNG or GIF picture"),
                       file.fileName()};
    }
    Result<QImage> picture = qstrcmp(format, "gif") == 0 ? ReadGif(file) : [&]() -> Result<QImage> {
        QImageReader reader(&file, format);
        reader.setAutoDetectImageFormat(false);
        if (mostBytes != kNoByteLimit && DecodedBytes(reader) > mostBytes) {
            return Failure{
                kOutOfMemory,
                QStringLiteral("decodes to more than %1").arg(BoundedRead::SizeInWords(mostBytes)),
                file.fileName()};
        }
        QImage image = reader.read();
        if (image.isNull()) return Unreadable(file, reader.errorString());
        return image;
    }();
    if (!picture) return picture.Error();
    PixelImage own = OwnPixels(picture.Value(), pixels);
    if (own.IsNull())
        return Failure{kOutOfMemory, QStringLiteral("too large to convert in memory"),
                       file.fileName()};
    return own;
}

Result<PixelImage> PictureReader::Load(const QString& path, Pixels pixels, qint64 mostBytes) {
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
    return Read(file, pixels, mostBytes);
}

}  // namespace glyphoria
