// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "base/PixelImage.h"

#include <QHash>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace glyphoria {

namespace {

// Keeps pictures as reference-counted blocks of pixel rows and reads, writes, converts and
// compares them. A PixelImage is one pointer to a Data, null for a null picture; copying it shares
// the block, and the writing methods detach first, so the others keep their pixels. Pixels lie
// either in a buffer the block owns, from calloc or malloc and therefore released with free, or in
// rows the caller owns. Single-pixel access goes through Row, which does not check coordinates,
// and the palette formats go through PixelIndex and the colour table.
struct FreeBytes {
    void operator()(uchar* bytes) const { std::free(bytes); }
};

// Rows of the format in memory: the bits of a row rounded up to whole 32-bit words.
qint64 RowBytes(int width, PixelImage::Format format) {
    // Three Bgr888 pixels are 72 bits, so (72 + 31) / 32 = 3 words or 12 bytes. The product is
    // taken in 64 bits because width times 32 can exceed an int.
    return (qint64(width) * PixelImage::BitsPerPixel(format) + 31) / 32 * 4;
}

}  // namespace

// The block that copies share. Rows is the pointer to use for pixels; Bytes only owns memory and
// stays null when the rows belong to the caller.
struct PixelImage::Data : QSharedData {
    int Width = 0;
    int Height = 0;
    Format PixelFormat = Format::Invalid;
    qsizetype BytesPerLine = 0;
    // calloc: new pixels read as 0, and a large picture costs nothing until it is drawn on.
    std::unique_ptr<uchar[], FreeBytes> Bytes;
    uchar* Rows = nullptr;  // Bytes, or the caller's rows (Over)
    QList<Rgb> Table;

    Data() = default;
    // Runs when a shared block is detached. The new block always owns its pixels, even when the
    // other one lay over the caller's rows. The row distance is kept, so padding is copied too,
    // and rows given to Over must be readable for bytesPerLine times height bytes.
    Data(const Data& other)
        : QSharedData(other),
          Width(other.Width),
          Height(other.Height),
          PixelFormat(other.PixelFormat),
          BytesPerLine(other.BytesPerLine),
          Table(other.Table) {
        const size_t size = size_t(BytesPerLine) * size_t(Height);
        Bytes.reset(static_cast<uchar*>(std::malloc(size)));
        Rows = Bytes.get();
        // Without memory Rows stays null while the size remains set; the writing methods test for
        // that before they touch a pixel.
        if (Rows) std::memcpy(Rows, other.Rows, size);
    }
};

// These are defaulted here and not in the header because the shared pointer needs the complete
// Data to copy or destroy it.
PixelImage::PixelImage() = default;
PixelImage::~PixelImage() = default;
PixelImage::PixelImage(const PixelImage&) = default;
PixelImage::PixelImage(PixelImage&&) noexcept = default;
PixelImage& PixelImage::operator=(const PixelImage&) = default;
PixelImage& PixelImage::operator=(PixelImage&&) noexcept = default;

// Each early return leaves d_ null, which is how failure is reported.
PixelImage::PixelImage(int width, int height, Format format) {
    if (width <= 0 || height <= 0 || format == Format::Invalid) return;
    if (qint64(width) * BitsPerPixel(format) > kMaxRowBits) return;
    const qint64 bytesPerLine = RowBytes(width, format);
    // Dividing the limit avoids multiplying row size by height, a product that could overflow
    // before it was compared.
    if (bytesPerLine > kMaxBytes / height) return;
    auto data = new Data;
    data->Width = width;
    data->Height = height;
    data->PixelFormat = format;
    data->BytesPerLine = qsizetype(bytesPerLine);
    data->Bytes.reset(static_cast<uchar*>(std::calloc(size_t(height), size_t(bytesPerLine))));
    if (!data->Bytes) {
        delete data;
        return;
    }
    data->Rows = data->Bytes.get();
    d_ = data;
}

PixelImage PixelImage::Over(uchar* rows, int width, int height, qsizetype bytesPerLine,
                            Format format) {
    PixelImage image;
    // Pixels of the 32-bit formats are read as whole words and Fill writes words across the rows,
    // hence the multiple of 4. A distance larger than the row needs is accepted.
    if (rows == nullptr || width <= 0 || height <= 0 || format == Format::Invalid ||
        bytesPerLine < RowBytes(width, format) || bytesPerLine % 4 != 0)
        return image;
    auto data = new Data;
    data->Width = width;
    data->Height = height;
    data->PixelFormat = format;
    data->BytesPerLine = bytesPerLine;
    data->Rows = rows;
    image.d_ = data;
    return image;
}

int PixelImage::Width() const { return d_ ? d_->Width : 0; }
int PixelImage::Height() const { return d_ ? d_->Height : 0; }
PixelImage::Format PixelImage::PixelFormat() const {
    return d_ ? d_->PixelFormat : Format::Invalid;
}
qsizetype PixelImage::BytesPerLine() const { return d_ ? d_->BytesPerLine : 0; }

int PixelImage::BitsPerPixel(Format format) {
    switch (format) {
        case Format::Rgb32:
        case Format::Argb32:
            return 32;
        case Format::Bgr888:
            return 24;
        case Format::Indexed8:
            return 8;
        case Format::Mono:
        case Format::MonoLsb:
            return 1;
        case Format::Invalid:
            break;
    }
    return 0;
}

bool PixelImage::HasColourTable(Format format) {
    return format == Format::Indexed8 || format == Format::Mono || format == Format::MonoLsb;
}

bool PixelImage::HasAlpha() const {
    if (PixelFormat() == Format::Argb32) return true;
    if (!d_ || !HasColourTable(d_->PixelFormat)) return false;
    return std::any_of(d_->Table.cbegin(), d_->Table.cend(),
                       [](Rgb rgb) { return RgbAlpha(rgb) != 255; });
}

bool PixelImage::IsDetached() const { return d_ && d_->ref.loadRelaxed() == 1; }

// The explicitly shared pointer never copies by itself, so a new method that writes to the block
// must call this first. It copies only when another picture shares the block.
void PixelImage::Detach() {
    if (d_) d_.detach();
}

// The pointer is good for writing only while no copy is made: after a later copy, writes through
// the old pointer would show in both pictures. Call again to detach.
uchar* PixelImage::Row(int y) {
    if (!d_) return nullptr;
    Detach();
    if (!d_->Rows) return nullptr;  // the copy found no memory
    return d_->Rows + qsizetype(y) * d_->BytesPerLine;
}

const uchar* PixelImage::Row(int y) const {
    return d_ && d_->Rows ? d_->Rows + qsizetype(y) * d_->BytesPerLine : nullptr;
}

const QList<Rgb>& PixelImage::ColourTable() const {
    // A lasting empty list, since a null picture has no table to return a reference to.
    static const QList<Rgb> none;
    return d_ ? d_->Table : none;
}

void PixelImage::SetColourTable(QList<Rgb> table) {
    if (!d_) return;
    Detach();
    d_->Table = std::move(table);
}

// A picture without a palette, or a null one, gives -1 without touching the row.
int PixelImage::PixelIndex(int x, int y) const {
    const uchar* row = Row(y);
    switch (PixelFormat()) {
        case Format::Indexed8:
            return row[x];
        case Format::Mono:
            // For x = 10 this reads byte 1 and shifts by 7 - 2 = 5; MonoLsb shifts the same byte
            // by 2.
            return (row[x >> 3] >> (7 - (x & 7))) & 1;
        case Format::MonoLsb:
            return (row[x >> 3] >> (x & 7)) & 1;
        default:
            return -1;
    }
}

void PixelImage::SetPixelIndex(int x, int y, int index) {
    const Format format = PixelFormat();
    if (!HasColourTable(format)) return;
    uchar* row = Row(y);
    if (!row) return;
    if (format == Format::Indexed8) {
        row[x] = uchar(index);
        return;
    }
    // For x = 10 the mask is 0x20 in Mono and 0x04 in MonoLsb. Only the lowest bit of the index
    // counts.
    const uchar bit = format == Format::Mono ? uchar(0x80 >> (x & 7)) : uchar(1 << (x & 7));
    if (index & 1)
        row[x >> 3] |= bit;
    else
        row[x >> 3] &= uchar(~bit);
}

Rgb PixelImage::Pixel(int x, int y) const {
    const uchar* row = Row(y);
    switch (PixelFormat()) {
        case Format::Rgb32:
            // The top byte of a stored word may hold anything, for example in rows given to Over,
            // so the colour is made opaque on reading.
            return 0xFF000000u | reinterpret_cast<const Rgb*>(row)[x];
        case Format::Argb32:
            return reinterpret_cast<const Rgb*>(row)[x];
        case Format::Bgr888: {
            const uchar* p = row + 3 * qsizetype(x);
            return MakeRgb(p[2], p[1], p[0]);
        }
        case Format::Indexed8:
        case Format::Mono:
        case Format::MonoLsb:
            return TableColour(PixelIndex(x, y));
        case Format::Invalid:
            break;
    }
    return 0;
}

// Needs a picture that is not null and an index from PixelIndex of a palette format, which is
// never negative.
Rgb PixelImage::TableColour(int index) const {
    const QList<Rgb>& table = d_->Table;
    if (index < table.size()) return table[index];
    // What Qt's images show for an index beyond the table, so that a picture
    // reads the same in the window and in the core: grey levels for a byte
    // picture without a table, else clear black; black and white for a bit picture.
    if (d_->PixelFormat == Format::Indexed8)
        return table.isEmpty() ? MakeRgb(index, index, index) : MakeRgb(0, 0, 0, 0);
    return index == 0 ? MakeRgb(0, 0, 0) : MakeRgb(255, 255, 255);
}

void PixelImage::SetPixel(int x, int y, Rgb rgb) {
    const Format format = PixelFormat();
    Q_ASSERT(!HasColourTable(format));
    // Where the assertion is compiled out, the call does nothing for these formats.
    if (format == Format::Invalid || HasColourTable(format)) return;
    uchar* row = Row(y);
    if (!row) return;
    if (format == Format::Bgr888) {
        uchar* p = row + 3 * qsizetype(x);
        p[0] = uchar(RgbBlue(rgb));
        p[1] = uchar(RgbGreen(rgb));
        p[2] = uchar(RgbRed(rgb));
        return;
    }
    reinterpret_cast<Rgb*>(row)[x] = format == Format::Rgb32 ? (rgb | 0xFF000000u) : rgb;
}

void PixelImage::Fill(Rgb rgbOrIndex) {
    if (!d_) return;
    Detach();
    if (!d_->Rows) return;
    const Format format = d_->PixelFormat;
    // Padding is included, so filling a picture made by Over also overwrites the gaps between the
    // caller's rows, except in Bgr888, which goes pixel by pixel.
    const qsizetype size = d_->BytesPerLine * d_->Height;
    uchar* bytes = d_->Rows;
    switch (format) {
        case Format::Rgb32:
        case Format::Argb32: {
            const Rgb value = format == Format::Rgb32 ? (rgbOrIndex | 0xFF000000u) : rgbOrIndex;
            std::fill_n(reinterpret_cast<Rgb*>(bytes), size / 4, value);
            return;
        }
        case Format::Indexed8:
            std::memset(bytes, int(rgbOrIndex & 0xFF), size_t(size));
            return;
        case Format::Mono:
        case Format::MonoLsb:
            // One byte value sets eight pixels at once, in either bit order.
            std::memset(bytes, (rgbOrIndex & 1) ? 0xFF : 0, size_t(size));
            return;
        case Format::Bgr888:
            for (int y = 0; y < d_->Height; ++y)
                for (int x = 0; x < d_->Width; ++x) SetPixel(x, y, rgbOrIndex);
            return;
        case Format::Invalid:
            return;
    }
}

PixelImage PixelImage::Copy(int x, int y, int width, int height) const {
    PixelImage copy(width, height, PixelFormat());
    if (copy.IsNull()) return copy;
    // Set directly, as the new picture is not shared yet; it has to be done even if the areas do
    // not overlap.
    copy.d_->Table = ColourTable();
    const int bits = BitsPerPixel(PixelFormat());
    // The columns and rows both pictures share.
    const int left = std::max(x, 0), right = std::min(x + width, Width());
    // With x = -2 and width 5 on a picture 10 wide, left is 0 and right is 3: source column 0
    // lands in column 2, and the first two columns keep the zeros they were created with.
    const int top = std::max(y, 0), bottom = std::min(y + height, Height());
    for (int row = top; row < bottom; ++row) {
        if (bits >= 8) {
            // A negative width would turn into a huge size_t in memcpy. The columns are the same
            // for every row, so no later row has anything to copy either.
            if (right <= left) break;
            const int bytes = bits / 8;
            std::memcpy(copy.Row(row - y) + qsizetype(left - x) * bytes,
                        Row(row) + qsizetype(left) * bytes, size_t(right - left) * size_t(bytes));
        } else {
            // Bits may start at a different place within their bytes in the two pictures, so they
            // are moved singly.
            for (int column = left; column < right; ++column)
                copy.SetPixelIndex(column - x, row - y, PixelIndex(column, row));
        }
    }
    return copy;
}

namespace {

// The exact palette form of a picture: null when it holds more than 256 colours.
PixelImage ToIndexed8(const PixelImage& source) {
    PixelImage result(source.Width(), source.Height(), PixelImage::Format::Indexed8);
    if (result.IsNull()) return result;
    QList<Rgb> table;
    QHash<Rgb, int> indexOf;
    for (int y = 0; y < source.Height(); ++y) {
        uchar* row = result.Row(y);
        for (int x = 0; x < source.Width(); ++x) {
            const Rgb rgb = source.Pixel(x, y);
            auto found = indexOf.constFind(rgb);
            if (found == indexOf.cend()) {
                // Tested only when a new colour turns up, so exactly 256 colours still fit. Alpha
                // is part of the key: one colour at two opacities takes two entries.
                if (table.size() == 256) return PixelImage();
                found = indexOf.insert(rgb, int(table.size()));
                table.append(rgb);
            }
            // Pixels red, blue, red give the table {red, blue} and the indices 0, 1, 0.
            row[x] = uchar(*found);
        }
    }
    result.SetColourTable(std::move(table));
    return result;
}

}  // namespace

PixelImage PixelImage::ConvertedTo(Format format) const {
    // The result shares its pixels with this picture until one of them is written.
    if (IsNull() || format == PixelFormat()) return *this;
    if (format == Format::Indexed8) return ToIndexed8(*this);
    if (format != Format::Rgb32 && format != Format::Argb32 && format != Format::Bgr888)
        return PixelImage();
    PixelImage result(Width(), Height(), format);
    if (result.IsNull()) return result;
    const bool fromWords = PixelFormat() == Format::Rgb32 || PixelFormat() == Format::Argb32;
    for (int y = 0; y < Height(); ++y) {
        if (fromWords && format != Format::Bgr888) {
            // Rgb32 and Argb32 share their words: only alpha differs.
            const Rgb* from = reinterpret_cast<const Rgb*>(Row(y));
            Rgb* to = reinterpret_cast<Rgb*>(result.Row(y));
            // To Rgb32 this drops alpha; from Rgb32 it replaces a top byte that means nothing
            // there but would be read as alpha in Argb32.
            for (int x = 0; x < Width(); ++x) to[x] = from[x] | 0xFF000000u;
            continue;
        }
        for (int x = 0; x < Width(); ++x) result.SetPixel(x, y, Pixel(x, y));
    }
    return result;
}

bool PixelImage::operator==(const PixelImage& other) const {
    // The same block, or two null pictures. If just one is null, its size of 0 by 0 differs below.
    if (d_ == other.d_) return true;
    if (Width() != other.Width() || Height() != other.Height() ||
        PixelFormat() != other.PixelFormat())
        return false;
    const Format format = PixelFormat();
    // Whole bytes of a row that hold pixels and need no table to compare.
    const bool byBytes = format == Format::Argb32 || format == Format::Bgr888 ||
                         (format == Format::Indexed8 && ColourTable() == other.ColourTable());
    // Leaves out the padding. It is 0 for the bit formats, which are not compared by bytes.
    const size_t usedBytes = size_t(Width()) * size_t(BitsPerPixel(format) / 8);
    for (int y = 0; y < Height(); ++y) {
        if (byBytes) {
            if (std::memcmp(Row(y), other.Row(y), usedBytes) != 0) return false;
            continue;
        }
        if (format == Format::Rgb32) {
            // A word at a time, its top byte left out: it is no pixel.
            const auto* row = reinterpret_cast<const Rgb*>(Row(y));
            const auto* otherRow = reinterpret_cast<const Rgb*>(other.Row(y));
            Rgb differs = 0;
            // The words 0xFF102030 and 0x00102030 differ only in the top byte, which the mask
            // removes, so they count as equal.
            for (int x = 0; x < Width(); ++x) differs |= (row[x] ^ otherRow[x]) & 0x00FFFFFFu;
            if (differs != 0) return false;
            continue;
        }
        // Left for bit pictures and for byte pictures with different tables, where unequal indices
        // can mean the same colour: index 0 in {red, blue} equals index 1 in {blue, red}.
        for (int x = 0; x < Width(); ++x)
            if (Pixel(x, y) != other.Pixel(x, y)) return false;
    }
    return true;
}

}  // namespace glyphoria
