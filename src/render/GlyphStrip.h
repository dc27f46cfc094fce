// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <cstring>
#include <memory>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

#include <QList>

#include "base/PixelImage.h"
#include "fonts/FontRecord.h"
#include "fonts/RenderSettings.h"
#include "render/FntColour.h"
#include "render/InkSpan.h"

namespace glyphoria {

// The cells of a font's glyph strip that a picture draws, with every pixel
// already in the colour it is painted in: key-colour pixels in the back
// colour, FNT pixels tinted, PIC pixels as they are. A cell is GlyphWidth x
// GlyphHeight pixels of the strip as stored (StripPicture::CellOrigin); where
// a cell reaches outside the strip picture it shows Outside(). Only the cells
// named when the strip is made are painted beforehand, so a picture costs
// what its text uses, not what the font holds; any other cell is painted from
// the strip as it is drawn. It paints into pictures of four bytes a pixel
// (PixelImage::Format::Rgb32, the surfaces) and of three (PixelImage::Format::Bgr888,
// the bands written to BMP files).
class GlyphStrip {
public:
    // The colours of a mask strip: glyph pixels opaque, background clear.
    static constexpr Rgb kMaskOpaque = 0xFFFFFFFFu;
    static constexpr Rgb kMaskClear = 0xFF000000u;

    // The cells `glyphs` (0-based, each once, as TextLayout::Glyphs gives
    // them) of the strip painted in the colours of the picture made with the
    // settings.
    GlyphStrip(const PixelImage& strip, const FontRecord& font, const RenderSettings& settings,
               std::span<const qint32> glyphs);
    // The same cells as the transparency mask sees them: kMaskClear where the
    // picture shows the back colour (key pixels, and what lies outside the
    // strip where that is the back colour), kMaskOpaque elsewhere.
    GlyphStrip ForMask() const;

    // The inked columns of cell `glyph`: the columns where the picture shows
    // something other than the back colour (as the mask sees them), so what
    // lies outside the strip counts as ink for an FNT font and not for a PIC
    // font.
    static InkSpan InkOf(const PixelImage& strip, const FontRecord& font, qint32 glyph);
    // The same row by row: each row's columns from its first inked one to
    // its last (Width 0 for a row without ink).
    static std::vector<InkSpan> InkRowsOf(const PixelImage& strip, const FontRecord& font,
                                          qint32 glyph);

    // Whether a strip is read as it was decoded, at one bit or one byte a
    // pixel through its colour table (Mono, MonoLsb,
    // Indexed8), rather than at four bytes a pixel: a font of
    // Unifont's size then costs 8 MB instead of 67. Every other strip is
    // read as Rgb32.
    static bool KeepsCompact(const PixelImage& strip);

    // Whether a strip pixel is the font's key colour (its alpha aside): the
    // pixels painted in the back colour. A font without a key colour has none.
    static bool IsKey(Rgb pixel, const FontRecord& font) { return KeyTest(font)(pixel); }
    static bool HasKey(const FontRecord& font) { return IsRealColour(font.KeyColor); }
    // IsKey for one font, its key taken once: for loops over many pixels.
    class KeyTest {
    public:
        explicit KeyTest(const FontRecord& font)
            : hasKey_(HasKey(font)), key_(ToRgb(font.KeyColor)) {}
        bool operator()(Rgb pixel) const { return hasKey_ && (pixel | 0xFF000000u) == key_; }

    private:
        bool hasKey_;
        Rgb key_;
    };
    // Whether a cell shows the back colour where its strip point lies outside
    // the strip; otherwise it shows the tint of "no colour".
    static bool OutsideIsBackground(const FontRecord& font);

    // The colours the named cells paint (the outside colour among them where
    // one reaches beyond the strip), each once, in no particular order; at
    // most `atMost` of them, so that a photograph of a strip costs no more
    // than the question "more than atMost?" needs. Worked out once for the
    // strip and its copies (a run's pictures share one), on any thread.
    QList<Rgb> CellColours(qsizetype atMost) const;
    // The same with the colours of the pixels the mask (ForMask) clears
    // given alpha 0.
    QList<Rgb> TransparentCellColours(qsizetype atMost) const;

    // The bytes a pixel takes in a picture of that format: 3 for
    // Bgr888, 4 for Rgb32; 0 for formats it cannot paint.
    static int PixelBytes(PixelImage::Format format);

    // Paints rows [firstRow, firstRow + rows) and columns [firstColumn,
    // firstColumn + count) of cell `glyph` (all 0-based, within the cell)
    // into `target`, whose rows lie bytesPerLine apart, pixelBytes (3 or 4) a
    // pixel.
    // Inline, with plain loops: it runs for every cell drawn, and cell rows
    // are a few pixels wide, too few for a call to memmove to pay.
    void PaintCell(qint32 glyph, int firstRow, int rows, qint64 firstColumn, qint64 count,
                   uchar* target, qint64 bytesPerLine, int pixelBytes) const {
        const qint32 block =
            static_cast<quint64>(glyph) < static_cast<quint64>(blockCount_) ? blockOf_[glyph] : -1;
        if (block < 0) {
            PaintFromStrip(glyph, firstRow, rows, firstColumn, count, target, bytesPerLine,
                           pixelBytes);
            return;
        }
        const Plane& plane = pixelBytes == 3 ? packed_ : wide_;
        const uchar* source = plane.Bits + plane.BytesPerLine * (glyphHeight_ * block + firstRow) +
                              firstColumn * pixelBytes;
        CopyRows(source, plane.BytesPerLine, target, bytesPerLine, rows, count * pixelBytes);
    }

    // PaintCell for the ink of the cell alone: the pixels that are not the
    // key colour (nor outside the strip, where the outside is the
    // background); the others keep what the target holds.
    void PaintInk(qint32 glyph, int firstRow, int rows, qint64 firstColumn, qint64 count,
                  uchar* target, qint64 bytesPerLine, int pixelBytes) const {
        const qint32 block =
            static_cast<quint64>(glyph) < static_cast<quint64>(blockCount_) ? blockOf_[glyph] : -1;
        if (block < 0) {
            PaintFromStrip(glyph, firstRow, rows, firstColumn, count, target, bytesPerLine,
                           pixelBytes, true);
            return;
        }
        const Plane& plane = pixelBytes == 3 ? packed_ : wide_;
        const qint64 line = glyphHeight_ * block + firstRow;
        const uchar* source = plane.Bits + plane.BytesPerLine * line + firstColumn * pixelBytes;
        const uchar* ink = ink_ + glyphWidth_ * line + firstColumn;
        // A choice per pixel rather than a branch, so that the loops are
        // vectorised.
        for (int row = 0; row < rows; ++row) {
            if (pixelBytes == 4) {
                auto* to = reinterpret_cast<quint32*>(target);
                const auto* from = reinterpret_cast<const quint32*>(source);
                for (qint64 x = 0; x < count; ++x) to[x] = ink[x] ? from[x] : to[x];
            } else {
                for (qint64 x = 0; x < count * 3; ++x) {
                    target[x] = ink[x / 3] ? source[x] : target[x];
                }
            }
            source += plane.BytesPerLine;
            target += bytesPerLine;
            ink += glyphWidth_;
        }
    }

    // What a cell shows where its strip point lies outside the strip.
    Rgb Outside() const { return outside_; }
    // What a cell shows where the mask (ForMask) clears it: the back colour
    // of the settings, or kMaskClear in a mask strip.
    Rgb Back() const { return back_; }

    // Stores a colour as a picture of pixelBytes a pixel holds it: a native
    // Rgb, or B G R.
    static void PutPixel(uchar* target, Rgb colour, int pixelBytes) {
        if (pixelBytes == 4) {
            std::memcpy(target, &colour, sizeof colour);
            return;
        }
        target[0] = static_cast<uchar>(RgbBlue(colour));
        target[1] = static_cast<uchar>(RgbGreen(colour));
        target[2] = static_cast<uchar>(RgbRed(colour));
    }

private:
    // Copies `rows` rows of `bytes` bytes in pieces of 16 (or 8) bytes, the
    // last piece of a row overlapping the one before it rather than going
    // byte by byte: a cell row is a few dozen bytes.
    static void CopyRows(const uchar* source, qint64 sourceLine, uchar* target, qint64 targetLine,
                         int rows, qint64 bytes) {
        if (bytes >= 16) {
            for (int row = 0; row < rows; ++row, source += sourceLine, target += targetLine) {
                qint64 i = 0;
                for (; i + 16 <= bytes; i += 16) std::memcpy(target + i, source + i, 16);
                if (i < bytes) std::memcpy(target + bytes - 16, source + bytes - 16, 16);
            }
        } else if (bytes >= 8) {
            for (int row = 0; row < rows; ++row, source += sourceLine, target += targetLine) {
                std::memcpy(target, source, 8);
                std::memcpy(target + bytes - 8, source + bytes - 8, 8);
            }
        } else {
            for (int row = 0; row < rows; ++row, source += sourceLine, target += targetLine) {
                for (qint64 i = 0; i < bytes; ++i) target[i] = source[i];
            }
        }
    }

    // How a strip pixel is painted: in the picture's colours or the mask's.
    struct PixelRule {
        bool Mask = false;
        bool Fnt = false;
        Rgb Back = 0;
        Rgb Outside = 0;
        FntPalette Palette{kNoColour};

        Rgb operator()(Rgb pixel, const KeyTest& isKey) const;
    };
    struct ColourMemo {
        std::once_flag Once[2];  // opaque, clear
        QList<Rgb> Found[2];
        qsizetype AtMost[2] = {0, 0};
    };
    // What every copy of a strip shares: the strip as decoded, the rule, and
    // the named cells painted, each a block of GlyphHeight rows of a plane.
    struct Cells {
        Cells(PixelImage strip, const FontRecord& font, std::span<const qint32> glyphs)
            : Strip(std::move(strip)),
              Font(font),
              IsKey(font),
              Glyphs(glyphs.begin(), glyphs.end()) {}

        PixelImage Strip;  // Rgb32
        FontRecord Font;
        KeyTest IsKey;
        PixelRule Rule;
        std::vector<qint32> Glyphs;   // the named cells
        std::vector<qint32> BlockOf;  // by cell: its block, or -1 when painted from the strip
        PixelImage Wide;              // Rgb32, GlyphWidth wide
        PixelImage Packed;            // Bgr888
        std::vector<uchar> Ink;       // 1 where a block's pixel is ink, GlyphWidth a row
        // The colours, opaque and with the mask's clear ones, once asked for.
        std::unique_ptr<ColourMemo> Colours = std::make_unique<ColourMemo>();
    };
    struct Plane {
        const uchar* Bits = nullptr;
        qint64 BytesPerLine = 0;
    };
    // The part of a cell inside the strip: its first `Columns` columns of its
    // first `Rows` rows.
    struct Inside {
        qint64 Columns = 0;
        int Rows = 0;
    };

    explicit GlyphStrip(Cells cells);
    // Paints the named cells that lie wholly inside the strip into the planes.
    static void PaintBlocks(Cells& cells);
    static Inside InsideOf(const PixelImage& strip, const FontRecord& font, qint32 glyph);
    // CellColours, with the colours of key pixels (and of the outside, where
    // it is the back colour) given alpha 0 when keyClear.
    QList<Rgb> ColoursOfCells(qsizetype atMost, bool keyClear) const;
    // The same, worked out once for the first limit asked for.
    QList<Rgb> Remembered(qsizetype atMost, bool keyClear) const;

    // PaintCell for a cell not painted beforehand (not named, or reaching
    // outside the strip): straight from the strip.
    void PaintFromStrip(qint32 glyph, int firstRow, int rows, qint64 firstColumn, qint64 count,
                        uchar* target, qint64 bytesPerLine, int pixelBytes,
                        bool inkOnly = false) const;

    std::shared_ptr<const Cells> cells_;
    // Taken from cells_ once, for PaintCell.
    Plane wide_;
    Plane packed_;
    const qint32* blockOf_ = nullptr;
    qint64 blockCount_ = 0;
    const uchar* ink_ = nullptr;
    qint64 glyphWidth_ = 0;
    qint64 glyphHeight_ = 0;
    Rgb outside_ = 0;
    Rgb back_ = 0;
};

}  // namespace glyphoria
