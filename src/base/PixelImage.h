// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QList>
#include <QMetaType>
#include <QSharedDataPointer>
#include <QSize>
#include <QtGlobal>

#include "base/Rgb.h"

namespace glyphoria {

// The program's picture in memory: rows of pixels in one of a few layouts,
// each row padded to a multiple of four bytes (as Qt's images, so that the
// window can show the rows where they are). Copies share the pixels until
// one of them is written (Row(), SetPixel(), Fill() ... detach).
class PixelImage {
public:
    enum class Format {
        Invalid,
        Rgb32,     // 0xFFRRGGBB in a native 32-bit word
        Argb32,    // 0xAARRGGBB, not premultiplied
        Indexed8,  // one byte a pixel into the colour table
        Mono,      // one bit a pixel into the colour table, most significant bit first
        MonoLsb,   // the same, least significant bit first
        Bgr888,    // three bytes a pixel: blue, green, red (the rows of a 24-bit BMP)
    };

    // The widest row, in bits, that a picture may have (rows counted in bytes
    // must fit an int, as Qt's images require).
    static constexpr qint64 kMaxRowBits = qint64(0x7FFFFFFF) - 31;
    // The most bytes a picture may take: 128 TiB, the address space of a
    // 64-bit process. A larger one is refused by arithmetic, never asked for.
    static constexpr qint64 kMaxBytes = qint64(1) << 47;

    PixelImage();
    // New pixels read as 0 (black, or index 0). IsNull() when the size is not
    // positive, a row would be wider than kMaxRowBits, the picture would take
    // more than kMaxBytes, or memory fails.
    PixelImage(int width, int height, Format format);
    PixelImage(QSize size, Format format) : PixelImage(size.width(), size.height(), format) {}
    // A picture over rows that the caller keeps (bytesPerLine apart, a
    // multiple of 4) for as long as the picture and its copies are used:
    // written in place, until a copy is written to (which copies first).
    static PixelImage Over(uchar* rows, int width, int height, qsizetype bytesPerLine,
                           Format format);
    ~PixelImage();
    PixelImage(const PixelImage&);
    PixelImage(PixelImage&&) noexcept;
    PixelImage& operator=(const PixelImage&);
    PixelImage& operator=(PixelImage&&) noexcept;

    bool IsNull() const { return !d_; }
    int Width() const;
    int Height() const;
    QSize Size() const { return QSize(Width(), Height()); }
    Format PixelFormat() const;
    static int BitsPerPixel(Format format);
    static bool HasColourTable(Format format);
    // Whether the layout keeps alpha: Argb32, or a colour table with an
    // entry that is not opaque.
    bool HasAlpha() const;

    // Whether no copy shares these pixels: writing to them then copies nothing.
    bool IsDetached() const;

    qsizetype BytesPerLine() const;
    qsizetype SizeInBytes() const { return BytesPerLine() * Height(); }
    uchar* Row(int y);  // detaches
    const uchar* Row(int y) const;
    const uchar* ConstRow(int y) const { return Row(y); }

    const QList<Rgb>& ColourTable() const;
    void SetColourTable(QList<Rgb> table);

    // The colour of a pixel, through the colour table for the palette formats
    // (an index the table lacks reads as in Qt's images: clear black, white for
    // the second index of a bit picture, or grey levels in a byte picture
    // without a table); opaque for Rgb32 and Bgr888.
    Rgb Pixel(int x, int y) const;
    // Rgb32 stores the colour opaque, Bgr888 drops the alpha; not for the
    // palette formats (use SetPixelIndex).
    void SetPixel(int x, int y, Rgb rgb);
    int PixelIndex(int x, int y) const;
    void SetPixelIndex(int x, int y, int index);

    // Every pixel the colour (for the palette formats: the index).
    void Fill(Rgb rgbOrIndex);
    // The area, with what lies outside this picture read as 0; null when the
    // area is empty.
    PixelImage Copy(int x, int y, int width, int height) const;
    // The same pixels in another layout. To Rgb32 alpha is dropped; to Argb32
    // opaque pixels stay opaque; to Bgr888 alpha is dropped. To Indexed8 only
    // exactly: a table of the colours in the order they first appear, null
    // when there are more than 256. Other layouts are refused (null).
    PixelImage ConvertedTo(Format format) const;

    // Same size and format and the same colours pixel for pixel (palette
    // pictures compared through their tables), whatever the padding holds.
    bool operator==(const PixelImage& other) const;
    bool operator!=(const PixelImage& other) const { return !(*this == other); }

private:
    struct Data;
    QExplicitlySharedDataPointer<Data> d_;
    void Detach();
    Rgb TableColour(int index) const;
};

}  // namespace glyphoria

Q_DECLARE_METATYPE(glyphoria::PixelImage)
