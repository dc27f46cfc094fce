// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <memory>
#include <optional>

#include <QIODevice>
#include <QtGlobal>

#include "base/Failure.h"
#include "picturefiles/BmpForm.h"
#include "render/Zoom.h"

namespace glyphoria {

// Writes a BMP file row by row while the rows are being made: 24-bit, or
// with the palette of a BmpForm. Qt's BMP
// writer takes a whole PixelImage, which for the long pictures of fitted
// documents would mean holding hundreds of megabytes only to write them out;
// this writer holds no more than its write buffer.
//
// The file is top-down (a negative height in the header), so rows go out in
// the order they are drawn, and a band drawn in PixelImage::Format::Bgr888 (three
// bytes B G R a pixel, rows padded to four bytes, the layout of the file's
// rows) is written straight from its own memory.
class BmpStreamWriter {
public:
    static constexpr qint64 kHeaderBytes = 14 + 40;        // file header and BITMAPINFOHEADER
    static constexpr qint64 kMaxFileBytes = 0xFFFFFFFFLL;  // the header's 32-bit size field
    static constexpr qint64 kDefaultBufferBytes = 1 << 20;

    // Bytes of one stored 24-bit row: three a pixel, padded to a multiple of four.
    static qint64 RowBytes(qint64 width) { return BmpForm::RowBytes(width, 24); }
    // The headers and the palette.
    static qint64 HeaderBytes(const BmpForm& form) {
        return kHeaderBytes + 4 * form.Palette().size();
    }
    static qint64 FileBytes(qint64 width, qint64 height, const BmpForm& form = {}) {
        return HeaderBytes(form) + form.RowBytes(width) * height;
    }
    // Nothing when a BMP file of the form can describe a picture of this
    // size; otherwise a failure saying why not.
    [[nodiscard]] static std::optional<Failure> CheckSize(qint64 width, qint64 height,
                                                          const BmpForm& form = {});

    // For a size that passed CheckSize. The buffer holds at least one row.
    BmpStreamWriter(QIODevice& device, qint64 width, qint64 height,
                    qint64 bufferBytes = kDefaultBufferBytes, const BmpForm& form = {});

    // Writes the file and information headers, and the palette.
    [[nodiscard]] std::optional<Failure> WriteHeader();

    // Adds `count` rows already in the file's layout, top one first.
    [[nodiscard]] std::optional<Failure> WriteRows(const uchar* rows, qint64 count);

    // Adds the next row, `copies` times over, from three-byte B G R pixels
    // (24 bits) or Rgb pixels (a palette): enlarged by the zoom
    // (Zoom::MagnifyRow), so `pixels` holds zoom.DrawingSize(width) of them.
    // Fails on a pixel that is none of the palette's colours.
    [[nodiscard]] std::optional<Failure> WriteRow(const uchar* pixels, const Zoom& zoom,
                                                  qint64 copies = 1);

    // Writes what is buffered; fails unless exactly `height` rows came.
    [[nodiscard]] std::optional<Failure> Finish();

    // The picture's rows handed over so far.
    qint64 RowsWritten() const { return rowsWritten_; }

    // What a row with a colour outside the palette fails with.
    static Failure UnknownColour();

    // Makes one stored row of a picture `width` pixels wide (RowBytes(width)
    // bytes, padding zero) from pixels as WriteRow takes them, for rows made
    // elsewhere and handed to WriteRows; false as WriteRow fails.
    static bool EncodeRow(const uchar* pixels, const Zoom& zoom, qint64 width, uchar* row,
                          const BmpForm& form = {});

private:
    [[nodiscard]] std::optional<Failure> Reserve(qint64 rows);
    [[nodiscard]] std::optional<Failure> Flush();
    [[nodiscard]] std::optional<Failure> WriteBytes(const uchar* data, qint64 size);

    QIODevice& device_;
    qint64 width_, height_;
    BmpForm form_;
    qint64 rowBytes_;
    qint64 capacity_;                  // bytes the buffer holds
    std::unique_ptr<uchar[]> buffer_;  // not cleared: every byte is written before use
    qint64 used_ = 0;
    qint64 rowsWritten_ = 0;
};

}  // namespace glyphoria
