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

// A strip whose pixels can be read as QRgb rows, or through its colour
// table (GlyphStrip::KeepsCompact).
QImage AsReadable(const QImage& strip) {
    return strip.format() == QImage::Format_RGB32 || GlyphStrip::KeepsCompact(strip)
               ? strip
               : strip.convertToFormat(QImage::Format_RGB32);
}

// The colour of every index of a strip kept compact, as Qt's conversion to
// Format_RGB32 gives it (alpha set, indices beyond the table included): the
// picture drawn from it is the one drawn from the converted strip.
std::vector<QRgb> RgbOfIndices(const QImage& strip) {
    const bool mono = strip.depth() == 1;
    QImage indices(mono ? 8 : 256, 1, strip.format());
    indices.setColorTable(strip.colorTable());
    uchar* bits = indices.scanLine(0);
    if (mono) {
        bits[0] = strip.format() == QImage::Format_Mono ? 0x55 : 0xAA;  // 0 1 0 1 ...
    } else {
        for (int i = 0; i < 256; ++i) bits[i] = static_cast<uchar>(i);
    }
    const QImage rgb = indices.convertToFormat(QImage::Format_RGB32);
    const auto* colours = reinterpret_cast<const QRgb*>(rgb.constScanLine(0));
    return std::vector<QRgb>(colours, colours + (mono ? 2 : 256));
}

// The rows of the strip's cells as QRgb pixels: straight from a
// Format_RGB32 strip (or a null one, whose cells all lie outside it),
// through the colour table from one kept compact.
class CellRows {
public:
    explicit CellRows(const QImage& strip)
        : strip_(strip),
          table_(GlyphStrip::KeepsCompact(strip) ? RgbOfIndices(strip) : std::vector<QRgb>()) {}

    // Pixels [origin.X, origin.X + count) of row origin.Y + row.
    const QRgb* Row(StripPicture::Point origin, qint64 row, qint64 count) {
        const uchar* line = strip_.constScanLine(static_cast<int>(origin.Y + row));
        if (table_.empty()) return reinterpret_cast<const QRgb*>(line) + origin.X;
        row_.resize(static_cast<size_t>(count));
        const QImage::Format format = strip_.format();
        for (qint64 k = 0; k < count; ++k) {
            const qint64 x = origin.X + k;
            unsigned index = 0;
            if (format == QImage::Format_Mono) {
                index = (line[x >> 3] >> (7 - (x & 7))) & 1u;
            } else if (format == QImage::Format_MonoLSB) {
                index = (line[x >> 3] >> (x & 7)) & 1u;
            } else {
                index = line[x];
            }
            row_[static_cast<size_t>(k)] = table_[index];
        }
        return row_.data();
    }

private:
    const QImage& strip_;
    std::vector<QRgb> table_;
    std::vector<QRgb> row_;
};

}  // namespace

bool GlyphStrip::OutsideIsBackground(const FontRecord& font) {
    // A point outside the strip reads as no colour (-1). An FNT font tints it
    // like any pixel; a PIC font, having no colour to keep, shows the back
    // colour there, as if the strip were padded with its key colour.
    return font.KeyColor == kNoColour || font.Kind != kFntFont;
}

QRgb GlyphStrip::PixelRule::operator()(QRgb pixel, const KeyTest& isKey) const {
    if (Mask) return isKey(pixel) ? kMaskClear : kMaskOpaque;
    if (isKey(pixel)) return Back;
    if (!Fnt) return pixel | 0xFF000000u;
    return ToRgb(Palette.ForBrightness((qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3));
}

GlyphStrip::GlyphStrip(const QImage& strip, const FontRecord& font, const RenderSettings& settings,
                       std::span<const qint32> glyphs)
    : GlyphStrip([&] {
          Cells cells{AsReadable(strip), font, glyphs};
          cells.Rule.Back = ToRgb(settings.BackColor);
          cells.Rule.Fnt = font.Kind == kFntFont;
          cells.Rule.Palette = FntPalette(settings.ForeColor);
          cells.Rule.Outside = OutsideIsBackground(font) ? cells.Rule.Back
                                                         : ToRgb(cells.Rule.Palette.Of(kNoColour));
          return cells;
      }()) {}

GlyphStrip GlyphStrip::ForMask() const {
    Cells cells{cells_->Strip, cells_->Font, cells_->Glyphs};
    cells.Rule.Mask = true;
    cells.Rule.Outside = OutsideIsBackground(cells.Font) ? kMaskClear : kMaskOpaque;
    return GlyphStrip(std::move(cells));
}

GlyphStrip::GlyphStrip(Cells cells) {
    PaintBlocks(cells);
    auto shared = std::make_shared<const Cells>(std::move(cells));
    wide_ = {shared->Wide.constBits(), shared->Wide.bytesPerLine()};
    packed_ = {shared->Packed.constBits(), shared->Packed.bytesPerLine()};
    blockOf_ = shared->BlockOf.data();
    blockCount_ = qint64(shared->BlockOf.size());
    ink_ = shared->Ink.data();
    glyphWidth_ = std::max<qint64>(shared->Font.GlyphWidth, 0);
    glyphHeight_ = std::max<qint64>(shared->Font.GlyphHeight, 0);
    outside_ = shared->Rule.Outside;
    cells_ = std::move(shared);
}

GlyphStrip::Inside GlyphStrip::InsideOf(const QImage& strip, const FontRecord& font, qint32 glyph) {
    if (glyph < 0 || font.GlyphWidth <= 0 || font.GlyphHeight <= 0) return {};
    const StripPicture::Point origin = StripPicture::CellOrigin(font, glyph);
    return {std::clamp<qint64>(strip.width() - origin.X, 0, font.GlyphWidth),
            static_cast<int>(std::clamp<qint64>(strip.height() - origin.Y, 0, font.GlyphHeight))};
}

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
    if (whole.empty() || qint64(whole.size()) > INT_MAX / height) return;
    const int rows = static_cast<int>(qint64(whole.size()) * height);
    cells.Wide = QImage(static_cast<int>(width), rows, QImage::Format_RGB32);
    cells.Packed = QImage(static_cast<int>(width), rows, QImage::Format_BGR888);
    // Without the memory for the blocks every cell is painted from the strip.
    if (cells.Wide.isNull() || cells.Packed.isNull()) return;
    cells.BlockOf.assign(static_cast<size_t>(*std::max_element(whole.begin(), whole.end())) + 1,
                         -1);
    cells.Ink.assign(size_t(rows) * size_t(width), 0);
    uchar* wide = cells.Wide.bits();
    uchar* packed = cells.Packed.bits();
    const qint64 wideLine = cells.Wide.bytesPerLine();
    const qint64 packedLine = cells.Packed.bytesPerLine();
    CellRows strip(cells.Strip);
    qint32 block = 0;
    for (qint32 glyph : whole) {
        if (cells.BlockOf[static_cast<size_t>(glyph)] >= 0) continue;  // named twice
        const StripPicture::Point origin = StripPicture::CellOrigin(cells.Font, glyph);
        for (qint64 row = 0; row < height; ++row) {
            const QRgb* source = strip.Row(origin, row, width);
            const qint64 line = height * block + row;
            auto* wideRow = reinterpret_cast<QRgb*>(wide + wideLine * line);
            uchar* packedRow = packed + packedLine * line;
            uchar* inkRow = cells.Ink.data() + width * line;
            for (qint64 x = 0; x < width; ++x) {
                const QRgb colour = cells.Rule(source[x], cells.IsKey);
                wideRow[x] = colour;
                PutPixel(packedRow + 3 * x, colour, 3);
                inkRow[x] = !cells.IsKey(source[x]);
            }
        }
        cells.BlockOf[static_cast<size_t>(glyph)] = block++;
    }
}

void GlyphStrip::PaintFromStrip(qint32 glyph, int firstRow, int rows, qint64 firstColumn,
                                qint64 count, uchar* target, qint64 bytesPerLine, int pixelBytes,
                                bool inkOnly) const {
    const Cells& cells = *cells_;
    const Inside inside = InsideOf(cells.Strip, cells.Font, glyph);
    const StripPicture::Point origin =
        glyph >= 0 ? StripPicture::CellOrigin(cells.Font, glyph) : StripPicture::Point{0, 0};
    const qint64 insideTo = std::clamp<qint64>(inside.Columns - firstColumn, 0, count);
    CellRows strip(cells.Strip);
    for (int row = firstRow; row < firstRow + rows; ++row, target += bytesPerLine) {
        qint64 x = 0;
        if (row < inside.Rows && insideTo > 0) {
            const QRgb* source = strip.Row(origin, row, inside.Columns) + firstColumn;
            for (; x < insideTo; ++x) {
                if (inkOnly && cells.IsKey(source[x])) continue;
                PutPixel(target + x * pixelBytes, cells.Rule(source[x], cells.IsKey), pixelBytes);
            }
        }
        if (inkOnly && OutsideIsBackground(cells.Font)) continue;
        for (; x < count; ++x) PutPixel(target + x * pixelBytes, outside_, pixelBytes);
    }
}

QList<QRgb> GlyphStrip::CellColours(qsizetype atMost) const { return Remembered(atMost, false); }

QList<QRgb> GlyphStrip::TransparentCellColours(qsizetype atMost) const {
    return Remembered(atMost, true);
}

QList<QRgb> GlyphStrip::Remembered(qsizetype atMost, bool keyClear) const {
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

QList<QRgb> GlyphStrip::ColoursOfCells(qsizetype atMost, bool keyClear) const {
    const Cells& cells = *cells_;
    QSet<QRgb> colours;
    const auto add = [&](QRgb colour, bool clear) {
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
        if (inside.Columns < width || inside.Rows < height) {
            add(outside_, OutsideIsBackground(cells.Font));
        }
        const StripPicture::Point origin = StripPicture::CellOrigin(cells.Font, glyph);
        for (int row = 0; row < inside.Rows && colours.size() < atMost; ++row) {
            const QRgb* source = strip.Row(origin, row, inside.Columns);
            for (qint64 x = 0; x < inside.Columns; ++x) {
                add(cells.Rule(source[x], cells.IsKey), cells.IsKey(source[x]));
            }
        }
    }
    return colours.values();
}

InkSpan GlyphStrip::InkOf(const QImage& strip, const FontRecord& font, qint32 glyph) {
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
        const QRgb* source = rows.Row(origin, row, inside.Columns);
        for (qint64 x = 0; x < inside.Columns; ++x) {
            if (!isKey(source[x])) inked[static_cast<size_t>(x)] = 1;
        }
    }
    const auto first = std::find(inked.begin(), inked.end(), 1);
    if (first == inked.end()) return {};
    const auto last = std::find(inked.rbegin(), inked.rend(), 1).base();
    return {static_cast<qint32>(first - inked.begin()), static_cast<qint32>(last - first)};
}

std::vector<InkSpan> GlyphStrip::InkRowsOf(const QImage& strip, const FontRecord& font,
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
        const auto mark = [&](qint64 x) {
            if (first < 0) first = x;
            last = x;
        };
        if (row < inside.Rows) {
            const QRgb* source = cellRows.Row(origin, static_cast<int>(row), inside.Columns);
            for (qint64 x = 0; x < inside.Columns; ++x) {
                if (!isKey(source[x])) mark(x);
            }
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

bool GlyphStrip::KeepsCompact(const QImage& strip) {
    switch (strip.format()) {
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB:
        case QImage::Format_Indexed8:
            return true;
        default:
            return false;
    }
}

int GlyphStrip::PixelBytes(QImage::Format format) {
    switch (format) {
        case QImage::Format_RGB32:
            return 4;
        case QImage::Format_BGR888:
            return 3;
        default:
            return 0;
    }
}

}  // namespace glyphoria
