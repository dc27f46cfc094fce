// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/PictureInput.h"

#include <QFile>

#include "base/BoundedRead.h"
#include "picturefiles/PictureCheck.h"
#include "picturefiles/PictureReader.h"

namespace glyphoria {

namespace {

// What the decoded picture will take, from its header.
qint64 DecodedBytes(const PictureHeader& header) {
    // Rows are rounded up to whole 32-bit words: 33 pixels of 1 bit give (33 + 31) / 32 * 4 = 8
    // bytes. The 64-bit width keeps the product from overflowing an int.
    const qint64 rowBytes =
        (qint64(header.Width) * PixelImage::BitsPerPixel(header.Format) + 31) / 32 * 4;
    return rowBytes * header.Height;
}

}  // namespace

Result<PixelImage> PictureInput::LoadAsStored(const QString& path, qint64 mostBytes) {
    QFile file;
    if (auto refused = BoundedRead::OpenForReading(path, file)) return *refused;
    if (auto refused = PictureCheck::CheckPictureFile(file)) return *refused;
    const std::optional<PictureHeader> header = PictureReader::ReadHeader(file);
    // The limit is tested between header and decoding, before memory is taken for the pixels.
    // Without a readable header there is no size to test, and the outcome is left to the reader
    // below.
    if (header && DecodedBytes(*header) > mostBytes) {
        return Failure{kOutOfMemory,
                       Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "decodes to more than %1"),
                              {BoundedRead::SizeInWords(mostBytes)}),
                       path};
    }
    return PictureReader::Read(file, PictureReader::Pixels::AsStored);
}

Result<PixelImage> PictureInput::Load(const QString& path) {
    Result<PixelImage> stored = LoadAsStored(path, PictureCheck::kMaxPixelBytes);
    if (!stored) return stored.Error();
    PixelImage picture = stored.Value().ConvertedTo(PixelImage::Format::Argb32);
    // The limit above covered the stored format only; a 1-bit page grows about 32 times as Argb32,
    // so the conversion can still run out of memory.
    if (picture.IsNull()) {
        return Failure{
            kOutOfMemory,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "too large to convert in memory"), {}),
            path};
    }
    return picture;
}

}  // namespace glyphoria
