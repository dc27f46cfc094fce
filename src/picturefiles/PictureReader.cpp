// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "picturefiles/PictureReader.h"

#include "base/BoundedRead.h"
#include "picturefiles/BmpDecoder.h"
#include "picturefiles/GifDecoder.h"
#include "picturefiles/PictureCheck.h"
#include "picturefiles/PngDecoder.h"
#include "picturefiles/TwoColourBmp.h"

namespace glyphoria {

namespace {

using Format = PixelImage::Format;

Failure NoPicture(const QString& path) {
    return {kInvalidPicture,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                     "not a usable picture: it is no BMP, PNG or GIF picture"),
                   {}),
            path};
}

bool IsPalette(Format format) { return format == Format::Mono || format == Format::Indexed8; }

}  // namespace

std::optional<PictureHeader> PictureReader::ReadHeader(QFile& file) {
    const qint64 at = file.pos();
    file.seek(0);
    const char* format = PictureCheck::FormatOf(file.peek(16));
    std::optional<PictureHeader> header;
    if (format == nullptr) {
    } else if (qstrcmp(format, "bmp") == 0) {
        header = BmpDecoder::ReadHeader(file);
    } else if (qstrcmp(format, "png") == 0) {
        header = PngDecoder::ReadHeader(file, PngDecoder::Grey::AsPalette);
    } else {
        header = GifDecoder::ReadHeader(file);
    }
    file.seek(at);
    return header;
}

Result<PixelImage> PictureReader::Read(QFile& file, Pixels pixels) {
    file.seek(0);
    const char* format = PictureCheck::FormatOf(file.peek(16));
    if (format == nullptr) return NoPicture(file.fileName());
    // A strip of two colours stays at one bit a pixel, whatever its file's bits.
    if (pixels == Pixels::AsDecoded && qstrcmp(format, "bmp") == 0) {
        if (std::optional<PixelImage> mono = TwoColourBmp::Read(file)) return *std::move(mono);
        file.seek(0);
    }
    const PngDecoder::Grey grey =
        pixels == Pixels::AsStored ? PngDecoder::Grey::AsPalette : PngDecoder::Grey::AsColour;
    Result<PixelImage> picture =
        qstrcmp(format, "bmp") == 0   ? BmpDecoder::Decode(file, file.fileName())
        : qstrcmp(format, "png") == 0 ? PngDecoder::Decode(file, file.fileName(), grey)
                                      : GifDecoder::Decode(file, file.fileName());
    if (!picture || pixels == Pixels::AsStored) return picture;
    const Format decoded = picture.Value().PixelFormat();
    if ((pixels == Pixels::AsDecoded && IsPalette(decoded)) || decoded == Format::Rgb32) {
        return picture;
    }
    PixelImage converted = picture.Value().ConvertedTo(Format::Rgb32);
    if (converted.IsNull()) {
        return Failure{
            kOutOfMemory,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "too large to convert in memory"), {}),
            file.fileName()};
    }
    return converted;
}

Result<PixelImage> PictureReader::Load(const QString& path, Pixels pixels) {
    // One open file for the check and the decoding: a file swapped in between
    // cannot slip past the check. Fonts whose names hold raw bytes open too.
    QFile file;
    if (auto failure = BoundedRead::OpenForReading(path, file)) {
        // A strip that is not there is "file not found", whichever part of its path is missing.
        if (failure->Code == kPathNotFound) {
            return Failure{kFileNotFound,
                           Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "file not found"), {}),
                           failure->Path};
        }
        return *failure;
    }
    if (auto refused = PictureCheck::CheckPictureFile(file)) return *refused;
    return Read(file, pixels);
}

}  // namespace glyphoria
