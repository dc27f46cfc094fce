// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>
#include <vector>

#include <QIODevice>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringView>

#include "base/Colour.h"
#include "base/Failure.h"
#include "base/PixelImage.h"
#include "base/Result.h"
#include "fonts/FontRecord.h"
#include "fonts/RenderSettings.h"
#include "fonts/StartValues.h"
#include "render/BandedRender.h"
#include "render/Zoom.h"

namespace glyphoria {

class StripCache;

// Which part of the drawing a picture shows, and how large it is.
struct PictureFrame {
    enum class Sizing {
        Window,  // a picture of Width x Height: the drawing's top-left part, enlarged, cut off
        // Sized to the text: every drawn cell with the margins on all four
        // sides (reaching left of and above the origin where negative gaps
        // put cells there; negative margins trim), the whole enlarged.
        Fitted,
    };
    Sizing Kind = Sizing::Window;
    qint64 Width = start::kPictureWidth;  // Window frames only: the picture, enlarged
    qint64 Height = start::kPictureHeight;
    // What the picture is cleared to before the cells are drawn: the
    // settings' BackColor unless given (the window keeps the two equal).
    std::optional<Colour> Cleared;

    static PictureFrame Window(qint64 width = start::kPictureWidth,
                               qint64 height = start::kPictureHeight) {
        return {Sizing::Window, width, height, std::nullopt};
    }
    static PictureFrame Fitted() { return {Sizing::Fitted, 0, 0, std::nullopt}; }
};

// The one way to make "the picture" of a text, for the window (its preview,
// Save and Copy) and the command line alike: the text, font, settings and
// frame go in; the strip is loaded once and the text laid out once; the
// picture (whole or in bands), its transparency mask, the characters the
// font lacks, the strip for the font check and the colours the picture can
// hold come out.
//
// A strip that cannot be read is no reason to stop: the picture is then the
// cleared picture and the mask all background, and StripFailure() says why.
class PictureJob {
public:
    // The largest picture made whole in memory, in bytes at four a pixel.
    static constexpr qint64 kMaxPictureBytes = qint64(1) << 31;
    // More colours than this are all one to a picture file: no palette holds
    // them, and no grey picture has so many.
    static constexpr qsizetype kColoursAtMost = 257;
    // Fonts of at most this many cell pixels have every cell painted before
    // the picture is drawn; larger ones only the cells the text uses.
    static constexpr qint64 kPaintedWholeUpTo = qint64(1) << 16;

    // Reads the strip through `strips` when given (kept while its file is
    // unchanged), else from its file.
    PictureJob(QStringView text, const FontRecord& font, const RenderSettings& settings,
               const PictureFrame& frame = PictureFrame::Window(), StripCache* strips = nullptr);

    // Nothing when the whole picture can be drawn; else why not: the frame
    // leaves no picture (margins that trim everything away), or the strip
    // could not be read.
    [[nodiscard]] std::optional<Failure> Check() const;
    // Why the strip could not be read, with its file in the Path.
    const std::optional<Failure>& StripFailure() const { return parts_.StripFailure; }

    // The picture's size, enlarged; 0 when the frame leaves none.
    qint64 Width() const { return Bands().Width(); }
    qint64 Height() const { return Bands().Height(); }
    QSize Size() const { return QSize(int(Width()), int(Height())); }
    const glyphoria::Zoom& Magnification() const { return Bands().Magnification(); }

    // The characters of the text the font cannot draw, each once, in the
    // order they first occur.
    const QList<char32_t>& Missing() const { return parts_.Missing; }
    // Whether a window frame leaves drawn cells, whole or in part, outside
    // the picture; never for a fitted frame.
    bool CutsOff() const { return parts_.CutOff; }
    // The strip as read (Rgb32; its cells in several rows where the
    // font says so), for the font check; a null picture when it could not be
    // read.
    const PixelImage& Strip() const { return parts_.Strip; }
    // Every colour the picture can hold: those the font's cells paint (after
    // the key and FNT tint rules) and the colour the picture is cleared to;
    // each once, at most kColoursAtMost of them.
    QList<Rgb> Colours() const;
    // The colours of the picture made transparent by its mask: those the
    // mask clears (the cleared picture, key pixels) with alpha 0, the others
    // opaque; each once, at most kColoursAtMost of them.
    QList<Rgb> TransparentColours() const;

    // The whole picture, Rgb32; fails when the frame leaves no picture,
    // or when it would take more than maxBytes or more memory than there is.
    Result<PixelImage> Picture(qint64 maxBytes = kMaxPictureBytes) const;
    // The same into `picture`, whose pixels are used again when it has the
    // size and format and shares them with no copy (as DrawDrawing).
    [[nodiscard]] std::optional<Failure> DrawPicture(PixelImage& picture,
                                                     qint64 maxBytes = kMaxPictureBytes) const;
    // The picture as shown, saved and copied: with `transparent`, its
    // background clear (the mask applied, Argb32), else Picture();
    // stating the resolution of every picture file.
    Result<PixelImage> ShownPicture(bool transparent, qint64 maxBytes = kMaxPictureBytes) const;
    // Rows [top, top + band.height()) of the picture into `band`, Width()
    // pixels wide, Rgb32 or Bgr888: for pictures made a band
    // at a time.
    void DrawBand(PixelImage& band, qint64 top) const { Bands().DrawPictureBand(band, top); }
    // The drawing the picture is enlarged from: for a window frame the
    // picture's own size before the zoom (of which the zoom shows the
    // top-left part), for a fitted frame the text's area.
    QSize DrawingSize() const;
    Result<PixelImage> Drawing(qint64 maxBytes = kMaxPictureBytes) const;
    // The same into `drawing`, whose pixels are used again when it has the
    // size and format (Rgb32) and shares them with no copy: a render
    // at every keystroke then touches no fresh memory.
    [[nodiscard]] std::optional<Failure> DrawDrawing(PixelImage& drawing,
                                                     qint64 maxBytes = kMaxPictureBytes) const;
    // The picture enlarged from a drawing as Drawing() gives it.
    PixelImage Enlarged(const PixelImage& drawing) const;

    // The transparency mask, Width() x Height(), Rgb32:
    // GlyphStrip::kMaskOpaque where the picture shows glyph pixels,
    // kMaskClear where it shows the back colour; whole, or band by band
    // (MaskBands().DrawPictureBand).
    Result<PixelImage> Mask(qint64 maxBytes = kMaxPictureBytes) const;
    // The same into `mask`, as DrawPicture.
    [[nodiscard]] std::optional<Failure> DrawMask(PixelImage& mask,
                                                  qint64 maxBytes = kMaxPictureBytes) const;
    BandedRender MaskBands() const;
    // The picture band by band, for its own writers.
    const BandedRender& Bands() const { return *parts_.Bands; }

    // The picture as a BMP file of the form (24-bit unless it says
    // otherwise; a palette made of Colours()), band by band on a few threads
    // (BandedRender::WriteBmp): the memory it takes does not grow with it.
    [[nodiscard]] std::optional<Failure> CheckWritable(const BmpForm& form = {}) const;
    [[nodiscard]] std::optional<Failure> WriteBmp(
        QIODevice& device, qint64 bandRows = 0, int workers = 0, const BmpForm& form = {},
        const BandedRender::RowsDone& rowsDone = {}) const;
    // The same into a file, replacing one of that name only once complete.
    [[nodiscard]] std::optional<Failure> SaveBmp(const QString& path,
                                                 const BmpForm& form = {}) const;

private:
    // What a job holds, made whole by Prepare before the job exists.
    struct Parts {
        std::optional<Failure> StripFailure;
        std::optional<Failure> FrameFailure;
        PixelImage Strip;
        FontRecord Font;
        Rgb Cleared = 0;
        bool WindowFrame = true;
        QList<char32_t> Missing;
        std::optional<BandedRender> Bands;  // made last, from all the rest; always there
        bool CutOff = false;                // drawn cells outside a window frame
    };
    static Parts Prepare(QStringView text, const FontRecord& font, const RenderSettings& settings,
                         const PictureFrame& frame, StripCache* strips);
    // The cells the strip paints before the picture is drawn (GlyphStrip).
    static std::vector<qint32> CellsToPaint(const TextLayout& layout, const FontRecord& font);
    static bool CutsOff(const TextLayout& layout, const RenderSettings& settings,
                        const PictureFrame& frame);
    // The frame's part of the layout's grid; `failure` says when it is empty.
    static BandedRender::Frame AreaOf(const TextLayout& layout, const RenderSettings& settings,
                                      const PictureFrame& frame, std::optional<Failure>& failure);
    Result<PixelImage> Whole(const BandedRender& bands, qint64 maxBytes) const;
    // Whole() into `picture`, its pixels used again where they fit.
    [[nodiscard]] std::optional<Failure> WholeInto(const BandedRender& bands, PixelImage& picture,
                                                   qint64 maxBytes) const;

    Parts parts_;
};

}  // namespace glyphoria
