// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/GlyphStrip.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

#include <QSet>

#include "render/StripPicture.h"

namespace glyphoria {

namespace {

// A strip whose pixels can be read as Rgb rows, or through its colour
// table (GlyphStrip::KeepsCompact).
PixelImage AsReadable(const PixelImage& strip) {
    // A compact strip stays as it is, sparing the four bytes a pixel of a converted copy; CellRows
    // translates its indices row by row instead.
    return strip.PixelFormat() == PixelImage::Format::Rgb32 || GlyphStrip::KeepsCompact(strip)
               ? strip
               : strip.ConvertedTo(PixelImage::Format::Rgb32);
}

// The colour of every index of a strip kept compact, as Qt's conversion to
// Rgb32 gives it (alpha set, indices beyond the table included): the
// picture drawn from it is the one drawn from the converted strip.
std::vector<Rgb> RgbOfIndices(const PixelImage& strip) {
    // Builds a one-row picture that holds each index once, in order, and converts it, so that the
    // pixel at x is the colour of index x.
    const bool mono = PixelImage::BitsPerPixel(strip.PixelFormat()) == 1;
    PixelImage indices(mono ? 8 : 256, 1, strip.PixelFormat());
    indices.SetColourTable(strip.ColourTable());
    uchar* bits = indices.Row(0);
    if (mono) {
        // Mono reads the highest bit first and MonoLsb the lowest, so the two bytes mirror each
        // other: either way pixel 0 has index 0 and pixel 1 has index 1.
        bits[0] = strip.PixelFormat() == PixelImage::Format::Mono ? 0x55 : 0xAA;  // 0 1 0 1 ...
    } else {
        for (int i = 0; i < 256; ++i) bits[i] = static_cast<uchar>(i);
    }
    const PixelImage rgb = indices.ConvertedTo(PixelImage::Format::Rgb32);
    const auto* colours = reinterpret_cast<const Rgb*>(rgb.ConstRow(0));
    return std::vector<Rgb>(colours, colours + (mono ? 2 : 256));
}

// The rows of the strip's cells as Rgb pixels: straight from a
// Rgb32 strip (or a null one, whose cells all lie outside it),
// through the colour table from one kept compact.
class CellRows {
public:
    // An empty table_ marks a strip read directly, so the strip must be Rgb32, compact or null;
    // another format would be misread as Rgb. The strip is held by reference and must outlive this
    // object.
    explicit CellRows(const PixelImage& strip)
        : strip_(strip),
          table_(GlyphStrip::KeepsCompact(strip) ? RgbOfIndices(strip) : std::vector<Rgb>()) {}

    // Pixels [origin.X, origin.X + count) of row origin.Y + row.
    const Rgb* Row(StripPicture::Point origin, qint64 row, qint64 count) {
        // The caller keeps row and count within the strip, with the help of InsideOf; nothing is
        // checked here. For a compact strip the result points into row_, which the next call
        // overwrites.
        const uchar* line = strip_.ConstRow(static_cast<int>(origin.Y + row));
        if (table_.empty()) return reinterpret_cast<const Rgb*>(line) + origin.X;
        row_.resize(static_cast<size_t>(count));
        const PixelImage::Format format = strip_.PixelFormat();
        for (qint64 k = 0; k < count; ++k) {
            const qint64 x = origin.X + k;
            unsigned index = 0;
            if (format == PixelImage::Format::Mono) {
                // Pixel 10 lies in byte 1: bit 5 counted from the lowest in Mono (7 - 2), bit 2 in
                // MonoLsb.
                index = (line[x >> 3] >> (7 - (x & 7))) & 1u;
            } else if (format == PixelImage::Format::MonoLsb) {
                index = (line[x >> 3] >> (x & 7)) & 1u;
            } else {
                index = line[x];
            }
            row_[static_cast<size_t>(k)] = table_[index];
        }
        return row_.data();
    }

private:
    const PixelImage& strip_;
    std::vector<Rgb> table_;
    std::vector<Rgb> row_;
};

}  // namespace

// An FNT font without a key colour counts as having background outside, just as a PIC font does.
bool GlyphStrip::OutsideIsBackground(const FontRecord& font) {
    // A point outside the strip reads as no colour (-1). An FNT font tints it
    // like any pixel; a PIC font, having no colour to keep, shows the back
    // colour there, as if the strip were padded with its key colour.
    return font.KeyColor == kNoColour || font.Kind != kFntFont;
}

// The mask comes first, since it depends on the key alone and needs no colours. The key is tested
// before any tinting, on the pixel as stored in the strip.
Rgb GlyphStrip::PixelRule::operator()(Rgb pixel, const KeyTest& isKey) const {
    if (Mask) return isKey(pixel) ? kMaskClear : kMaskOpaque;
    if (isKey(pixel)) return Back;
    if (!Fnt) return pixel | 0xFF000000u;
    // The plain mean equals FntPalette::Brightness for a real colour: components 30, 40 and 51
    // give 121 / 3 = 40, and there (121 + 3) / 3 - 1 = 40. It stays within 0 to 255, the palette's
    // range.
    return ToRgb(Palette.ForBrightness((RgbRed(pixel) + RgbGreen(pixel) + RgbBlue(pixel)) / 3));
}

// The rule has to be complete before the delegated constructor runs, because PaintBlocks writes
// its colours into the blocks.
GlyphStrip::GlyphStrip(const PixelImage& strip, const FontRecord& font,
                       const RenderSettings& settings, std::span<const qint32> glyphs)
    : GlyphStrip([&] {
          Cells cells{AsReadable(strip), font, glyphs};
          cells.Rule.Back = ToRgb(settings.BackColor);
          cells.Rule.Fnt = font.Kind == kFntFont;
          cells.Rule.Palette = FntPalette(settings.ForeColor);
          // For an FNT font with a key colour, kNoColour splits into -1, -1 and 255, which is
          // brightness 84 and factor 3: a fore component of 50 becomes 150 outside the strip.
          cells.Rule.Outside =
              OutsideIsBackground(font) ? cells.Rule.Back : ToRgb(cells.Rule.Palette.Of(kNoColour));
          return cells;
      }()) {}

// Starts again from the strip, the font and the glyph list, because the blocks already painted
// hold colours, not the mask's two values. The strip was made readable by the first constructor,
// so it needs no conversion here.
GlyphStrip GlyphStrip::ForMask() const {
    Cells cells{cells_->Strip, cells_->Font, cells_->Glyphs};
    cells.Rule.Mask = true;
    cells.Rule.Outside = OutsideIsBackground(cells.Font) ? kMaskClear : kMaskOpaque;
    return GlyphStrip(std::move(cells));
}

// Paints first, then freezes the cells as const and shared, and last copies out the pointers and
// sizes that drawing needs. The raw pointers stay good as long as cells_ holds the shared object.
GlyphStrip::GlyphStrip(Cells cells) {
    PaintBlocks(cells);
    // The pointers below are taken from the shared object, not from the local one, whose contents
    // have been moved away.
    auto shared = std::make_shared<const Cells>(std::move(cells));
    wide_ = {shared->Wide.ConstRow(0), shared->Wide.BytesPerLine()};
    packed_ = {shared->Packed.ConstRow(0), shared->Packed.BytesPerLine()};
    blockOf_ = shared->BlockOf.data();
    blockCount_ = qint64(shared->BlockOf.size());
    ink_ = shared->Ink.data();
    // A negative cell size is kept as 0.
    glyphWidth_ = std::max<qint64>(shared->Font.GlyphWidth, 0);
    glyphHeight_ = std::max<qint64>(shared->Font.GlyphHeight, 0);
    outside_ = shared->Rule.Outside;
    back_ = shared->Rule.Mask ? kMaskClear : shared->Rule.Back;
    cells_ = std::move(shared);
}

// How much of a cell, from its top left corner, the strip really has. In a strip 100 pixels wide,
// a cell of width 12 that starts at 91 has 9 columns inside; one that starts at 100 or beyond has
// none. Columns and rows are limited separately, so both must be full for a whole cell.
GlyphStrip::Inside GlyphStrip::InsideOf(const PixelImage& strip, const FontRecord& font,
                                        qint32 glyph) {
    if (glyph < 0 || font.GlyphWidth <= 0 || font.GlyphHeight <= 0) return {};
    const StripPicture::Point origin = StripPicture::CellOrigin(font, glyph);
    return {std::clamp<qint64>(strip.Width() - origin.X, 0, font.GlyphWidth),
            static_cast<int>(std::clamp<qint64>(strip.Height() - origin.Y, 0, font.GlyphHeight))};
}

// Stacks the finished cells one below another, once at four bytes a pixel (Wide) and once at three
// (Packed), with a byte a pixel in Ink beside them. BlockOf leads from a cell number to its block.
// The early returns leave BlockOf empty, which means that no cell has a block.
void GlyphStrip::PaintBlocks(Cells& cells) {
    const qint64 width = cells.Font.GlyphWidth;
    const qint64 height = cells.Font.GlyphHeight;
    if (width <= 0 || height <= 0 || cells.Glyphs.empty()) return;
    // Only cells wholly inside the strip get a block: the others are few,
    // and may claim more pixels than the strip has.
    std::vector<qint32> whole;
    for (qint32 glyph : cells.Glyphs) {
        const Inside inside = InsideOf(cells.Strip, cells.Font, glyph);
        if (inside.Columns == width && inside.Rows == height) whole.push_back(glyph);
    }
    // Dividing keeps the check itself from overflowing: at height 20, more than 107374182 cells
    // would make a row count beyond int.
    if (whole.empty() || qint64(whole.size()) > INT_MAX / height) return;
    const int rows = static_cast<int>(qint64(whole.size()) * height);
    cells.Wide = PixelImage(static_cast<int>(width), rows, PixelImage::Format::Rgb32);
    cells.Packed = PixelImage(static_cast<int>(width), rows, PixelImage::Format::Bgr888);
    // Without the memory for the blocks every cell is painted from the strip.
    if (cells.Wide.IsNull() || cells.Packed.IsNull()) return;
    // Indexed by cell number, so it reaches up to the highest whole cell; -1 stands for a cell
    // without a block. The numbers in whole are not negative, since InsideOf gives nothing for a
    // negative one.
    cells.BlockOf.assign(static_cast<size_t>(*std::max_element(whole.begin(), whole.end())) + 1,
                         -1);
    cells.Ink.assign(size_t(rows) * size_t(width), 0);
    uchar* wide = cells.Wide.Row(0);
    uchar* packed = cells.Packed.Row(0);
    // The pictures are stepped by their own line lengths, which may exceed the pixels of a row;
    // Ink has no padding and is stepped by the width.
    const qint64 wideLine = cells.Wide.BytesPerLine();
    const qint64 packedLine = cells.Packed.BytesPerLine();
    CellRows strip(cells.Strip);
    qint32 block = 0;
    for (qint32 glyph : whole) {
        if (cells.BlockOf[static_cast<size_t>(glyph)] >= 0) continue;  // named twice
        const StripPicture::Point origin = StripPicture::CellOrigin(cells.Font, glyph);
        for (qint64 row = 0; row < height; ++row) {
            const Rgb* source = strip.Row(origin, row, width);
            const qint64 line = height * block + row;
            auto* wideRow = reinterpret_cast<Rgb*>(wide + wideLine * line);
            uchar* packedRow = packed + packedLine * line;
            uchar* inkRow = cells.Ink.data() + width * line;
            for (qint64 x = 0; x < width; ++x) {
                const Rgb colour = cells.Rule(source[x], cells.IsKey);
                wideRow[x] = colour;
                PutPixel(packedRow + 3 * x, colour, 3);
                // Ink follows the key, not the painted colour: a glyph pixel that comes out in the
                // back colour is still ink.
                inkRow[x] = !cells.IsKey(source[x]);
            }
        }
        // Set only now, so that a repeated glyph finds its block and is skipped. The sheet was
        // sized with the repeats counted, and their room at the end stays unused.
        cells.BlockOf[static_cast<size_t>(glyph)] = block++;
    }
}

// Paints a part of one cell straight from the strip, pixel by pixel; target is where the pixel at
// firstRow and firstColumn goes. With inkOnly, background pixels are passed over and the target
// keeps what it had.
void GlyphStrip::PaintFromStrip(qint32 glyph, int firstRow, int rows, qint64 firstColumn,
                                qint64 count, uchar* target, qint64 bytesPerLine, int pixelBytes,
                                bool inkOnly) const {
    const Cells& cells = *cells_;
    const Inside inside = InsideOf(cells.Strip, cells.Font, glyph);
    // A negative glyph has nothing inside the strip, so its origin is not read and the whole part
    // is painted as outside.
    const StripPicture::Point origin =
        glyph >= 0 ? StripPicture::CellOrigin(cells.Font, glyph) : StripPicture::Point{0, 0};
    // With 9 columns inside, firstColumn 4 and count 8, the first 5 pixels come from the strip and
    // the other 3 are outside. The count must not be negative, or the clamp has no valid range.
    const qint64 insideTo = std::clamp<qint64>(inside.Columns - firstColumn, 0, count);
    CellRows strip(cells.Strip);
    for (int row = firstRow; row < firstRow + rows; ++row, target += bytesPerLine) {
        qint64 x = 0;
        if (row < inside.Rows && insideTo > 0) {
            // The row is fetched from the cell's first column and then shifted, so the offset also
            // holds for a compact strip, whose row is decoded into a buffer.
            const Rgb* source = strip.Row(origin, row, inside.Columns) + firstColumn;
            for (; x < insideTo; ++x) {
                if (inkOnly && cells.IsKey(source[x])) continue;
                PutPixel(target + x * pixelBytes, cells.Rule(source[x], cells.IsKey), pixelBytes);
            }
        }
        // Skipping the rest of the row still moves target on, because the loop header does that.
        if (inkOnly && OutsideIsBackground(cells.Font)) continue;
        // Goes on from the x the strip pixels ended at, or from 0 in a row below the strip.
        for (; x < count; ++x) PutPixel(target + x * pixelBytes, outside_, pixelBytes);
    }
}

QList<Rgb> GlyphStrip::CellColours(qsizetype atMost) const { return Remembered(atMost, false); }

QList<Rgb> GlyphStrip::TransparentCellColours(qsizetype atMost) const {
    return Remembered(atMost, true);
}

// Keeps one answer for each of the two kinds, in the cells that copies of this object share.
// call_once makes a second thread wait for the first one's result, and the memo is written nowhere
// else in this function.
QList<Rgb> GlyphStrip::Remembered(qsizetype atMost, bool keyClear) const {
    ColourMemo& memo = *cells_->Colours;
    const int kind = keyClear ? 1 : 0;
    std::call_once(memo.Once[kind], [&] {
        memo.Found[kind] = ColoursOfCells(atMost, keyClear);
        memo.AtMost[kind] = atMost;
    });
    // Another limit than the first asked for is answered afresh.
    if (memo.AtMost[kind] != atMost) return ColoursOfCells(atMost, keyClear);
    return memo.Found[kind];
}

// Collects distinct colours until atMost are found, so a result of that size may be incomplete.
// The order is that of a hash set and means nothing.
QList<Rgb> GlyphStrip::ColoursOfCells(qsizetype atMost, bool keyClear) const {
    const Cells& cells = *cells_;
    QSet<Rgb> colours;
    // Clearing the alpha keeps a see-through pixel apart from a glyph pixel of the same colour:
    // white is 0x00FFFFFF for the one and 0xFFFFFFFF for the other.
    const auto add = [&](Rgb colour, bool clear) {
        if (colours.size() < atMost)
            colours.insert(keyClear && clear ? colour & 0x00FFFFFFu : colour);
    };
    const qint64 width = cells.Font.GlyphWidth;
    const qint64 height = cells.Font.GlyphHeight;
    if (width <= 0 || height <= 0) return {};
    CellRows strip(cells.Strip);
    for (qint32 glyph : cells.Glyphs) {
        if (colours.size() >= atMost) break;
        const Inside inside = InsideOf(cells.Strip, cells.Font, glyph);
        // A cell that reaches past the strip also shows the outside colour; adding it once is
        // enough for a set.
        if (inside.Columns < width || inside.Rows < height) {
            add(outside_, OutsideIsBackground(cells.Font));
        }
        const StripPicture::Point origin = StripPicture::CellOrigin(cells.Font, glyph);
        for (int row = 0; row < inside.Rows && colours.size() < atMost; ++row) {
            const Rgb* source = strip.Row(origin, row, inside.Columns);
            for (qint64 x = 0; x < inside.Columns; ++x) {
                add(cells.Rule(source[x], cells.IsKey), cells.IsKey(source[x]));
            }
        }
    }
    return colours.values();
}

// Marks the columns that hold ink in a row of flags, then takes the span from the first mark to
// the last; blank columns between them count as part of it. The strip is not converted here, so it
// must come as Rgb32 or compact.
InkSpan GlyphStrip::InkOf(const PixelImage& strip, const FontRecord& font, qint32 glyph) {
    const qint64 width = font.GlyphWidth;
    if (width <= 0 || font.GlyphHeight <= 0 || glyph < 0) return {};
    const Inside inside = InsideOf(strip, font, glyph);
    // A column is inked when a pixel of it is not the key colour, or when
    // part of it lies outside the strip and the outside is inked.
    const bool outsideInked = !OutsideIsBackground(font);
    std::vector<char> inked(static_cast<size_t>(width), 0);
    for (qint64 x = 0; x < width; ++x) {
        inked[static_cast<size_t>(x)] =
            outsideInked && (x >= inside.Columns || inside.Rows < font.GlyphHeight);
    }
    const KeyTest isKey(font);
    const StripPicture::Point origin = StripPicture::CellOrigin(font, glyph);
    CellRows rows(strip);
    for (int row = 0; row < inside.Rows; ++row) {
        const Rgb* source = rows.Row(origin, row, inside.Columns);
        for (qint64 x = 0; x < inside.Columns; ++x) {
            if (!isKey(source[x])) inked[static_cast<size_t>(x)] = 1;
        }
    }
    const auto first = std::find(inked.begin(), inked.end(), 1);
    if (first == inked.end()) return {};
    // base() of the reverse search points one past the last inked column: ink in columns 2 to 6
    // gives first 2 and last 7, so Left 2 and Width 5.
    const auto last = std::find(inked.rbegin(), inked.rend(), 1).base();
    return {static_cast<qint32>(first - inked.begin()), static_cast<qint32>(last - first)};
}

// Returns one span for each row of the cell, including rows below the strip; a row without ink
// keeps its default span. Like InkOf, it needs a strip in Rgb32 or a compact format.
std::vector<InkSpan> GlyphStrip::InkRowsOf(const PixelImage& strip, const FontRecord& font,
                                           qint32 glyph) {
    const qint64 width = font.GlyphWidth;
    const qint64 height = font.GlyphHeight;
    if (width <= 0 || height <= 0 || glyph < 0) return {};
    std::vector<InkSpan> rows(static_cast<size_t>(height));
    const Inside inside = InsideOf(strip, font, glyph);
    // As InkOf: outside the strip, an FNT cell is inked and a PIC one not.
    const bool outsideInked = !OutsideIsBackground(font);
    const KeyTest isKey(font);
    const StripPicture::Point origin = StripPicture::CellOrigin(font, glyph);
    CellRows cellRows(strip);
    for (qint64 row = 0; row < height; ++row) {
        qint64 first = -1, last = -1;
        // Relies on being called from left to right: the first call fixes the start and each later
        // one moves the end.
        const auto mark = [&](qint64 x) {
            if (first < 0) first = x;
            last = x;
        };
        if (row < inside.Rows) {
            const Rgb* source = cellRows.Row(origin, static_cast<int>(row), inside.Columns);
            for (qint64 x = 0; x < inside.Columns; ++x) {
                if (!isKey(source[x])) mark(x);
            }
            // The missing columns are at the right, so the span runs to the cell's edge. At width
            // 12 with 9 columns inside and ink from column 4, the row is {4, 8}; without ink
            // inside it is {9, 3}.
            if (outsideInked && inside.Columns < width) {
                if (first < 0) first = inside.Columns;
                last = width - 1;
            }
        } else if (outsideInked) {
            first = 0;
            last = width - 1;
        }
        if (first >= 0) {
            rows[static_cast<size_t>(row)] = {static_cast<qint32>(first),
                                              static_cast<qint32>(last - first + 1)};
        }
    }
    return rows;
}

// A format added here also needs its decoding in CellRows::Row, which reads every compact format
// but the two mono ones as a byte a pixel, and its indices in RgbOfIndices.
bool GlyphStrip::KeepsCompact(const PixelImage& strip) {
    switch (strip.PixelFormat()) {
        case PixelImage::Format::Mono:
        case PixelImage::Format::MonoLsb:
        case PixelImage::Format::Indexed8:
            return true;
        default:
            return false;
    }
}

// The sizes are those of the Wide and Packed blocks; 0 stands for a format that has neither.
int GlyphStrip::PixelBytes(PixelImage::Format format) {
    switch (format) {
        case PixelImage::Format::Rgb32:
            return 4;
        case PixelImage::Format::Bgr888:
            return 3;
        default:
            return 0;
    }
}

}  // namespace glyphoria
