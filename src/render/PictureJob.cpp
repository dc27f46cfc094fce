// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/PictureJob.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include <QSet>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "picturefiles/PictureFormat.h"
#include "picturefiles/PictureReader.h"
#include "render/GlyphLookup.h"
#include "render/GlyphStrip.h"
#include "render/InkKerning.h"
#include "render/LetteringEffects.h"
#include "render/StripCache.h"
#include "render/TextLayout.h"
#include "render/TransparencyMask.h"

namespace glyphoria {

namespace {

// A picture whose pixels are not painted yet. Fitted pictures run to hundreds
// of megabytes; on Linux they are backed by huge pages where the system allows
// it, which saves most of the cost of touching fresh memory.
PixelImage NewPicture(qint64 width, qint64 height) {
    PixelImage picture(static_cast<int>(width), static_cast<int>(height),
                       PixelImage::Format::Rgb32);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (!picture.IsNull()) {
        const auto page = static_cast<quintptr>(sysconf(_SC_PAGESIZE));
        const auto begin = reinterpret_cast<quintptr>(picture.Row(0));
        const quintptr first = (begin + page - 1) / page * page;
        const quintptr end = (begin + static_cast<quintptr>(picture.SizeInBytes())) / page * page;
        if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    }
#endif
    return picture;
}

Failure OutOfMemory(qint64 width, qint64 height) {
    return {kOutOfMemory,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                     "not enough memory for a picture of %1 x %2 pixels"),
                   {width, height})};
}

// Nothing when a picture of width x height stays within maxBytes at four
// bytes a pixel; checked factor by factor, so that no product overflows.
[[nodiscard]] std::optional<Failure> CheckBytes(qint64 width, qint64 height, qint64 maxBytes) {
    const qint64 maxPixels = maxBytes / qint64(sizeof(Rgb));
    if (width > maxPixels || height > maxPixels / std::max<qint64>(width, 1)) {
        return Failure{
            kOutOfMemory,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                     "the picture would be %1 x %2 pixels, more than %3 bytes"),
                   {width, height, maxBytes})};
    }
    return std::nullopt;
}

// The unmagnified area of a fitted picture, in the layout's grid: the drawn
// cells grown by the margins; where cells reach left of or above the
// window's origin (negative gaps), the area reaches there too. A negative
// margin trims, as it does in the window. Without drawn cells the area is
// the margins alone.
struct FittedArea {
    qint64 Left, Top, Width, Height;
};

// The area the drawn cells cover, and around them what the effects reach.
std::optional<TextLayout::Bounds> LetteringBounds(const TextLayout& layout,
                                                  const RenderSettings& settings) {
    auto bounds = layout.DrawnBounds();
    if (bounds) {
        const LetteringEffects::Spread spread = LetteringEffects::SpreadOf(settings);
        bounds->Left -= spread.Left;
        bounds->Top -= spread.Top;
        bounds->Right += spread.Right;
        bounds->Bottom += spread.Bottom;
    }
    return bounds;
}

FittedArea FittedAreaOf(const TextLayout& layout, const RenderSettings& settings) {
    const qint64 marginX = settings.LeftMargin;
    const qint64 marginY = settings.UpperMargin;
    const auto cells = LetteringBounds(layout, settings);
    TextLayout::Bounds bounds =
        cells ? *cells : TextLayout::Bounds{marginX, marginY, marginX, marginY};
    if (settings.WrapWidth > 0) {
        // Wrapped lines are aligned within the wrap width: the picture holds
        // all of it, however short the lines.
        bounds.Left = std::min(bounds.Left, marginX);
        bounds.Right = std::max(bounds.Right, marginX + settings.WrapWidth);
    }
    const qint64 left = std::min<qint64>(0, bounds.Left - marginX);
    const qint64 top = std::min<qint64>(0, bounds.Top - marginY);
    return {left, top, bounds.Right + marginX - left, bounds.Bottom + marginY - top};
}

// The settings with the wrap width in pixels: "the picture's width" is the
// window frame's drawing less the margin on either side; a fitted picture,
// sized to the text, has none to wrap at.
RenderSettings WithWrapWidth(const RenderSettings& settings, const PictureFrame& frame) {
    RenderSettings laid = settings;
    if (settings.WrapWidth == RenderSettings::kWrapAtPicture) {
        const qint64 drawing = Zoom(settings.Zoom).DrawingSize(frame.Width);
        laid.WrapWidth = frame.Kind == PictureFrame::Sizing::Window
                             ? static_cast<qint32>(std::clamp<qint64>(
                                   drawing - 2 * qint64(settings.LeftMargin), 1, drawing))
                             : 0;
    }
    laid.WrapWidth = std::max(laid.WrapWidth, 0);
    return laid;
}

}  // namespace

PictureJob::PictureJob(QStringView text, const FontRecord& font, const RenderSettings& settings,
                       const PictureFrame& frame, StripCache* strips)
    : parts_(Prepare(text, font, settings, frame, strips)) {}

PictureJob::Parts PictureJob::Prepare(QStringView text, const FontRecord& font,
                                      const RenderSettings& asked, const PictureFrame& frame,
                                      StripCache* strips) {
    const RenderSettings settings = WithWrapWidth(asked, frame);
    // A strip of one bit or one byte a pixel is kept so: a font of
    // Unifont's size costs 8 MB, not the 67 of four bytes a pixel.
    Result<PixelImage> strip =
        strips ? strips->Load(font.BitmapPath)
               : PictureReader::Load(font.BitmapPath, PictureReader::Pixels::AsDecoded);
    if (strip && strip.Value().PixelFormat() != PixelImage::Format::Rgb32 &&
        !GlyphStrip::KeepsCompact(strip.Value())) {
        strip = strip.Value().ConvertedTo(PixelImage::Format::Rgb32);
    }
    // Proportional spacing lays the text out by the glyphs' ink, measured
    // only for the glyphs the text uses.
    TextLayout::InkMeasure inkOf;
    if (settings.Proportional && strip) {
        inkOf = [&pixels = strip.Value(), &font](qint32 glyph) {
            return GlyphStrip::InkOf(pixels, font, glyph);
        };
    }
    // Kerning by the ink measures each pair once: for the cache's life where
    // a cache is given, else for this picture.
    std::optional<InkKerning> ownKerning;
    InkKerning* kerning = nullptr;
    if (settings.Proportional && settings.AutoKern && strip) {
        if (strips) {
            kerning = &strips->Kerning(strip.Value(), font, settings);
        } else {
            kerning = &ownKerning.emplace(
                [&pixels = strip.Value(), &font](qint32 glyph) {
                    return GlyphStrip::InkRowsOf(pixels, font, glyph);
                },
                GlyphLookup(font).Size());
        }
    }
    TextLayout layout = TextLayout::Build(text, font, settings, inkOf, kerning,
                                          strips ? &strips->Lookup(font) : nullptr);
    std::optional<Failure> frameFailure;
    const BandedRender::Frame area = AreaOf(layout, settings, frame, frameFailure);
    Parts parts{std::nullopt,
                std::move(frameFailure),
                PixelImage(),
                font,
                ToRgb(frame.Cleared.value_or(settings.BackColor)),
                frame.Kind == PictureFrame::Sizing::Window,
                layout.Missing(),
                std::nullopt};
    parts.CutOff = CutsOff(layout, settings, frame);
    if (strip) {
        parts.Strip = std::move(strip).Value();
    } else {
        parts.StripFailure = strip.Error();
        layout = TextLayout();  // nothing is drawn: the picture stays cleared
    }
    const std::vector<qint32> cells = CellsToPaint(layout, font);
    GlyphStrip painted = strips ? strips->Painted(parts.Strip, font, settings, cells)
                                : GlyphStrip(parts.Strip, font, settings, cells);
    // The effects find the ink as the transparency mask does.
    std::optional<LetteringEffects> effects;
    if (settings.Outline || settings.Shadow) {
        effects = LetteringEffects::For(settings, painted.ForMask());
    }
    parts.Bands.emplace(std::move(layout), std::move(painted),
                        frame.Cleared.value_or(settings.BackColor), area, std::move(effects));
    return parts;
}

std::vector<qint32> PictureJob::CellsToPaint(const TextLayout& layout, const FontRecord& font) {
    // A small font is painted whole, which costs less than finding the cells
    // a long text uses; a large one only where the text uses it.
    const qint64 cells = layout.GlyphCount();
    const qint64 cellPixels =
        qint64(std::max<qint16>(font.GlyphWidth, 0)) * std::max<qint16>(font.GlyphHeight, 0);
    if (cells * cellPixels > kPaintedWholeUpTo) return layout.Glyphs();
    std::vector<qint32> all(static_cast<size_t>(cells));
    std::iota(all.begin(), all.end(), 0);
    return all;
}

bool PictureJob::CutsOff(const TextLayout& layout, const RenderSettings& settings,
                         const PictureFrame& frame) {
    if (frame.Kind != PictureFrame::Sizing::Window) return false;
    const auto cells = LetteringBounds(layout, settings);
    if (!cells) return false;
    const Zoom zoom(settings.Zoom);
    return cells->Left < 0 || cells->Top < 0 || cells->Right > zoom.DrawingSize(frame.Width) ||
           cells->Bottom > zoom.DrawingSize(frame.Height);
}

BandedRender::Frame PictureJob::AreaOf(const TextLayout& layout, const RenderSettings& settings,
                                       const PictureFrame& frame, std::optional<Failure>& failure) {
    const Zoom zoom(settings.Zoom);
    if (frame.Kind == PictureFrame::Sizing::Window) {
        return {0, 0, frame.Width, frame.Height, zoom.Factor()};
    }
    const FittedArea fitted = FittedAreaOf(layout, settings);
    if (fitted.Width <= 0 || fitted.Height <= 0) {
        failure = Failure{kInvalidArgument,
                          Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                                   "the margins leave no picture (%1 x %2 pixels)"),
                                 {fitted.Width, fitted.Height})};
    }
    return {fitted.Left, fitted.Top, zoom.PictureSize(std::max<qint64>(fitted.Width, 0)),
            zoom.PictureSize(std::max<qint64>(fitted.Height, 0)), zoom.Factor()};
}

std::optional<Failure> PictureJob::Check() const {
    if (parts_.FrameFailure) return parts_.FrameFailure;
    return parts_.StripFailure;
}

namespace {

// Adds a colour the picture can hold, keeping at most `atMost`.
void AddColour(QList<Rgb>& colours, Rgb colour, qsizetype atMost) {
    if (colours.contains(colour)) return;
    if (colours.size() >= atMost) colours.removeLast();
    colours.append(colour);
}

}  // namespace

QList<Rgb> PictureJob::Colours() const {
    QList<Rgb> colours = Bands().Strip().CellColours(kColoursAtMost);
    AddColour(colours, parts_.Cleared, kColoursAtMost);
    if (const auto& effects = Bands().Effects()) {
        for (Rgb colour : effects->Colours()) AddColour(colours, colour, kColoursAtMost);
    }
    return colours;
}

QList<Rgb> PictureJob::TransparentColours() const {
    QList<Rgb> colours = Bands().Strip().TransparentCellColours(kColoursAtMost);
    AddColour(colours, parts_.Cleared & 0x00FFFFFFu, kColoursAtMost);
    // The effects stay opaque.
    if (const auto& effects = Bands().Effects()) {
        for (Rgb colour : effects->Colours()) AddColour(colours, colour, kColoursAtMost);
    }
    return colours;
}

Result<PixelImage> PictureJob::Whole(const BandedRender& bands, qint64 maxBytes) const {
    PixelImage picture;
    if (auto failure = WholeInto(bands, picture, maxBytes)) return *failure;
    return picture;
}

std::optional<Failure> PictureJob::WholeInto(const BandedRender& bands, PixelImage& picture,
                                             qint64 maxBytes) const {
    if (parts_.FrameFailure) return parts_.FrameFailure;
    if (auto failure = CheckBytes(bands.Width(), bands.Height(), maxBytes)) return failure;
    if (picture.Width() != bands.Width() || picture.Height() != bands.Height() ||
        picture.PixelFormat() != PixelImage::Format::Rgb32 || !picture.IsDetached()) {
        picture = NewPicture(bands.Width(), bands.Height());
    }
    if (picture.IsNull() || !bands.DrawPictureBand(picture, 0)) {
        picture = PixelImage();
        return OutOfMemory(bands.Width(), bands.Height());
    }
    return std::nullopt;
}

Result<PixelImage> PictureJob::Picture(qint64 maxBytes) const { return Whole(Bands(), maxBytes); }

std::optional<Failure> PictureJob::DrawPicture(PixelImage& picture, qint64 maxBytes) const {
    return WholeInto(Bands(), picture, maxBytes);
}

Result<PixelImage> PictureJob::ShownPicture(bool transparent, qint64 maxBytes) const {
    Result<PixelImage> picture = Picture(maxBytes);
    if (!picture) return picture;
    PixelImage shown = picture.Value();
    if (transparent) {
        const Result<PixelImage> mask = Mask(maxBytes);
        if (!mask) return mask.Error();
        shown = TransparencyMask::Apply(shown, mask.Value());
    }
    return shown;
}

Result<PixelImage> PictureJob::Mask(qint64 maxBytes) const { return Whole(MaskBands(), maxBytes); }

std::optional<Failure> PictureJob::DrawMask(PixelImage& mask, qint64 maxBytes) const {
    return WholeInto(MaskBands(), mask, maxBytes);
}

BandedRender PictureJob::MaskBands() const {
    // A strip that could not be read draws no cell: all is background.
    return Bands().WithStrip(Bands().Strip().ForMask(), GlyphStrip::kMaskClear,
                             GlyphStrip::kMaskOpaque);
}

QSize PictureJob::DrawingSize() const {
    if (parts_.WindowFrame) return Size();
    return QSize(int(Bands().DrawingWidth()), int(Bands().DrawingHeight()));
}

Result<PixelImage> PictureJob::Drawing(qint64 maxBytes) const {
    PixelImage drawing;
    if (auto failure = DrawDrawing(drawing, maxBytes)) return *failure;
    return drawing;
}

std::optional<Failure> PictureJob::DrawDrawing(PixelImage& drawing, qint64 maxBytes) const {
    if (parts_.FrameFailure) return parts_.FrameFailure;
    const QSize size = DrawingSize();
    if (auto failure = CheckBytes(size.width(), size.height(), maxBytes)) return failure;
    if (drawing.Size() != size || drawing.PixelFormat() != PixelImage::Format::Rgb32 ||
        !drawing.IsDetached()) {
        drawing = NewPicture(size.width(), size.height());
        if (drawing.IsNull()) return OutOfMemory(size.width(), size.height());
    }
    Bands().DrawBand(drawing, 0);
    return std::nullopt;
}

PixelImage PictureJob::Enlarged(const PixelImage& drawing) const {
    const Zoom& zoom = Magnification();
    if (!zoom.Magnifies() && drawing.Size() == Size()) return drawing;
    PixelImage picture = NewPicture(Width(), Height());
    if (picture.IsNull()) return picture;
    zoom.MagnifyBand(drawing, 0, picture, 0, 4);
    return picture;
}

std::optional<Failure> PictureJob::CheckWritable(const BmpForm& form) const {
    if (auto failure = Check()) return failure;
    return Bands().CheckWritable(form);
}

std::optional<Failure> PictureJob::WriteBmp(QIODevice& device, qint64 bandRows, int workers,
                                            const BmpForm& form,
                                            const BandedRender::RowsDone& rowsDone) const {
    if (parts_.FrameFailure) return parts_.FrameFailure;
    return Bands().WriteBmp(device, bandRows, workers, form, rowsDone);
}

std::optional<Failure> PictureJob::SaveBmp(const QString& path, const BmpForm& form) const {
    if (parts_.FrameFailure) return parts_.FrameFailure;
    return Bands().SaveBmp(path, form);
}

}  // namespace glyphoria
