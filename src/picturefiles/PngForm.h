// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <array>

#include <QList>
#include <QtGlobal>

#include "base/PixelImage.h"

namespace glyphoria {

// How a PNG file stores a picture's pixels: the smallest form that keeps
// every pixel exactly, chosen from the colours the picture can hold before it
// is drawn. Pixels come as unpremultiplied ARGB, alpha 255 (opaque) or 0 (the
// background shows through; the colour is kept all the same).
//
// - at most 256 colours: a palette of 1, 2, 4 or 8 bits a pixel, the
//   transparent entries first so that the tRNS chunk stays short; grey levels
//   instead when every colour is an opaque grey that fewer or as many bits
//   hold exactly (no palette needed);
// - more, all opaque: 24-bit RGB;
// - otherwise RGBA.
class PngForm {
public:
    enum class Kind { Palette, Grey, Rgb, Rgba };

    // The form for a picture holding some or all of `colours`.
    static PngForm For(const QList<Rgb>& colours);
    // A palette of `depth` bits a pixel (1, 2, 4 or 8) for opaque colours
    // that fit in it, sorted as For sorts them: for files whose depths are
    // not PNG's choice (a BMP palette has no 2-bit form).
    static PngForm PaletteOfDepth(const QList<Rgb>& opaque, int depth);
    // The distinct colours of the image (ARGB, alpha reduced to 0 or 255),
    // at most `atMost` of them.
    static QList<Rgb> ColoursOf(const PixelImage& image, qsizetype atMost = 257);

    Kind Type() const { return kind_; }
    int BitDepth() const { return bitDepth_; }
    // The PNG colour type of the IHDR chunk (0 grey, 2 RGB, 3 palette, 6 RGBA).
    int ColourType() const;
    // The palette's colours, transparent ones first; empty unless Palette.
    const QList<Rgb>& Palette() const { return palette_; }
    // How many leading palette entries are transparent.
    int TransparentEntries() const { return transparentEntries_; }

    // Stores pixels of `colour` as the form's colour `as`: a picture whose
    // only transparent colour is used nowhere opaque is drawn opaque, and its
    // pixels of that colour are the transparent ones. False when `as` is not
    // a colour of a palette form.
    bool Alias(Rgb colour, Rgb as);

    // Bytes of one stored row of `width` pixels, the filter byte not counted.
    qint64 RowBytes(qint64 width) const { return (width * bitsPerPixel_ + 7) / 8; }

    // Makes one stored row (RowBytes(width) bytes) from drawing pixels, each
    // filling `zoom` columns, the last block cut at `width`; `pixels` holds
    // ceil(width / zoom) of them. False when a pixel is not of the form's
    // colours (a colour list that missed one): the picture would be wrong.
    bool EncodeRow(const Rgb* pixels, qint64 zoom, qint64 width, uchar* row) const;

    struct Slot {
        Rgb Colour = 0;
        qint16 Index = -1;
    };
    // Pictures of up to this many colours (text in one colour on a
    // background, say) are encoded by comparing each pixel with every colour.
    static constexpr int kFew = 4;

private:
    // 512 slots for at most 256 colours: few collisions, one cache line of
    // probing at most.
    static constexpr int kSlots = 512;

    static PngForm PaletteOf(QList<Rgb> clear, const QList<Rgb>& opaque);
    static PngForm GreyOf(const QList<Rgb>& opaque, int depth);
    void BuildIndex();
    static size_t SlotOf(Rgb colour);
    void Insert(Rgb colour, int index);
    int IndexOf(Rgb colour) const;
    bool EncodeIndexed(const Rgb* pixels, qint64 zoom, qint64 width, uchar* row) const;
    bool EncodeFew(const Rgb* pixels, qint64 width, uchar* row) const;
    bool EncodeDirect(const Rgb* pixels, qint64 zoom, qint64 width, uchar* row) const;

    Kind kind_ = Kind::Rgba;
    int bitDepth_ = 8;
    int bitsPerPixel_ = 32;
    QList<Rgb> palette_;
    int transparentEntries_ = 0;
    std::array<Slot, kSlots> slots_{};
    std::array<Slot, kFew> few_{};  // the colours while there are at most kFew
    int colours_ = 0;               // colours looked up, aliases included
};

}  // namespace glyphoria
