// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QIODevice>
#include <QString>

#include "base/Colour.h"
#include "base/Failure.h"
#include "base/PixelImage.h"
#include "base/Result.h"
#include "fonts/FontRecord.h"
#include "fonts/RenderSettings.h"
#include "picturefiles/BmpForm.h"
#include "render/BmpStreamWriter.h"
#include "render/GlyphStrip.h"
#include "render/LetteringEffects.h"
#include "render/TextLayout.h"
#include "render/Zoom.h"

namespace glyphoria {

// A picture made band by band: the text's layout (worked out once), the
// painted glyph strip and the frame that says which part of the drawing the
// picture shows and how magnified. Any band of rows can be drawn on its own,
// so a picture of any length is written out in a few hundred kilobytes.
class BandedRender {
public:
    // Bands are chosen to make about this many bytes of the file, so that
    // their pixels stay in the processor's cache while they are drawn and
    // written, and the writes are large.
    static constexpr qint64 kBandBytes = 256 * 1024;
    // Threads that draw bands while the file is written.
    static constexpr int kMaxWorkers = 4;
    // The widest picture made: a drawing row must fit in memory many times.
    static constexpr qint64 kMaxWidth = qint64(1) << 24;

    struct Frame {
        qint64 Left, Top;      // the drawing's top-left pixel, in the layout's grid
        qint64 Width, Height;  // the picture, magnified
        qint64 Zoom;           // each drawing pixel is a Zoom x Zoom block
    };

    // The zoom is kept within its limits (Zoom::Clamp). The effects, where
    // there are any, are painted around the cells of every band.
    BandedRender(TextLayout layout, GlyphStrip strip, Colour backColor, Frame frame,
                 std::optional<LetteringEffects> effects = std::nullopt);

    // The same layout and frame drawn with another strip on another back
    // colour, the effects in one colour: the transparency mask of the picture
    // (GlyphStrip::ForMask on kMaskClear, the effects kMaskOpaque). The
    // layout is shared, not copied.
    BandedRender WithStrip(GlyphStrip strip, Rgb back, Rgb effects) const;

    qint64 Width() const { return frame_.Width; }
    qint64 Height() const { return frame_.Height; }
    const glyphoria::Zoom& Magnification() const { return zoom_; }
    // The unmagnified drawing the picture is enlarged from.
    qint64 DrawingWidth() const { return zoom_.DrawingSize(frame_.Width); }
    qint64 DrawingHeight() const { return zoom_.DrawingSize(frame_.Height); }
    const TextLayout& Layout() const { return *layout_; }
    const GlyphStrip& Strip() const { return strip_; }

    // Draws the cells of the layout that reach into `band`, whose top-left
    // pixel is (bandLeft, bandTop) of the whole drawing, in text order, so
    // later cells cover earlier ones. The band is Rgb32 or
    // Bgr888.
    static void DrawTextBand(const TextLayout& layout, const GlyphStrip& strip, PixelImage& band,
                             qint64 bandTop, qint64 bandLeft = 0);
    const std::optional<LetteringEffects>& Effects() const { return effects_; }

    // Paints rows [top, top + band.height()) of the unmagnified drawing into
    // `band`, DrawingWidth() pixels wide (or, from column `left`, as wide as
    // the band), Rgb32 or Bgr888: the back colour, then every
    // cell that reaches into it.
    void DrawBand(PixelImage& band, qint64 top, qint64 left = 0) const;

    // Paints rows [top, top + band.height()) of the magnified picture into
    // `band`, Width() pixels wide, Rgb32 or Bgr888; false when
    // there was no memory for the drawing it is enlarged from.
    bool DrawPictureBand(PixelImage& band, qint64 top) const;
    // Paints the part of the magnified picture whose top-left pixel is
    // (left, top) into `area`, Rgb32, of any size: what a window
    // shows of a picture too large to keep whole. False when there was no
    // memory for the drawing it is enlarged from.
    bool DrawPictureArea(PixelImage& area, qint64 left, qint64 top) const;

    // Writes the picture as a BMP of the form (24-bit unless it says
    // otherwise), drawing it from the top down in bands of `bandRows`
    // drawing rows (0: as many as make kBandBytes), on `workers` threads (0:
    // as many as pay: one for 24 bits, up to kMaxWorkers for a palette; 1:
    // on the calling thread alone). A palette form must
    // hold every colour the picture shows.
    // `rowsDone`, when given, hears the picture rows written and their total
    // after each band, on the calling thread.
    using RowsDone = std::function<void(qint64 done, qint64 total)>;
    [[nodiscard]] std::optional<Failure> WriteBmp(QIODevice& device, qint64 bandRows = 0,
                                                  int workers = 0, const BmpForm& form = {},
                                                  const RowsDone& rowsDone = {}) const;

    // Writes the picture to the file as a BMP of the form, replacing a file
    // of that name only once the new one is complete. A picture that a BMP
    // file cannot describe is refused before anything is written.
    [[nodiscard]] std::optional<Failure> SaveBmp(const QString& path,
                                                 const BmpForm& form = {}) const;

    // Nothing when the picture can be written as a BMP of the form;
    // otherwise why not.
    [[nodiscard]] std::optional<Failure> CheckWritable(const BmpForm& form = {}) const;

private:
    // The back colour over a Bgr888 band, its row padding zero.
    void FillPacked(PixelImage& band) const;
    // The rows of a band in bands of WriteBmp.
    qint64 BandRowsFor(qint64 bandRows, const BmpForm& form) const;
    // The threads WriteBmp draws on, for `bands` bands of `bandBytes` bytes.
    int WorkersFor(int workers, qint64 bands, qint64 bandBytes, const BmpForm& form) const;
    // Draws and writes every band on the calling thread.
    [[nodiscard]] std::optional<Failure> WriteBandsHere(qint64 bandRows, const BmpForm& form,
                                                        BmpStreamWriter& writer,
                                                        const RowsDone& rowsDone) const;
    // Writes the file's rows for drawing rows [top, top + rows), held in
    // `band`, magnified, into `out`; returns the bytes made, or nothing for
    // a pixel outside the form's palette.
    std::optional<qint64> EncodeBand(const PixelImage& band, qint64 top, qint64 rows,
                                     const BmpForm& form, uchar* out) const;
    // How many picture rows drawing row `row` becomes.
    qint64 RowCopies(qint64 row) const { return zoom_.RowCopies(row, frame_.Height); }

    std::shared_ptr<const TextLayout> layout_;  // in the frame's coordinates
    GlyphStrip strip_;
    Rgb back_;
    std::optional<LetteringEffects> effects_;
    Frame frame_;
    glyphoria::Zoom zoom_;
};

}  // namespace glyphoria
