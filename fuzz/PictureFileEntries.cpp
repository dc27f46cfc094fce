// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// The fuzz entries of the picture decoders: BMP, PNG and GIF files as they
// are. Each input must give a picture that agrees with what its header told,
// within the program's limits, or a failure naming the file.
#include <QBuffer>

#include "FuzzEntries.h"
#include "picturefiles/BmpDecoder.h"
#include "picturefiles/GifDecoder.h"
#include "picturefiles/PictureCheck.h"
#include "picturefiles/PngDecoder.h"

namespace glyphoria {

namespace {

const QString kName = QStringLiteral("fuzzed picture");
// Pictures whose header promises more are only checked to that header: a
// file of a few bytes may promise 256 MB of pixels, which the decoder then
// allocates, and a run of such inputs fills the fuzzer's memory.
constexpr qint64 kMostFuzzedBytes = qint64(16) << 20;

using Decode = Result<PixelImage> (*)(const QByteArray&, const QString&);
using ReadHeader = std::optional<PictureHeader> (*)(QIODevice&);

bool IsIndexed(PixelImage::Format format) {
    return format == PixelImage::Format::Mono || format == PixelImage::Format::Indexed8;
}

std::optional<QString> CheckPicture(const QByteArray& bytes, Decode decode, ReadHeader readHeader) {
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    const std::optional<PictureHeader> header = readHeader(device);
    if (device.pos() != 0) return QStringLiteral("reading the header moved the device");
    if (header && qint64(header->Width) * header->Height > kMostFuzzedBytes / 4) {
        return std::nullopt;
    }
    const Result<PixelImage> picture = decode(bytes, kName);
    if (!picture) {
        const Failure& failure = picture.Error();
        if (failure.Path != kName) return QStringLiteral("a failure not naming the file");
        if (failure.Code != kInvalidPicture && failure.Code != kOutOfMemory) {
            return QStringLiteral("a failure of code %1").arg(failure.Code);
        }
        return std::nullopt;
    }
    const PixelImage& image = picture.Value();
    if (PictureCheck::CheckDimensions(image.Width(), image.Height(), kName)) {
        return QStringLiteral("a picture of %1 x %2").arg(image.Width()).arg(image.Height());
    }
    if (!header) return QStringLiteral("a picture whose header was refused");
    if (header->Width != image.Width() || header->Height != image.Height()) {
        return QStringLiteral("the header told %1 x %2, the picture is %3 x %4")
            .arg(header->Width)
            .arg(header->Height)
            .arg(image.Width())
            .arg(image.Height());
    }
    // A PNG file tells of a transparent colour after its header, which
    // makes opaque colours colours with alpha.
    if (IsIndexed(header->Format) != IsIndexed(image.PixelFormat()) ||
        (IsIndexed(image.PixelFormat()) && header->Format != image.PixelFormat())) {
        return QStringLiteral("the header told another form of pixels");
    }
    if (IsIndexed(image.PixelFormat()) &&
        (image.ColourTable().isEmpty() || image.ColourTable().size() > 256)) {
        return QStringLiteral("a colour table of %1").arg(image.ColourTable().size());
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> FuzzEntries::Bmp(const QByteArray& bytes) {
    return CheckPicture(bytes, &BmpDecoder::Decode, &BmpDecoder::ReadHeader);
}

std::optional<QString> FuzzEntries::Png(const QByteArray& bytes) {
    return CheckPicture(
        bytes,
        [](const QByteArray& file, const QString& name) { return PngDecoder::Decode(file, name); },
        [](QIODevice& device) { return PngDecoder::ReadHeader(device); });
}

std::optional<QString> FuzzEntries::Gif(const QByteArray& bytes) {
    return CheckPicture(bytes, &GifDecoder::Decode, &GifDecoder::ReadHeader);
}

}  // namespace glyphoria
