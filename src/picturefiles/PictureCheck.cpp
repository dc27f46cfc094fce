// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "picturefiles/PictureCheck.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <QFile>
#include <QtEndian>

#include "picturefiles/GifDecoder.h"
#include "picturefiles/PngDecoder.h"

namespace glyphoria {

namespace {

constexpr qint64 kFileHeaderSize = 14;
constexpr qint64 kLargestInfoHeader = 124;
constexpr qint64 kCoreHeaderSize = 12;  // the oldest header: 16-bit sizes, 3-byte palette entries

// Compression numbers of Windows headers whose pixel data has a fixed size.
constexpr quint32 kUncompressed = 0;
constexpr quint32 kBitFields = 3;
constexpr quint32 kAlphaBitFields = 6;
constexpr quint32 kJpeg = 4;
constexpr quint32 kPng = 5;

// Puts the particular reason inside the general one as its %1, so the checks below word just their
// own part.
Failure Refused(const QString& name, Reason why) {
    return {kInvalidPicture,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "not a usable picture: %1"), {why}),
            name};
}

// The fields of a BMP header that say how big the file and its picture are.
struct BmpFields {
    qint64 declaredFileSize = 0;
    qint64 dataOffset = 0;
    qint64 headerSize = 0;
    qint64 width = 0;
    qint64 height = 0;  // negative for pictures stored top row first
    int bitsPerPixel = 0;
    quint32 compression = kUncompressed;
    qint64 declaredDataSize = 0;  // 0 when the header leaves it open
    qint64 coloursUsed = 0;       // 0 when the header leaves it open
};

// The headers' bytes, zero past the end of a short file.
using HeaderBytes = std::array<uchar, kFileHeaderSize + kLargestInfoHeader>;

// The array holds 14 + 124 = 138 bytes. From a head of 60 bytes, 60 are copied and the other 78
// stay 0; a longer head is cut off.
HeaderBytes CopyHeader(const QByteArray& head) {
    HeaderBytes bytes{};
    std::memcpy(bytes.data(), head.constData(), std::min<size_t>(head.size(), bytes.size()));
    return bytes;
}

// BMP numbers are little-endian and lie at offsets that need not be aligned, such as 2 or 18. The
// caller keeps `at` plus the size of T within the array; the furthest read below ends at 50.
template <typename T>
T Read(const HeaderBytes& head, size_t at) {
    return qFromLittleEndian<T>(head.data() + at);
}

bool IsKnownHeaderSize(qint64 size) {
    // The oldest header, the variable-length second one (16 to 64 bytes, which
    // takes in 40, 52 and 56), and the two later fixed ones.
    return size == kCoreHeaderSize || (size >= 16 && size <= 64) || size == 108 || size == 124;
}

// Windows headers, not the second old one that shares their smaller sizes but
// numbers its compressions differently.
bool IsWindowsHeader(qint64 size) {
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// Offsets count from the start of the file, so a field at byte 4 of the info header is read at 14
// + 4 = 18.
BmpFields ReadFields(const HeaderBytes& head) {
    BmpFields fields;
    fields.declaredFileSize = Read<quint32>(head, 2);
    fields.dataOffset = Read<quint32>(head, 10);
    fields.headerSize = Read<quint32>(head, 14);
    // Sizes here are 16-bit and unsigned, so the height cannot be negative. The header has no
    // compression, data size or colour count, and those fields keep their defaults.
    if (fields.headerSize == kCoreHeaderSize) {
        fields.width = Read<quint16>(head, 18);
        fields.height = Read<quint16>(head, 20);
        fields.bitsPerPixel = Read<quint16>(head, 24);
        return fields;
    }
    fields.width = Read<qint32>(head, 18);
    // Signed, unlike the sizes of the oldest header: the sign tells the order of the rows, and
    // callers take qAbs for the number of them.
    fields.height = Read<qint32>(head, 22);
    fields.bitsPerPixel = Read<quint16>(head, 28);
    // A field is read only if the header is long enough to contain it. Compression lies at 30 to
    // 33, so it needs 34 - 14 = 20 bytes of header; the data size needs 24 and the colour count
    // 36. In a shorter header, those places already belong to what follows it.
    if (fields.headerSize >= 20) fields.compression = Read<quint32>(head, 30);
    if (fields.headerSize >= 24) fields.declaredDataSize = Read<quint32>(head, 34);
    if (fields.headerSize >= 36) fields.coloursUsed = Read<quint32>(head, 46);
    return fields;
}

// The header's length has to be looked at too, because the numbers 4 and 5 mean JPEG and PNG only
// in Windows headers.
bool IsEmbeddedPicture(const BmpFields& fields) {
    return IsWindowsHeader(fields.headerSize) &&
           (fields.compression == kJpeg || fields.compression == kPng);
}

// For other compressions the length depends on the pixels themselves, so CheckLayout can compare
// just the data size the header declares.
bool HasFixedDataSize(const BmpFields& fields) {
    if (fields.compression == kUncompressed) return true;
    return IsWindowsHeader(fields.headerSize) &&
           (fields.compression == kBitFields || fields.compression == kAlphaBitFields);
}

[[nodiscard]] std::optional<Failure> CheckBitsPerPixel(const BmpFields& fields,
                                                       const QString& name) {
    if (IsEmbeddedPicture(fields)) return std::nullopt;  // the embedded picture says
    switch (fields.bitsPerPixel) {
        case 1:
        case 2:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
        case 64:
            return std::nullopt;
        default:
            return Refused(name,
                           Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                                    "%1 bits per pixel is not a BMP pixel size"),
                                  {fields.bitsPerPixel}));
    }
}

// Compares what the header claims with the real length of the file, so that a file cut short is
// refused before it is decoded. It expects fields that CheckDimensions and CheckBitsPerPixel have
// passed.
[[nodiscard]] std::optional<Failure> CheckLayout(const BmpFields& fields, qint64 fileSize,
                                                 const QString& name) {
    const auto shortFile = [&](Reason what, qint64 needed) {
        return Refused(name,
                       Reason(QT_TRANSLATE_NOOP(
                                  "glyphoria::Reason",
                                  "the file is %1 bytes long, but its header says %2 (%3 bytes)"),
                              {fileSize, what, needed}));
    };
    // Only a claim larger than the file is refused; one that is smaller, or 0, passes.
    if (fields.declaredFileSize > fileSize)
        return shortFile(Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "the file size"), {}),
                         fields.declaredFileSize);
    // With a 40-byte header the pixel data can start at byte 54 at the earliest. A palette in
    // between is not counted here.
    if (fields.dataOffset < kFileHeaderSize + fields.headerSize) {
        return Refused(name, Reason(QT_TRANSLATE_NOOP(
                                        "glyphoria::Reason",
                                        "its pixel data would start at byte %1, inside the header"),
                                    {fields.dataOffset}));
    }
    if (fields.dataOffset >= fileSize) {
        return shortFile(
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "the pixel data start past its end"), {}),
            fields.dataOffset);
    }
    // A count of 0 leaves the palette's size open, so there is nothing to compare. Above 8 bits a
    // pixel, the colour count is not checked.
    if (fields.bitsPerPixel <= 8 && fields.coloursUsed > 0) {
        const qint64 entry = fields.headerSize == kCoreHeaderSize ? 3 : 4;
        // 256 colours after a 40-byte header end at 14 + 40 + 256 * 4 = 1078.
        const qint64 paletteEnd = kFileHeaderSize + fields.headerSize + fields.coloursUsed * entry;
        if (paletteEnd > fileSize) {
            return shortFile(
                Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "a palette of %1 colours"),
                       {fields.coloursUsed}),
                paletteEnd);
        }
    }
    if (fields.declaredDataSize > 0 && fields.dataOffset + fields.declaredDataSize > fileSize) {
        return shortFile(
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "the size of the pixel data"), {}),
            fields.dataOffset + fields.declaredDataSize);
    }
    if (HasFixedDataSize(fields)) {
        // Rows are padded to whole 4-byte words.
        const qint64 rowBytes = (fields.width * fields.bitsPerPixel + 31) / 32 * 4;
        // 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 = 8 words or 32 bytes a row. 5 such
        // rows from offset 54 end at 54 + 160 = 214, and a file of 213 bytes is refused. The
        // product stays in range because CheckDimensions has limited both sides.
        const qint64 dataEnd = fields.dataOffset + rowBytes * qAbs(fields.height);
        if (dataEnd > fileSize) {
            return shortFile(
                Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "%1 x %2 pixels of %3 bits"),
                       {fields.width, qAbs(fields.height), fields.bitsPerPixel}),
                dataEnd);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Failure> PictureCheck::CheckDimensions(qint64 width, qint64 height,
                                                     const QString& name) {
    if (width <= 0 || height <= 0) {
        return Refused(name, Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                                      "its header gives it %1 x %2 pixels"),
                                    {width, height}));
    }
    // The sides are tested first, so the product is worked out only for sides within kMaxSide.
    // Pixels count as 4 bytes each whatever the file stores, since that is what they take once
    // decoded to 32 bits. Unlike a size of 0, this is reported as kOutOfMemory and not as an
    // invalid picture.
    if (width > kMaxSide || height > kMaxSide || width * height * 4 > kMaxPixelBytes) {
        return Failure{
            kOutOfMemory,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                     "the picture is too large: %1 x %2 pixels (at most %3 a side "
                                     "and %4 MB of pixels)"),
                   {width, height, kMaxSide, kMaxPixelBytes / (1024 * 1024)}),
            name};
    }
    return std::nullopt;
}

std::optional<Failure> PictureCheck::CheckBmpHeader(const QByteArray& head, qint64 fileSize,
                                                    const QString& name) {
    // No failure here means merely that the bytes are not a BMP file's; telling the formats apart
    // is left to FormatOf.
    if (!head.startsWith("BM")) return std::nullopt;
    // 18 bytes are needed to read the info header's own size, which is at 14 to 17.
    if (head.size() < kFileHeaderSize + 4) {
        return Refused(name, Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                                      "the file ends inside its header (%1 bytes)"),
                                    {fileSize}));
    }
    const HeaderBytes bytes = CopyHeader(head);
    const qint64 headerSize = Read<quint32>(bytes, 14);
    if (!IsKnownHeaderSize(headerSize)) {
        return Refused(name,
                       Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                                "its header size %1 is not one of a BMP file"),
                              {headerSize}));
    }
    // `head` should hold the first 138 bytes of the file, or the whole of a shorter one. With
    // less, a complete file with a 124-byte header would be refused as cut short.
    if (head.size() < kFileHeaderSize + headerSize) {
        return Refused(name, Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                                      "the file ends inside its header (%1 bytes)"),
                                    {fileSize}));
    }
    const BmpFields fields = ReadFields(bytes);
    // Comes before CheckLayout, whose arithmetic relies on a positive width and on limited sides.
    if (auto failure = CheckDimensions(fields.width, qAbs(fields.height), name)) return failure;
    if (auto failure = CheckBitsPerPixel(fields, name)) return failure;
    return CheckLayout(fields, fileSize, name);
}

// The names are string literals, so the caller frees nothing; null means none of the three
// formats.
const char* PictureCheck::FormatOf(const QByteArray& head) {
    if (head.startsWith("BM")) return "bmp";
    if (head.startsWith("\x89PNG\r\n\x1a\n")) return "png";
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a")) return "gif";
    return nullptr;
}

std::optional<Failure> PictureCheck::CheckPictureFile(QFile& file) {
    const QString path = file.fileName();
    // The file may have been read from before, and the signature has to be looked for at its very
    // start.
    file.seek(0);
    const QByteArray head = file.read(kFileHeaderSize + kLargestInfoHeader);
    const char* format = FormatOf(head);
    if (format == nullptr) {
        return Refused(
            path,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "it is no BMP, PNG or GIF picture"), {}));
    }
    // Passes PNG and GIF files untouched, as they do not start with BM.
    if (auto failure = CheckBmpHeader(head, file.size(), path)) return failure;
    // The other formats tell their size in a header their decoder reads
    // without decoding; one it refuses there fails when decoded.
    file.seek(0);
    // Stays empty for a BMP, whose dimensions CheckBmpHeader has already checked.
    const std::optional<PictureHeader> header =
        qstrcmp(format, "png") == 0   ? PngDecoder::ReadHeader(file)
        : qstrcmp(format, "gif") == 0 ? GifDecoder::ReadHeader(file)
                                      : std::nullopt;
    // Leaves the file at its start, so that a decoder can be given it next.
    file.seek(0);
    if (header) return CheckDimensions(header->Width, header->Height, path);
    return std::nullopt;
}

}  // namespace glyphoria
