// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "picturefiles/TwoColourBmp.h"

#include <algorithm>
#include <array>
#include <vector>

namespace glyphoria {

namespace {

constexpr int kFileHeader = 14;
constexpr int kInfoHeader = 40;  // BITMAPINFOHEADER
constexpr int kColours = 2;
constexpr qint64 kHeaderBytes = kFileHeader + kInfoHeader + 4 * kColours;

qint64 LittleEndian(const QByteArray& bytes, int at, int size) {
    quint64 value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | uchar(bytes[at + i]);
    return qint64(value);
}

// A byte of a four-bit row holds two indexes: their two bits, the first in
// the higher one, or kBeyond where either is neither 0 nor 1.
constexpr uchar kBeyond = 0x80;
constexpr std::array<uchar, 256> kPairBits = [] {
    std::array<uchar, 256> table{};
    for (int b = 0; b < 256; ++b) {
        const int first = b >> 4, second = b & 0x0F;
        table[size_t(b)] = first > 1 || second > 1 ? kBeyond : uchar(first << 1 | second);
    }
    return table;
}();

// The index of pixel x of a row.
uchar IndexAt(const uchar* row, int bits, qint64 x) {
    if (bits == 8) return row[x];
    return x & 1 ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
}

// Packs one row of indexes into bits, the first pixel in the most
// significant one; false for an index beyond the two colours.
bool PackRow(const uchar* row, int bits, qint64 width, uchar* to) {
    uchar beyond = 0;
    qint64 x = 0;
    if (bits == 4) {
        // Eight pixels, four bytes, at a time.
        for (const uchar* pairs = row; x + 8 <= width; x += 8, pairs += 4) {
            const uchar a = kPairBits[pairs[0]], b = kPairBits[pairs[1]], c = kPairBits[pairs[2]],
                        d = kPairBits[pairs[3]];
            beyond |= a | b | c | d;
            *to++ = uchar(a << 6 | b << 4 | c << 2 | d);
        }
    }
    for (; x < width; x += 8) {
        uchar byte = 0;
        for (qint64 k = x; k < std::min(x + 8, width); ++k) {
            const uchar index = IndexAt(row, bits, k);
            beyond |= index > 1 ? kBeyond : 0;
            byte |= uchar((index & 1) << (7 - (k - x)));
        }
        *to++ = byte;
    }
    return (beyond & kBeyond) == 0;
}

}  // namespace

std::optional<PixelImage> TwoColourBmp::Read(QFile& file) {
    if (!file.seek(0)) return std::nullopt;
    const QByteArray head = file.read(kHeaderBytes);
    if (head.size() != kHeaderBytes || !head.startsWith("BM")) return std::nullopt;
    const qint64 offset = LittleEndian(head, 10, 4);
    const qint64 infoSize = LittleEndian(head, 14, 4);
    const qint64 width = LittleEndian(head, 18, 4);
    const qint64 height = LittleEndian(head, 22, 4);  // above 2^31: a top-down picture
    const qint64 planes = LittleEndian(head, 26, 2);
    const int bits = int(LittleEndian(head, 28, 2));
    const qint64 compression = LittleEndian(head, 30, 4);
    const qint64 coloursUsed = LittleEndian(head, 46, 4);
    if (offset != kHeaderBytes || infoSize != kInfoHeader || planes != 1 ||
        (bits != 4 && bits != 8) || compression != 0 || coloursUsed != kColours || width < 1 ||
        height < 1 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
        return std::nullopt;
    }
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    if (file.size() < offset + rowBytes * height) return std::nullopt;
    PixelImage picture(int(width), int(height), PixelImage::Format::Mono);
    if (picture.IsNull()) return std::nullopt;
    QList<Rgb> table;
    for (int i = 0; i < kColours; ++i) {
        const int at = kFileHeader + kInfoHeader + 4 * i;
        table.append(MakeRgb(uchar(head[at + 2]), uchar(head[at + 1]), uchar(head[at])));
    }
    picture.SetColourTable(table);
    // Rows from the bottom up, a few hundred kilobytes at a time.
    const qint64 rowsAtOnce = std::max<qint64>(1, (qint64(256) << 10) / rowBytes);
    std::vector<uchar> rows(size_t(rowsAtOnce * rowBytes));
    for (qint64 done = 0; done < height;) {
        const qint64 count = std::min(rowsAtOnce, height - done);
        if (file.read(reinterpret_cast<char*>(rows.data()), count * rowBytes) != count * rowBytes)
            return std::nullopt;
        for (qint64 k = 0; k < count; ++k) {
            const int y = int(height - 1 - (done + k));
            if (!PackRow(rows.data() + k * rowBytes, bits, width, picture.Row(y)))
                return std::nullopt;
        }
        done += count;
    }
    return picture;
}

}  // namespace glyphoria
