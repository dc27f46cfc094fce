// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/BmpStreamWriter.h"
#include "picturefiles/PictureFormat.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace glyphoria {

namespace {

// Streams a picture to a device as an uncompressed top-down BMP, either 24-bit or with a palette.
// A caller passes the size through CheckSize, constructs the writer, calls WriteHeader, then
// supplies rows from the top down, and ends with Finish. Single rows are encoded into a buffer and
// repeated there, while ready-made blocks of rows go straight to the device after the buffer is
// emptied. Both routes share one row count, which keeps the picture from growing past its height
// and lets Finish detect missing rows.
void PutLittleEndian(uchar* at, quint64 value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<uchar>(value >> (8 * i));
}

// What every picture file of the program states, whichever writer makes it.
constexpr quint32 kPixelsPerMetre = PictureFormat::kPixelsPerMetre;

}  // namespace

std::optional<Failure> BmpStreamWriter::CheckSize(qint64 width, qint64 height,
                                                  const BmpForm& form) {
    // The header stores both sides as signed 32-bit numbers, and the height must still fit once
    // negated.
    constexpr qint64 maxSide = std::numeric_limits<qint32>::max();
    // Refusing a width below 1 here also keeps the row size in the division below from being zero.
    if (width < 1 || height < 1 || width > maxSide || height > maxSide) {
        return Failure{
            kInvalidArgument,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                     "a BMP file cannot hold a picture of %1 x %2 pixels"),
                   {width, height})};
    }
    // Checked by division, so that the product cannot overflow.
    if (height > (kMaxFileBytes - HeaderBytes(form)) / form.RowBytes(width)) {
        return Failure{
            kOverflow,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                     "the picture would be %1 x %2 pixels, more than the 4 GB "
                                     "(%3 bytes) a BMP file can hold"),
                   {width, height, kMaxFileBytes})};
    }
    return std::nullopt;
}

// Members are initialised in the order the class declares them: the row size feeds the capacity,
// which feeds the buffer, so the fields must keep that order. The device is held by reference and
// must outlive the writer.
BmpStreamWriter::BmpStreamWriter(QIODevice& device, qint64 width, qint64 height, qint64 bufferBytes,
                                 const BmpForm& form)
    : device_(device),
      width_(width),
      height_(height),
      form_(form),
      rowBytes_(form.RowBytes(width)),
      capacity_(std::max(bufferBytes, rowBytes_)),
      buffer_(new uchar[static_cast<size_t>(capacity_)]) {}

std::optional<Failure> BmpStreamWriter::WriteHeader() {
    const QList<Rgb> palette = form_.Palette();
    const qint64 headerBytes = HeaderBytes(form_);
    // Starting from zeros covers the fields not set below, such as the reserved ones, and the
    // fourth byte of each palette entry.
    std::vector<uchar> header(static_cast<size_t>(headerBytes), 0);
    const quint64 imageBytes = quint64(rowBytes_) * quint64(height_);
    header[0] = 'B';
    header[1] = 'M';
    PutLittleEndian(&header[2], quint64(headerBytes) + imageBytes, 4);  // file size
    PutLittleEndian(&header[10], quint64(headerBytes), 4);              // offset of the pixels
    PutLittleEndian(&header[14], 40, 4);                                // information header size
    PutLittleEndian(&header[18], quint64(width_), 4);
    // The conversion wraps, and its low four bytes are the signed 32-bit value: a height of 2 is
    // stored as FE FF FF FF.
    PutLittleEndian(&header[22], quint64(-height_), 4);  // negative: top row first
    PutLittleEndian(&header[26], 1, 2);                  // planes
    PutLittleEndian(&header[28], quint64(form_.BitsPerPixel()), 2);
    PutLittleEndian(&header[30], 0, 4);  // no compression
    PutLittleEndian(&header[34], imageBytes, 4);
    PutLittleEndian(&header[38], kPixelsPerMetre, 4);
    PutLittleEndian(&header[42], kPixelsPerMetre, 4);
    // Colours used: the palette's entries (0 without one); important: all.
    PutLittleEndian(&header[46], quint64(palette.size()), 4);
    for (qsizetype i = 0; i < palette.size(); ++i) {
        uchar* entry = &header[static_cast<size_t>(kHeaderBytes + 4 * i)];
        entry[0] = static_cast<uchar>(RgbBlue(palette[i]));
        entry[1] = static_cast<uchar>(RgbGreen(palette[i]));
        entry[2] = static_cast<uchar>(RgbRed(palette[i]));
    }
    return WriteBytes(header.data(), headerBytes);
}

// Counts rows before they are encoded or written. A request that would pass the height is refused
// whole and leaves the count unchanged.
std::optional<Failure> BmpStreamWriter::Reserve(qint64 rows) {
    if (rowsWritten_ + rows > height_) {
        return Failure{
            kInvalidArgument,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "more rows than the picture's %1"),
                   {height_})};
    }
    rowsWritten_ += rows;
    return std::nullopt;
}

std::optional<Failure> BmpStreamWriter::WriteRows(const uchar* rows, qint64 count) {
    if (auto failure = Reserve(count)) return failure;
    // Rows buffered by WriteRow come earlier in the picture, so they must reach the device before
    // this block.
    if (auto failure = Flush()) return failure;
    return WriteBytes(rows, count * rowBytes_);
}

bool BmpStreamWriter::EncodeRow(const uchar* pixels, const Zoom& zoom, qint64 width, uchar* row,
                                const BmpForm& form) {
    if (form.Indexed()) {
        return form.EncodeRow(reinterpret_cast<const Rgb*>(pixels), zoom.Factor(), width, row);
    }
    zoom.MagnifyRow(pixels, row, width, 3);
    uchar* padding = row + width * 3;
    // A 24-bit row 10 pixels wide has 30 bytes of colour and 32 stored, so two bytes are cleared;
    // a width divisible by four clears none.
    std::memset(padding, 0, static_cast<size_t>(row + RowBytes(width) - padding));
    return true;
}

std::optional<Failure> BmpStreamWriter::WriteRow(const uchar* pixels, const Zoom& zoom,
                                                 qint64 copies) {
    if (copies <= 0) return std::nullopt;
    if (auto failure = Reserve(copies)) return failure;
    // The capacity is at least one row, so there is always room after a flush.
    if (capacity_ - used_ < rowBytes_) {
        if (auto failure = Flush()) return failure;
    }
    uchar* first = buffer_.get() + used_;
    if (!EncodeRow(pixels, zoom, width_, first, form_)) return UnknownColour();
    // Advanced only once the row is encoded, so a row with an unknown colour is not flushed.
    used_ += rowBytes_;
    // The row is encoded once and then duplicated. With room for three rows, two already used and
    // four copies wanted, the first fills the buffer; the second triggers a flush and moves to the
    // front, and the last two follow it, leaving three rows buffered.
    for (qint64 copy = 1; copy < copies; ++copy) {
        if (capacity_ - used_ < rowBytes_) {
            // The buffer is written out; the row, still in it, moves to the
            // front as the next copy.
            if (auto failure = Flush()) return failure;
            if (first != buffer_.get()) std::memmove(buffer_.get(), first, size_t(rowBytes_));
            first = buffer_.get();
            used_ = rowBytes_;
            continue;
        }
        std::memcpy(buffer_.get() + used_, first, static_cast<size_t>(rowBytes_));
        used_ += rowBytes_;
    }
    return std::nullopt;
}

Failure BmpStreamWriter::UnknownColour() {
    return Failure{kInvalidArgument,
                   Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                            "a pixel's colour is not in the picture's palette"),
                          {})};
}

std::optional<Failure> BmpStreamWriter::Finish() {
    if (auto failure = Flush()) return failure;
    // Reserve rules out too many rows, so a difference here means too few.
    if (rowsWritten_ != height_) {
        return Failure{
            kInvalidArgument,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "%1 of the picture's %2 rows were made"),
                   {rowsWritten_, height_})};
    }
    return std::nullopt;
}

// Only the fill mark is reset; the bytes stay in place, which WriteRow relies on when it moves a
// row to the front after flushing.
std::optional<Failure> BmpStreamWriter::Flush() {
    const qint64 size = used_;
    used_ = 0;
    return WriteBytes(buffer_.get(), size);
}

std::optional<Failure> BmpStreamWriter::WriteBytes(const uchar* data, qint64 size) {
    // A device may accept only part of the data: if 60 of 100 bytes are taken, the next pass
    // offers the other 40. A result of zero counts as failure, so the loop cannot spin without
    // progress.
    while (size > 0) {
        const qint64 written = device_.write(reinterpret_cast<const char*>(data), size);
        if (written <= 0) {
            return Failure{kDeviceIO,
                           Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "cannot write: %1"),
                                  {device_.errorString()})};
        }
        data += written;
        size -= written;
    }
    return std::nullopt;
}

}  // namespace glyphoria
