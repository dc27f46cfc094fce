// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "picturefiles/BmpEncoder.h"

#include <QtEndian>
#include <cstring>
#include <limits>

#include "picturefiles/BmpForm.h"

namespace glyphoria {

namespace {

using Format = PixelImage::Format;

constexpr qint64 kHeaderBytes = 14 + 40;  // file header and BITMAPINFOHEADER

// The depth chosen here settles both the row layout in StoreRow and the palette size in Encode. A
// byte picture with 16 table entries gets 4 bits, one with 17 gets 8.
int StoredBits(const PixelImage& picture) {
    switch (picture.PixelFormat()) {
        case Format::Mono:
        case Format::MonoLsb:
            return 1;
        case Format::Indexed8:
            return picture.ColourTable().size() <= 16 ? 4 : 8;
        default:
            return 24;
    }
}

void Put16(uchar* at, int value) { qToLittleEndian<quint16>(quint16(value), at); }
// Takes 64 bits so that sizes above INT_MAX arrive whole. Larger values would be cut to their low
// 32 bits, which is why Encode checks the size first.
void Put32(uchar* at, qint64 value) { qToLittleEndian<quint32>(quint32(value), at); }

// Row y of the picture as the file stores it, into `row` (zeroed beforehand).
void StoreRow(const PixelImage& picture, int y, int bits, uchar* row) {
    const uchar* from = picture.Row(y);
    const int width = picture.Width();
    switch (bits) {
        case 1:
            if (picture.PixelFormat() == Format::Mono) {
                // Width 10 copies 2 bytes; the mask below then keeps the top 2 bits of the second
                // (0xFF00 >> 2, cut to a byte, is 0xC0).
                std::memcpy(row, from, size_t((width + 7) / 8));
            } else {
                for (int x = 0; x < width; ++x)
                    if (picture.PixelIndex(x, y)) row[x >> 3] |= uchar(0x80 >> (x & 7));
            }
            // The bits past the last pixel are no pixels: stored clear.
            if (width % 8 != 0) row[width / 8] &= uchar(0xFF00 >> (width % 8));
            return;
        case 4:
            // The even column takes the high half: indices 3 and 10 make 0x3A. With an odd width
            // the last low half stays 0.
            for (int x = 0; x < width; ++x)
                row[x / 2] |= uchar((from[x] & 0x0F) << (x % 2 == 0 ? 4 : 0));
            return;
        case 8:
            std::memcpy(row, from, size_t(width));
            return;
        default:
            for (int x = 0; x < width; ++x) {
                const Rgb rgb = picture.Pixel(x, y);
                row[3 * x] = uchar(RgbBlue(rgb));
                row[3 * x + 1] = uchar(RgbGreen(rgb));
                row[3 * x + 2] = uchar(RgbRed(rgb));
            }
    }
}

}  // namespace

QByteArray BmpEncoder::Encode(const PixelImage& picture, int pixelsPerMetre) {
    if (picture.IsNull()) return {};
    const int bits = StoredBits(picture);
    const qint64 colours = bits == 24 ? 0 : picture.ColourTable().size();
    // A bit picture's file always has its two entries, as the file's readers expect.
    const qint64 entries = bits == 1 ? 2 : colours;
    // Padded to whole 4-byte words: 5 pixels of 24 bits fill 15 bytes and take 16.
    const qint64 rowBytes = BmpForm::RowBytes(picture.Width(), bits);
    const qint64 offset = kHeaderBytes + 4 * entries;
    const qint64 size = offset + rowBytes * picture.Height();
    if (size > 0xFFFFFFFFLL || size > std::numeric_limits<qsizetype>::max()) return {};
    // The zero fill is needed: StoreRow only ORs bits in for some layouts, and the row padding,
    // the compression field (0, uncompressed) and each palette entry's fourth byte are never
    // written.
    QByteArray file(qsizetype(size), '\0');
    auto* bytes = reinterpret_cast<uchar*>(file.data());
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes + 2, size);
    Put32(bytes + 10, offset);
    uchar* info = bytes + 14;
    Put32(info, 40);
    Put32(info + 4, picture.Width());
    Put32(info + 8, picture.Height());  // positive: the bottom row first
    Put16(info + 12, 1);
    Put16(info + 14, bits);
    Put32(info + 20, rowBytes * picture.Height());
    Put32(info + 24, pixelsPerMetre);
    Put32(info + 28, pixelsPerMetre);
    // The count is written out because a palette may be shorter than its depth allows; BmpDecoder
    // takes 0 here as 1 << bits entries.
    Put32(info + 32, entries);
    Put32(info + 36, entries);
    uchar* palette = info + 40;
    const QList<Rgb>& table = picture.ColourTable();
    // Only a bit picture can run past its table; the missing entries become black for index 0 and
    // white for index 1.
    for (qint64 i = 0; i < entries; ++i) {
        const Rgb rgb =
            i < table.size() ? table[i] : (i == 0 ? MakeRgb(0, 0, 0) : MakeRgb(255, 255, 255));
        palette[4 * i] = uchar(RgbBlue(rgb));
        palette[4 * i + 1] = uchar(RgbGreen(rgb));
        palette[4 * i + 2] = uchar(RgbRed(rgb));
    }
    // Picture row 0 goes last: with 3 rows it starts at offset + 2 * rowBytes.
    for (int y = 0; y < picture.Height(); ++y)
        StoreRow(picture, y, bits, bytes + offset + rowBytes * (picture.Height() - 1 - y));
    return file;
}

}  // namespace glyphoria
