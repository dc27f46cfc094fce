// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/BandedRender.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include <QFileDevice>

#include "files/OutputFile.h"
#include "picturefiles/OrderedChunks.h"
#include "render/BmpStreamWriter.h"
#include "render/Surface.h"

namespace glyphoria {

namespace {

// Moves the layout so that the frame's top-left corner becomes (0, 0); the drawing code then needs
// no frame offset. The result is const and shared, so copies of the renderer can use one layout.
std::shared_ptr<const TextLayout> InFrame(TextLayout layout, qint64 left, qint64 top) {
    layout.MoveBy(-left, -top);
    return std::make_shared<const TextLayout>(std::move(layout));
}

// The cells or lines of a range whose extent [start, start + size) meets
// [low, high), for starts that only grow or only shrink along the range.
template <typename It, typename Start>
std::pair<It, It> Meeting(It first, It last, qint64 step, qint64 size, qint64 low, qint64 high,
                          Start start) {
    // Two binary searches, each relying on the order of the starts. With starts 0, 10, 20, 30,
    // size 8 and the range [15, 25), the first skips 0 (it ends at 8) and the second stops before
    // 30, leaving 10 and 20. A step of 0 makes all starts equal, which suits this branch too.
    if (step >= 0) {
        first = std::partition_point(first, last,
                                     [&](const auto& e) { return start(e) + size <= low; });
        last = std::partition_point(first, last, [&](const auto& e) { return start(e) < high; });
    } else {
        // The same starts running down, 30, 20, 10, 0: the first search skips 30, which begins
        // beyond the range, and the second stops at 0, which ends before it.
        first = std::partition_point(first, last, [&](const auto& e) { return start(e) >= high; });
        last =
            std::partition_point(first, last, [&](const auto& e) { return start(e) + size > low; });
    }
    return {first, last};
}

// The band's pixels, taken once: asking the picture for every row would check
// its sharing each time.
struct BandPixels {
    uchar* Bits;
    qint64 BytesPerLine;
    int PixelBytes;  // 4 for Rgb32, 3 for Bgr888
    // Top is the drawing row held in the band's first row. There is no matching Left: columns are
    // already counted from the band's left edge when they get here.
    qint64 Width, Height, Top;
};

// Draws the columns of the cell whose top-left corner is (x0, y0): all its
// pixels, or with inkOnly its ink alone.
inline void DrawCell(const GlyphStrip& strip, qint32 glyph, qint64 x0, qint64 y0, InkSpan columns,
                     int height, const BandPixels& band, bool inkOnly = false) {
    // Clips the cell to the band: x0 counts from the band's left edge, y0 from the top of the
    // drawing. A cell 13 rows high at y0 = 60, in a band of 64 rows starting at 64, keeps rows 64
    // to 72: painting starts at glyph row 4 and covers 9 rows.
    const qint64 left = std::max<qint64>(x0 + columns.Left, 0);
    const qint64 right = std::min<qint64>(x0 + columns.Left + columns.Width, band.Width);
    const qint64 top = std::max<qint64>(y0, band.Top);
    const qint64 bottom = std::min<qint64>(y0 + height, band.Top + band.Height);
    if (top >= bottom || left >= right) return;
    uchar* first = band.Bits + band.BytesPerLine * (top - band.Top) + left * band.PixelBytes;
    if (inkOnly) {
        strip.PaintInk(glyph, static_cast<int>(top - y0), static_cast<int>(bottom - top), left - x0,
                       right - left, first, band.BytesPerLine, band.PixelBytes);
        return;
    }
    strip.PaintCell(glyph, static_cast<int>(top - y0), static_cast<int>(bottom - top), left - x0,
                    right - left, first, band.BytesPerLine, band.PixelBytes);
}

}  // namespace

// Paints the cells alone and leaves the pixels between and around them as they were, so the caller
// must have filled the band. Both searches narrow the work to what meets the band, so a band costs
// little more than its own cells however long the text is.
void BandedRender::DrawTextBand(const TextLayout& layout, const GlyphStrip& strip, PixelImage& band,
                                qint64 bandTop, qint64 bandLeft) {
    const int width = layout.GlyphWidth();
    const int height = layout.GlyphHeight();
    const int pixelBytes = GlyphStrip::PixelBytes(band.PixelFormat());
    if (width <= 0 || height <= 0 || band.IsNull() || pixelBytes == 0) return;
    const BandPixels pixels{band.Row(0),  band.BytesPerLine(), pixelBytes,
                            band.Width(), band.Height(),       bandTop};
    const auto& lines = layout.Lines();
    const auto& cells = layout.Cells();
    // A line is searched by its reach, not by the glyph height, because CellTop can place cells
    // away from the line's top; the glyph height alone could miss a cell that still enters the
    // band.
    const TextLayout::Reach reach = layout.LineReach();
    const auto [firstLine, lastLine] = Meeting(
        lines.begin(), lines.end(), layout.StepY(), reach.Height, bandTop, bandTop + band.Height(),
        [&](const TextLayout::Line& line) { return layout.LineTop(line.Index) + reach.Top; });
    for (auto line = firstLine; line != lastLine; ++line) {
        const qint64 y0 = layout.LineTop(line->Index);
        const auto lineCells = cells.begin() + line->FirstCell;
        // LineEnd wants the line's position in the list, while LineTop wants its Index; the two
        // are not interchangeable.
        const auto lineEnd =
            cells.begin() + layout.LineEnd(static_cast<size_t>(line - lines.begin()));
        const qint64 shift = line->Shift - bandLeft;
        if (layout.Proportional()) {
            // Advances of any sign: the cells need not run one way.
            for (auto cell = lineCells; cell != lineEnd; ++cell) {
                const auto index = static_cast<size_t>(cell - cells.begin());
                DrawCell(strip, cell->Glyph, layout.CellLeftOf(index) + shift,
                         layout.CellTop(*cell, y0), layout.DrawnColumns(*cell), height, pixels,
                         layout.InkOnly());
            }
            continue;
        }
        // A cell lands at CellLeft + shift, so the band's columns 0 to Width are turned back into
        // layout columns. With a shift of -100 and a band 50 wide, cells meeting [100, 150) are
        // drawn.
        const auto [firstCell, lastCell] =
            Meeting(lineCells, lineEnd, layout.StepX(), width, -shift, band.Width() - shift,
                    [&](const TextLayout::Cell& cell) { return layout.CellLeft(cell.Column); });
        for (auto cell = firstCell; cell != lastCell; ++cell) {
            DrawCell(strip, cell->Glyph, layout.CellLeft(cell->Column) + shift, y0,
                     InkSpan{0, width}, height, pixels);
        }
    }
}

BandedRender::BandedRender(TextLayout layout, GlyphStrip strip, Colour backColor, Frame frame,
                           std::optional<LetteringEffects> effects)
    : layout_(InFrame(std::move(layout), frame.Left, frame.Top)),
      strip_(std::move(strip)),
      back_(ToRgb(backColor)),
      effects_(std::move(effects)),
      frame_(frame),
      zoom_(frame.Zoom) {
    // The frame takes over the factor zoom_ works with, so that the two cannot disagree.
    frame_.Zoom = zoom_.Factor();
}

// The twin keeps layout, frame and zoom and changes only strip and colours. Positions and glyph
// numbers still come from the old layout, so the new strip must have the same glyphs in the same
// cell size.
BandedRender BandedRender::WithStrip(GlyphStrip strip, Rgb back, Rgb effects) const {
    BandedRender twin = *this;
    twin.strip_ = std::move(strip);
    twin.back_ = back;
    if (twin.effects_) twin.effects_ = twin.effects_->InColour(effects);
    return twin;
}

void BandedRender::DrawBand(PixelImage& band, qint64 top, qint64 left) const {
    // Handed to the effects as a callback, so that they can have the text drawn into pieces of
    // their own, with or without the background. The piece may start at another row than the band,
    // but its left edge is always `left`.
    const auto drawCells = [&](PixelImage& piece, qint64 pieceTop, bool fill) {
        if (fill && piece.PixelFormat() == PixelImage::Format::Bgr888) {
            FillPacked(piece);
        } else if (fill) {
            piece.Fill(back_);
        }
        DrawTextBand(*layout_, strip_, piece, pieceTop, left);
    };
    if (effects_) {
        // The comparison tells the effects whether the cells' own background is the same colour as
        // the picture's.
        effects_->Paint(*layout_, band, top, left, back_, strip_.Back() == back_, drawCells);
    } else {
        drawCells(band, top, true);
    }
}

void BandedRender::FillPacked(PixelImage& band) const {
    if (band.IsNull()) return;
    // One row is made pixel by pixel, with its padding cleared, so that the
    // file's padding bytes are zero; the other rows are copies of it.
    uchar* first = band.Row(0);
    const qint64 pixelBytes = qint64(band.Width()) * 3;
    for (qint64 x = 0; x < pixelBytes; x += 3) {
        // Bgr888 stores blue first, which is also the byte order of a 24-bit BMP; this lets a band
        // be written to the file as it stands.
        first[x] = static_cast<uchar>(RgbBlue(back_));
        first[x + 1] = static_cast<uchar>(RgbGreen(back_));
        first[x + 2] = static_cast<uchar>(RgbRed(back_));
    }
    const auto rowBytes = static_cast<size_t>(band.BytesPerLine());
    // Must come before the copying below, which takes whole rows with their padding. A row of 5
    // pixels has 15 bytes, so one byte is cleared when rows are 16 long.
    std::memset(first + pixelBytes, 0, rowBytes - static_cast<size_t>(pixelBytes));
    for (int y = 1; y < band.Height(); ++y) std::memcpy(band.Row(y), first, rowBytes);
}

// `top` counts rows of the magnified picture, whereas DrawBand counts drawing rows. Returns false,
// with the band not drawn, for a null band, a format the strip cannot paint or too little memory.
bool BandedRender::DrawPictureBand(PixelImage& band, qint64 top) const {
    const int pixelBytes = GlyphStrip::PixelBytes(band.PixelFormat());
    if (band.IsNull() || pixelBytes == 0) return false;
    if (!zoom_.Magnifies()) {
        DrawBand(band, top);
        return true;
    }
    // The first and last drawing rows that show in the band. At a zoom of 3, picture rows 4 to 7
    // come from drawing rows 1 and 2, so two rows are drawn; MagnifyBand gets both `firstRow` and
    // `top` to cut the blocks at the edges.
    const qint64 firstRow = zoom_.DrawingRow(top);
    const qint64 lastRow = zoom_.DrawingRow(top + band.Height() - 1);
    PixelImage drawing(static_cast<int>(DrawingWidth()), static_cast<int>(lastRow - firstRow + 1),
                       band.PixelFormat());
    if (drawing.IsNull()) return false;
    DrawBand(drawing, firstRow);
    zoom_.MagnifyBand(drawing, firstRow, band, top, pixelBytes);
    return true;
}

bool BandedRender::DrawPictureArea(PixelImage& area, qint64 left, qint64 top) const {
    if (area.IsNull() || area.PixelFormat() != PixelImage::Format::Rgb32) return false;
    const qint64 factor = zoom_.Factor();
    // DrawingRow serves for columns as well, the zoom being the same both ways. At a factor of 4,
    // an area 10 wide from column 6 covers columns 6 to 15, hence drawing columns 1 to 3, the
    // first of which shows only two of its four columns.
    const qint64 firstColumn = zoom_.DrawingRow(left);
    const qint64 firstRow = zoom_.DrawingRow(top);
    PixelImage drawing(
        static_cast<int>(zoom_.DrawingRow(left + area.Width() - 1) - firstColumn + 1),
        static_cast<int>(zoom_.DrawingRow(top + area.Height() - 1) - firstRow + 1),
        PixelImage::Format::Rgb32);
    if (drawing.IsNull()) return false;
    DrawBand(drawing, firstRow, firstColumn);
    if (factor == 1) {
        area = drawing;
        return true;
    }
    // Each drawing pixel a block, the blocks at the area's edges cut.
    std::vector<int> column(static_cast<size_t>(area.Width()));
    // The column lookup is the same for each row, so it is worked out once instead of dividing for
    // every pixel.
    for (int x = 0; x < area.Width(); ++x)
        column[static_cast<size_t>(x)] = static_cast<int>(zoom_.DrawingRow(left + x) - firstColumn);
    for (int y = 0; y < area.Height(); ++y) {
        const auto* from = reinterpret_cast<const Rgb*>(
            drawing.ConstRow(static_cast<int>(zoom_.DrawingRow(top + y) - firstRow)));
        auto* to = reinterpret_cast<Rgb*>(area.Row(y));
        for (int x = 0; x < area.Width(); ++x) to[x] = from[column[static_cast<size_t>(x)]];
    }
    return true;
}

// Called before a file is opened or a band allocated. The file format's own limit is tested first,
// then the program's width limit.
std::optional<Failure> BandedRender::CheckWritable(const BmpForm& form) const {
    if (auto failure = BmpStreamWriter::CheckSize(frame_.Width, frame_.Height, form)) {
        return failure;
    }
    if (frame_.Width > kMaxWidth) {
        return Failure{
            kOutOfMemory,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                     "the picture would be %1 pixels wide, more than the %2 "
                                     "this program makes"),
                   {frame_.Width, kMaxWidth})};
    }
    return std::nullopt;
}

qint64 BandedRender::BandRowsFor(qint64 bandRows, const BmpForm& form) const {
    // Zero or less means choose here. Bands are counted in drawing rows, each of which becomes
    // Factor() picture rows: at a zoom of 2, a row of 3000 bytes counts as 6000.
    if (bandRows <= 0) {
        // A palette's rows are drawn at four bytes a pixel first: the drawing
        // is what has to stay in the cache.
        const qint64 rowBytes = form.Indexed() ? DrawingWidth() * qint64(sizeof(Rgb))
                                               : BmpStreamWriter::RowBytes(frame_.Width);
        bandRows = kBandBytes / (zoom_.Factor() * rowBytes);
    }
    // Rows larger than kBandBytes make the division give 0, so at least one row is kept; a band
    // taller than the drawing would only waste memory. The drawing must have a row, as std::clamp
    // needs its bounds in order.
    return std::clamp<qint64>(bandRows, 1, DrawingHeight());
}

int BandedRender::WorkersFor(int workers, qint64 bands, qint64 bandBytes,
                             const BmpForm& form) const {
    // A positive count is taken as given, even where the rules below would choose one thread.
    if (workers > 0) return workers;
    // Rows so wide that one band exceeds its size many times over are made
    // on one thread, a row at a time: each worker would hold two such bands.
    if (bandBytes > 8 * kBandBytes) return 1;
    // 24-bit files are as fast to make on one thread as on four: writing
    // their bytes is the work (a million characters of an 8 x 13 font, 312
    // MB: 0.34 s either way, a third less processor time on one). A palette's
    // rows cost more to make than to write, and four threads make them 2.5
    // times as fast.
    if (!form.Indexed()) return 1;
    return OrderedChunks::WorkersFor(bands, kMaxWorkers);
}

std::optional<Failure> BandedRender::WriteBmp(QIODevice& device, qint64 bandRows, int workers,
                                              const BmpForm& form, const RowsDone& rowsDone) const {
    if (auto failure = CheckWritable(form)) return failure;
    bandRows = BandRowsFor(bandRows, form);
    // Rounded up, so a shorter last band counts too: 100 rows in bands of 64 make 2.
    const qint64 bands = (DrawingHeight() + bandRows - 1) / bandRows;
    const qint64 rowBytes = form.RowBytes(frame_.Width);
    // The most bytes one band can take in the file, magnified rows included. Both `make` and
    // EncodeBand write into a buffer of this size without checking it.
    const qint64 capacity = zoom_.PictureSize(bandRows) * rowBytes;
    workers = WorkersFor(workers, bands, capacity, form);
    // Bands that are not the file's rows as they stand (magnified, or
    // indexed) are drawn in a band of their own first, one per worker.
    const PixelImage::Format drawingFormat =
        form.Indexed() ? PixelImage::Format::Rgb32 : PixelImage::Format::Bgr888;
    // The images start out null and are allocated by the worker that first needs one. Each worker
    // touches only its own entry, so no lock is needed.
    std::vector<PixelImage> scratch(static_cast<size_t>(workers));

    BmpStreamWriter writer(device, frame_.Width, frame_.Height,
                           BmpStreamWriter::kDefaultBufferBytes, form);
    if (auto failure = writer.WriteHeader()) return failure;
    if (workers == 1) {
        if (auto failure = WriteBandsHere(bandRows, form, writer, rowsDone)) return failure;
        return writer.Finish();
    }
    // Runs on the worker threads, so it only reads the renderer and writes to `out` and its own
    // scratch image. It returns the bytes made, or nothing when memory runs out or a row cannot be
    // encoded.
    const auto make = [&](int worker, qint64 band, uchar* out) -> std::optional<qint64> {
        const qint64 top = band * bandRows;
        // The last band may be shorter: with 150 rows in bands of 64, band 2 starts at 128 and has
        // 22.
        const qint64 rows = std::min(bandRows, DrawingHeight() - top);
        if (!zoom_.Magnifies() && !form.Indexed()) {
            // The band is drawn straight into the bytes written to the file.
            PixelImage pixels =
                PixelImage::Over(out, static_cast<int>(DrawingWidth()), static_cast<int>(rows),
                                 static_cast<qsizetype>(rowBytes), PixelImage::Format::Bgr888);
            DrawBand(pixels, top);
            return rows * rowBytes;
        }
        PixelImage& drawing = scratch[static_cast<size_t>(worker)];
        if (drawing.IsNull()) {
            // Sized for a full band so that it can be reused. For a shorter last band EncodeBand
            // is told `rows` and ignores what lies below.
            drawing = PixelImage(static_cast<int>(DrawingWidth()), static_cast<int>(bandRows),
                                 drawingFormat);
            if (drawing.IsNull()) return std::nullopt;
        }
        DrawBand(drawing, top);
        return EncodeBand(drawing, top, rows, form, out);
    };
    // WriteRows is given no position, so the bands have to arrive from the top down. The division
    // is exact because `make` returns whole rows.
    const auto take = [&](const uchar* bytes, qint64 size) -> std::optional<Failure> {
        if (auto failure = writer.WriteRows(bytes, size / rowBytes)) return failure;
        if (rowsDone) rowsDone(writer.RowsWritten(), frame_.Height);
        return std::nullopt;
    };
    if (auto failure = OrderedChunks::Run(bands, capacity, workers, make, take)) return failure;
    return writer.Finish();
}

// The one-thread path: a single band image is drawn over again for each stretch of rows. WriteBmp
// has written the header before this and calls Finish after it.
std::optional<Failure> BandedRender::WriteBandsHere(qint64 bandRows, const BmpForm& form,
                                                    BmpStreamWriter& writer,
                                                    const RowsDone& rowsDone) const {
    PixelImage band(static_cast<int>(DrawingWidth()), static_cast<int>(bandRows),
                    form.Indexed() ? PixelImage::Format::Rgb32 : PixelImage::Format::Bgr888);
    if (band.IsNull()) {
        return Failure{kOutOfMemory,
                       Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                                "not enough memory for a band of %1 x %2 pixels"),
                              {DrawingWidth(), bandRows})};
    }
    for (qint64 top = 0; top < DrawingHeight(); top += bandRows) {
        const qint64 rows = std::min(bandRows, DrawingHeight() - top);
        DrawBand(band, top);
        if (!zoom_.Magnifies() && !form.Indexed()) {
            // Goes out as one block, padding included, so the image's rows must be as long as the
            // file's.
            if (auto failure = writer.WriteRows(band.ConstRow(0), rows)) return failure;
        } else {
            // Encoded through the writer's buffer: one row of the picture at
            // a time, however wide.
            for (qint64 row = top; row < top + rows; ++row) {
                const uchar* pixels = band.ConstRow(static_cast<int>(row - top));
                if (auto failure = writer.WriteRow(pixels, zoom_, RowCopies(row))) return failure;
            }
        }
        if (rowsDone) rowsDone(writer.RowsWritten(), frame_.Height);
    }
    return std::nullopt;
}

std::optional<qint64> BandedRender::EncodeBand(const PixelImage& band, qint64 top, qint64 rows,
                                               const BmpForm& form, uchar* out) const {
    const qint64 rowBytes = form.RowBytes(frame_.Width);
    // `end` runs just past the bytes made. With rows of 100 bytes and 3 copies, a drawing row is
    // encoded at 0 and copied to 100 and 200, leaving `end` at 300. Encoding once and copying is
    // cheaper than magnifying each picture row anew.
    uchar* end = out;
    for (qint64 row = top; row < top + rows; ++row) {
        uchar* first = end;
        if (!BmpStreamWriter::EncodeRow(band.ConstRow(static_cast<int>(row - top)), zoom_,
                                        frame_.Width, first, form)) {
            return std::nullopt;
        }
        end += rowBytes;
        for (qint64 copy = 1; copy < RowCopies(row); ++copy, end += rowBytes) {
            std::memcpy(end, first, static_cast<size_t>(rowBytes));
        }
    }
    return end - out;
}

std::optional<Failure> BandedRender::SaveBmp(const QString& path, const BmpForm& form) const {
    // Checked here as well as in WriteBmp, so that a picture that cannot be written is refused
    // before the output file is opened.
    if (auto failure = CheckWritable(form)) return failure;
    OutputFile file(path);
    if (auto failure = file.Open()) return failure;
    // The two zeros leave band height and thread count to BandRowsFor and WorkersFor. Commit is
    // reached only when every row is written; a failure returns before it, with the path put in
    // front of the reason.
    if (auto failure = WriteBmp(file.Device(), 0, 0, form)) {
        return Failure{failure->Code, Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "%1: %2"),
                                             {path, failure->Why})};
    }
    return file.Commit();
}

}  // namespace glyphoria
