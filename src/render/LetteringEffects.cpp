// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/LetteringEffects.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "render/TextLayout.h"

namespace glyphoria {

namespace {

int OutlineWidthOf(const RenderSettings& settings) {
    return settings.Outline
               ? std::clamp<int>(settings.Outline->Width, 1, RenderSettings::kMaxOutline)
               : 0;
}

qint64 ShadowOffset(qint16 offset) {
    return std::clamp<qint64>(offset, -RenderSettings::kMaxShadow, RenderSettings::kMaxShadow);
}

}  // namespace

std::optional<LetteringEffects> LetteringEffects::For(const RenderSettings& settings,
                                                      GlyphStrip inkStrip) {
    if (!settings.Outline && !settings.Shadow) return std::nullopt;
    return LetteringEffects(settings, std::move(inkStrip));
}

LetteringEffects::Spread LetteringEffects::SpreadOf(const RenderSettings& settings) {
    const qint64 n = OutlineWidthOf(settings);
    const qint64 dx = settings.Shadow ? ShadowOffset(settings.Shadow->Dx) : 0;
    const qint64 dy = settings.Shadow ? ShadowOffset(settings.Shadow->Dy) : 0;
    return {n + std::max<qint64>(-dx, 0), n + std::max<qint64>(-dy, 0), n + std::max<qint64>(dx, 0),
            n + std::max<qint64>(dy, 0)};
}

LetteringEffects::LetteringEffects(const RenderSettings& settings, GlyphStrip inkStrip)
    : outlineWidth_(OutlineWidthOf(settings)),
      eightNeighbours_(!settings.Outline || settings.Outline->EightNeighbours),
      outline_(settings.Outline ? ToRgb(settings.Outline->Color) : 0),
      shadowed_(settings.Shadow.has_value()),
      dx_(settings.Shadow ? ShadowOffset(settings.Shadow->Dx) : 0),
      dy_(settings.Shadow ? ShadowOffset(settings.Shadow->Dy) : 0),
      shadow_(settings.Shadow ? ToRgb(settings.Shadow->Color) : 0),
      ink_(std::move(inkStrip)),
      spread_(SpreadOf(settings)) {}

QList<Rgb> LetteringEffects::Colours() const {
    QList<Rgb> colours;
    if (outlineWidth_ > 0) colours.append(outline_);
    if (shadowed_ && !colours.contains(shadow_)) colours.append(shadow_);
    return colours;
}

LetteringEffects LetteringEffects::InColour(Rgb colour) const {
    LetteringEffects twin = *this;
    twin.outline_ = colour;
    twin.shadow_ = colour;
    return twin;
}

namespace {

// Rows of pixels a bit each, 64 to a word, the first pixel in the lowest bit;
// the bits past the last pixel stay 0.
class BitRows {
public:
    BitRows(qint64 width, qint64 height)
        : width_(width),
          height_(height),
          words_((width + 63) / 64),
          bits_(size_t(words_ * height), 0) {}

    qint64 Width() const { return width_; }
    qint64 Height() const { return height_; }
    qint64 Words() const { return words_; }
    quint64* Row(qint64 y) { return bits_.data() + y * words_; }
    const quint64* Row(qint64 y) const { return bits_.data() + y * words_; }
    std::vector<quint64>& Bits() { return bits_; }

    // Rows [from, from + Height()) of `rows`, as wide as these, 0 past its
    // last row.
    void CopyRows(const BitRows& rows, qint64 from) {
        const qint64 count = std::clamp<qint64>(rows.height_ - from, 0, height_);
        const auto begin = rows.bits_.begin() + from * words_;
        std::copy(begin, begin + count * words_, bits_.begin());
        std::fill(bits_.begin() + count * words_, bits_.end(), 0);
    }

    // The 64 pixels from `x` of a row (0 beyond its ends).
    quint64 Take(const quint64* row, qint64 x) const { return TakeBits(row, words_, x); }

    // The same of a row of `words` words.
    static quint64 TakeBits(const quint64* row, qint64 words, qint64 x) {
        if (x >= words * 64 || x <= -64) return 0;
        const qint64 word = x >= 0 ? x / 64 : -((-x + 63) / 64);
        const qint64 bit = x - word * 64;
        const quint64 low = word >= 0 ? row[word] : 0;
        if (bit == 0) return low;
        const quint64 high = word + 1 < words ? row[word + 1] : 0;
        return (low >> bit) | (high << (64 - bit));
    }

    // Puts `count` pixels of `source` (a row of `sourceWords` words, from
    // its pixel `from`) at pixel `x` of a row, within the row's width: over
    // what is there, or in its place with `replace`.
    void Put(quint64* row, qint64 x, const quint64* source, qint64 sourceWords, qint64 from,
             qint64 count, bool replace) const {
        const qint64 first = std::max<qint64>(x, 0), end = std::min(x + count, width_);
        for (qint64 word = first / 64; first < end && word <= (end - 1) / 64; ++word) {
            const qint64 low = std::max(first, word * 64) - word * 64;
            const qint64 high = std::min(end, word * 64 + 64) - word * 64;
            const quint64 mask =
                (high - low == 64 ? ~quint64(0) : ((quint64(1) << (high - low)) - 1)) << low;
            const quint64 value = TakeBits(source, sourceWords, from + word * 64 - x) & mask;
            row[word] = replace ? (row[word] & ~mask) | value : row[word] | value;
        }
    }

    // One step of growth through the 4 or the 8 neighbours, into `out`;
    // `along` holds the rows grown sideways, kept between calls.
    void GrowInto(BitRows& out, bool eight, std::vector<quint64>& along) const {
        const quint64 last = width_ % 64 == 0 ? ~quint64(0) : (quint64(1) << (width_ % 64)) - 1;
        along.resize(bits_.size());
        for (qint64 y = 0; y < height_; ++y) {
            const quint64* in = Row(y);
            quint64* grown = along.data() + y * words_;
            for (qint64 w = 0; w < words_; ++w) {
                const quint64 before = w > 0 ? in[w - 1] >> 63 : 0;
                const quint64 after = w + 1 < words_ ? in[w + 1] << 63 : 0;
                grown[w] = in[w] | (in[w] << 1) | before | (in[w] >> 1) | after;
            }
            if (words_ > 0) grown[words_ - 1] &= last;
        }
        const quint64* across = eight ? along.data() : bits_.data();
        for (qint64 y = 0; y < height_; ++y) {
            quint64* target = out.Row(y);
            const quint64* grown = along.data() + y * words_;
            for (qint64 w = 0; w < words_; ++w) {
                quint64 value = grown[w];
                if (y > 0) value |= across[(y - 1) * words_ + w];
                if (y + 1 < height_) value |= across[(y + 1) * words_ + w];
                target[w] = value;
            }
        }
    }

private:
    qint64 width_, height_, words_;
    std::vector<quint64> bits_;
};

// The cells of glyphs as the transparency mask sees them, a bit a pixel,
// worked out the first time each is asked for.
class CellBits {
public:
    CellBits(const GlyphStrip& strip, int width, int height, qint32 glyphs)
        : strip_(strip), width_(width), height_(height), words_((width + 63) / 64) {
        if (glyphs > 0 && glyphs <= kTableUpTo) table_.resize(size_t(glyphs));
    }
    qint64 Words() const { return words_; }

    // The cell's rows, Words() words each.
    const quint64* Of(qint32 glyph) {
        if (static_cast<size_t>(glyph) < table_.size()) {
            const std::vector<quint64>& known = table_[size_t(glyph)];
            if (!known.empty()) return known.data();
        }
        return Measured(glyph);
    }

private:
    // Of for a glyph not measured yet, or beyond the table.
    const quint64* Measured(qint32 glyph) {
        std::vector<quint64>& known =
            static_cast<size_t>(glyph) < table_.size() ? table_[size_t(glyph)] : others_[glyph];
        if (known.empty()) known = Measure(glyph);
        return known.data();
    }

    static constexpr qint32 kTableUpTo = 4096;

    std::vector<quint64> Measure(qint32 glyph) const {
        std::vector<Rgb> cell(size_t(width_) * size_t(height_), GlyphStrip::kMaskClear);
        strip_.PaintCell(glyph, 0, height_, 0, width_, reinterpret_cast<uchar*>(cell.data()),
                         qint64(width_) * 4, 4);
        std::vector<quint64> bits(size_t(words_ * height_) + 1, 0);  // never empty
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (cell[size_t(y) * size_t(width_) + size_t(x)] == GlyphStrip::kMaskOpaque)
                    bits[size_t(y * words_ + x / 64)] |= quint64(1) << (x % 64);
            }
        }
        return bits;
    }

    const GlyphStrip& strip_;
    int width_, height_;
    qint64 words_;
    std::vector<std::vector<quint64>> table_;
    std::unordered_map<qint32, std::vector<quint64>> others_;
};

// Puts columns [from, from + count) of a cell whose rows are a word each
// (`bits`, `rows` of them) at pixel `x` of `rows` rows of `ink` from `row`,
// all of them within its rows, as BitRows::Put does. The cells of a long text
// are many: the shifts are worked out once a cell.
inline void PutNarrowCell(quint64* row, qint64 stride, qint64 x, qint64 rows, const quint64* bits,
                          qint64 from, qint64 count, bool replace) {
    const quint64 ones = count >= 64 ? ~quint64(0) : (quint64(1) << count) - 1;
    const auto bit = static_cast<unsigned>(x % 64);
    const auto shift = static_cast<unsigned>(from);
    row += x / 64;
    const quint64 low = replace ? ones << bit : 0;
    if (bit + static_cast<unsigned>(count) <= 64) {
        for (qint64 y = 0; y < rows; ++y, row += stride)
            *row = (*row & ~low) | (((bits[y] >> shift) & ones) << bit);
        return;
    }
    // The cell's rows run into the next word.
    const quint64 high = replace ? ones >> (64 - bit) : 0;
    for (qint64 y = 0; y < rows; ++y, row += stride) {
        const quint64 value = (bits[y] >> shift) & ones;
        row[0] = (row[0] & ~low) | (value << bit);
        row[1] = (row[1] & ~high) | (value >> (64 - bit));
    }
}

// InkBits for the lines [first, last) of a monospace layout: every cell of a
// line on the same rows, drawn whole, a step to the right of the one before.
void MonospaceInkBits(const TextLayout& layout, std::vector<TextLayout::Line>::const_iterator first,
                      std::vector<TextLayout::Line>::const_iterator last, BitRows& ink,
                      qint64 inkTop, qint64 inkLeft, CellBits& glyphs) {
    // Local copies: the stores into the rows would have the compiler read
    // the layout's numbers again after each.
    const bool replace = !layout.InkOnly();
    const int width = layout.GlyphWidth(), height = layout.GlyphHeight();
    const qint64 inkHeight = ink.Height(), inkWidth = ink.Width(), stride = ink.Words();
    const qint64 words = glyphs.Words(), stepX = layout.StepX(), left = layout.CellLeft(0);
    const TextLayout::Cell* cells = layout.Cells().data();
    const auto& lines = layout.Lines();
    for (auto line = first; line != last; ++line) {
        const qint64 y0 = layout.LineTop(line->Index);
        const qint64 from = std::max<qint64>(y0, inkTop);
        const qint64 rows = std::min<qint64>(y0 + height, inkTop + inkHeight) - from;
        if (rows <= 0) continue;
        const qint64 origin = left + line->Shift - inkLeft;
        quint64* firstRow = ink.Row(from - inkTop);
        const qint64 skipped = (from - y0) * words;
        const TextLayout::Cell* end =
            cells + layout.LineEnd(static_cast<size_t>(line - lines.begin()));
        for (const TextLayout::Cell* cell = cells + line->FirstCell; cell != end; ++cell) {
            const qint64 x = origin + stepX * cell->Column;
            if (x + width <= 0 || x >= inkWidth) continue;
            const quint64* bits = glyphs.Of(cell->Glyph) + skipped;
            if (words == 1 && x >= 0 && x + width <= inkWidth) {
                PutNarrowCell(firstRow, stride, x, rows, bits, 0, width, replace);
                continue;
            }
            for (qint64 y = 0; y < rows; ++y, bits += words)
                ink.Put(firstRow + y * stride, x, bits, words, 0, width, replace);
        }
    }
}

// The ink of the rows of `ink` from row inkTop of the drawing, from its
// column inkLeft on, as the transparency mask's strip draws the cells.
void InkBits(const TextLayout& layout, BitRows& ink, qint64 inkTop, qint64 inkLeft,
             CellBits& glyphs) {
    const int height = layout.GlyphHeight();
    const qint64 inkHeight = ink.Height(), inkWidth = ink.Width(), stride = ink.Words();
    const auto& lines = layout.Lines();
    const auto& allCells = layout.Cells();
    const TextLayout::Reach reach = layout.LineReach();
    auto first = lines.begin(), last = lines.end();
    const auto lineTop = [&](const TextLayout::Line& line) {
        return layout.LineTop(line.Index) + reach.Top;
    };
    if (layout.StepY() >= 0) {
        // Lines run down the text: only those that meet the rows.
        first = std::partition_point(first, last, [&](const TextLayout::Line& line) {
            return lineTop(line) + reach.Height <= inkTop;
        });
        last = std::partition_point(first, last, [&](const TextLayout::Line& line) {
            return lineTop(line) < inkTop + inkHeight;
        });
    }
    // Cells drawn whole cover what lies under them, as on the picture; cells
    // drawn by their ink only add it.
    const bool replace = !layout.InkOnly();
    const bool narrow = glyphs.Words() == 1;
    if (!layout.Proportional()) {
        MonospaceInkBits(layout, first, last, ink, inkTop, inkLeft, glyphs);
        return;
    }
    for (auto line = first; line != last; ++line) {
        const qint64 y0 = layout.LineTop(line->Index);
        const qint64 shift = line->Shift - inkLeft;
        const auto end =
            static_cast<size_t>(layout.LineEnd(static_cast<size_t>(line - lines.begin())));
        for (auto index = static_cast<size_t>(line->FirstCell); index < end; ++index) {
            const TextLayout::Cell& cell = allCells[index];
            const qint64 top = layout.CellTop(cell, y0);
            const qint64 from = std::max<qint64>(top, inkTop);
            const qint64 to = std::min<qint64>(top + height, inkTop + inkHeight);
            if (from >= to) continue;
            const InkSpan columns = layout.DrawnColumns(cell);
            const qint64 x = layout.CellLeftOf(index) + shift + columns.Left;
            if (x + columns.Width <= 0 || x >= inkWidth || columns.Width <= 0) continue;
            const quint64* bits = glyphs.Of(cell.Glyph) + (from - top) * glyphs.Words();
            if (narrow && x >= 0 && x + columns.Width <= inkWidth) {
                PutNarrowCell(ink.Row(from - inkTop), stride, x, to - from, bits, columns.Left,
                              columns.Width, replace);
                continue;
            }
            for (qint64 y = from; y < to; ++y, bits += glyphs.Words()) {
                ink.Put(ink.Row(y - inkTop), x, bits, glyphs.Words(), columns.Left, columns.Width,
                        replace);
            }
        }
    }
}

// The pixels of a row painted four at a time with no branch, which the
// compiler turns into a few vector operations: for each four bits of the
// ring's mask and four of the shade's, the four pixels in the ring's colour,
// the shade's or the back colour, as a row holds them; and for each four
// bits of a mask, the bytes of the pixels the bits stand for.
template <int kPixelBytes>
class FourPixels {
public:
    static constexpr int kBytes = 4 * kPixelBytes;

    FourPixels(Rgb ring, Rgb shade, Rgb back) {
        for (int bits = 0; bits < 256; ++bits) {
            for (int pixel = 0; pixel < 4; ++pixel) {
                const Rgb colour = (bits >> pixel) & 1         ? ring
                                   : (bits >> (pixel + 4)) & 1 ? shade
                                                               : back;
                GlyphStrip::PutPixel(colours_[bits] + pixel * kPixelBytes, colour, kPixelBytes);
            }
        }
        for (int bits = 0; bits < 16; ++bits) {
            for (int byte = 0; byte < kBytes; ++byte)
                lanes_[bits][byte] = (bits >> (byte / kPixelBytes)) & 1 ? 0xFF : 0;
        }
    }

    // Paints the `count` pixels (at most 64) from pixel `x` of a row: those
    // whose bits are set in `ring` in the ring's colour, those set in
    // `shade` (and not in `ring`) in the shade's, and the others but those
    // set in `keep` in the back colour. Without `keep`, what the row held is
    // not read.
    void Paint(uchar* row, qint64 x, qint64 count, quint64 keep, quint64 ring,
               quint64 shade) const {
        uchar* target = row + x * kPixelBytes;
        // A whole word of pixels with a count the compiler knows.
        if (count == 64) {
            PaintFours(target, std::integral_constant<qint64, 16>(), keep, ring, shade);
            return;
        }
        const qint64 fours = count / 4;
        PaintFours(target, fours, keep, ring, shade);
        // The last pixels of a row, one at a time: a group of four would
        // reach past the row.
        target += fours * kBytes;
        for (qint64 pixel = fours * 4; pixel < count; ++pixel, target += kPixelBytes) {
            if ((keep >> pixel) & 1) continue;
            std::memcpy(target, colours_[Four(ring, shade, pixel) & 0x11], kPixelBytes);
        }
    }

private:
    template <typename Count>
    void PaintFours(uchar* target, Count fours, quint64 keep, quint64 ring, quint64 shade) const {
        if (keep == 0) {
            for (qint64 four = 0; four < fours; ++four, target += kBytes)
                std::memcpy(target, colours_[Four(ring, shade, 4 * four)], kBytes);
            return;
        }
        for (qint64 four = 0; four < fours; ++four, target += kBytes)
            Blend(target, colours_[Four(ring, shade, 4 * four)], lanes_[(keep >> (4 * four)) & 15]);
    }

    // The bytes of `colours` where `lanes` is 0, the target's elsewhere.
    static void Blend(uchar* target, const uchar* colours, const uchar* lanes) {
        if constexpr (kBytes % 16 == 0) {
            // Bytes the compiler blends a vector at a time.
            for (int byte = 0; byte < kBytes; ++byte) {
                target[byte] = static_cast<uchar>((target[byte] & lanes[byte]) |
                                                  (colours[byte] & ~lanes[byte]));
            }
        } else {
            // Twelve bytes: a word of eight and one of four, which the
            // compiler would otherwise blend a byte at a time.
            quint64 to, colour, lane;
            std::memcpy(&to, target, 8);
            std::memcpy(&colour, colours, 8);
            std::memcpy(&lane, lanes, 8);
            to = (to & lane) | (colour & ~lane);
            std::memcpy(target, &to, 8);
            for (int byte = 8; byte < kBytes; ++byte) {
                target[byte] = static_cast<uchar>((target[byte] & lanes[byte]) |
                                                  (colours[byte] & ~lanes[byte]));
            }
        }
    }

    // The entry of colours_ for the four pixels from `pixel`.
    static size_t Four(quint64 ring, quint64 shade, qint64 pixel) {
        return size_t(((ring >> pixel) & 15) | (((shade >> pixel) & 15) << 4));
    }

    uchar colours_[256][kBytes];
    uchar lanes_[16][kBytes];
};

}  // namespace

void LetteringEffects::Paint(const TextLayout& layout, PixelImage& band, qint64 top,
                             qint64 bandLeft, Rgb back, bool cellsClearInBack,
                             const DrawCells& drawCells) const {
    switch (GlyphStrip::PixelBytes(band.PixelFormat())) {
        case 4:
            PaintPieces(layout, band, top, bandLeft, cellsClearInBack, drawCells,
                        FourPixels<4>(outline_, shadow_, back));
            return;
        case 3:
            PaintPieces(layout, band, top, bandLeft, cellsClearInBack, drawCells,
                        FourPixels<3>(outline_, shadow_, back));
            return;
        default:
            drawCells(band, top, true);
    }
}

template <typename Pixels>
void LetteringEffects::PaintPieces(const TextLayout& layout, PixelImage& band, qint64 top,
                                   qint64 bandLeft, bool cellsClearInBack,
                                   const DrawCells& drawCells, const Pixels& pixels) const {
    if (band.IsNull()) return;
    const qint64 bandWidth = band.Width(), bandHeight = band.Height();
    const qint64 bandLine = band.BytesPerLine();
    const qint64 padding = bandLine - bandWidth * (Pixels::kBytes / 4);
    // The ink of the band and as far around it as the effects reach into it
    // (the outline of a glyph above the band shows in it), a bit a pixel,
    // straight from the cells; the band's columns start a whole word into
    // the rows, so that their words are read as they are, not pieced
    // together.
    const qint64 left = (spread_.Right + 63) / 64 * 64, above = spread_.Bottom;
    const qint64 width = bandWidth + spread_.Left + left;
    const qint64 reach = spread_.Top + spread_.Bottom;
    BitRows ink(width, bandHeight + reach);
    CellBits cells(ink_, layout.GlyphWidth(), layout.GlyphHeight(), layout.GlyphCount());
    InkBits(layout, ink, top - above, bandLeft - left, cells);
    // Where the cells show the back colour where they are clear (or draw
    // their ink alone), the effects paint every pixel but the ink, and the
    // cells need no background under them; otherwise they cover it, and
    // the effects paint only their own pixels.
    const bool paintsBack = cellsClearInBack || layout.InkOnly();
    // Then a few rows at a time, the cells drawn and the effects painted
    // around their ink while the rows' pixels are in the processor's cache,
    // the lettering (the ink and its outline) grown a word at a time.
    const qint64 pieceRows =
        std::clamp<qint64>(kPieceBytes / std::max<qint64>(bandLine, 1), 1, kMaxPieceRows);
    BitRows lettering(width, std::min(pieceRows, bandHeight) + reach);
    BitRows step(lettering.Width(), lettering.Height());
    std::vector<quint64> along;
    const bool outlined = outlineWidth_ > 0;
    for (qint64 pieceTop = 0; pieceTop < bandHeight; pieceTop += pieceRows) {
        const qint64 rows = std::min(pieceRows, bandHeight - pieceTop);
        uchar* bits = band.Row(static_cast<int>(pieceTop));
        PixelImage piece = PixelImage::Over(bits, static_cast<int>(bandWidth),
                                            static_cast<int>(rows), bandLine, band.PixelFormat());
        drawCells(piece, top + pieceTop, !paintsBack);
        lettering.CopyRows(ink, pieceTop);
        for (int grown = 0; grown < outlineWidth_; ++grown) {
            lettering.GrowInto(step, eightNeighbours_, along);
            std::swap(lettering.Bits(), step.Bits());
        }
        for (qint64 y = 0; y < rows; ++y) {
            uchar* target = bits + y * bandLine;
            const quint64* inked = ink.Row(pieceTop + y + above);
            const quint64* ringed = lettering.Row(y + above);
            const qint64 from = y + above - dy_;
            const quint64* shaded =
                shadowed_ && from >= 0 && from < lettering.Height() ? lettering.Row(from) : nullptr;
            for (qint64 x = 0; x < bandWidth; x += 64) {
                const qint64 count = std::min<qint64>(bandWidth - x, 64);
                const quint64 inside = count == 64 ? ~quint64(0) : (quint64(1) << count) - 1;
                const qint64 word = (x + left) / 64;
                const quint64 inkWord = inked[word] & inside;
                const quint64 bare = ~inkWord & inside;
                const quint64 ring = outlined ? ringed[word] & bare : 0;
                const quint64 shade = shaded ? ink.Take(shaded, x + left - dx_) & bare & ~ring : 0;
                if (paintsBack) {
                    if (bare != 0) pixels.Paint(target, x, count, inkWord, ring, shade);
                } else if ((ring | shade) != 0) {
                    pixels.Paint(target, x, count, inside & ~(ring | shade), ring, shade);
                }
            }
            // The rows of a band written to a file keep their padding zero.
            if (paintsBack && padding > 0) {
                std::memset(target + bandLine - padding, 0, static_cast<size_t>(padding));
            }
        }
    }
}

void LetteringEffects::PaintAround(const RenderSettings& settings, std::vector<Rgb>& pixels,
                                   qint64 width, qint64 height) {
    if ((!settings.Outline && !settings.Shadow) || width <= 0 || height <= 0) return;
    const int outlineWidth = OutlineWidthOf(settings);
    const bool eight = !settings.Outline || settings.Outline->EightNeighbours;
    // The same growth as the picture's (Paint), a bit a pixel.
    BitRows ink(width, height), lettering(width, height), step(width, height);
    std::vector<quint64> along;
    for (qint64 y = 0; y < height; ++y) {
        for (qint64 x = 0; x < width; ++x) {
            if (pixels[size_t(y * width + x)] != 0) ink.Row(y)[x / 64] |= quint64(1) << (x % 64);
        }
    }
    lettering.Bits() = ink.Bits();
    for (int grown = 0; grown < outlineWidth; ++grown) {
        lettering.GrowInto(step, eight, along);
        std::swap(lettering.Bits(), step.Bits());
    }
    const auto lettered = [&](qint64 x, qint64 y) {
        return x >= 0 && x < width && y >= 0 && y < height &&
               ((lettering.Row(y)[x / 64] >> (x % 64)) & 1) != 0;
    };
    const Rgb outline = settings.Outline ? ToRgb(settings.Outline->Color) | 0xFF000000u : 0;
    const Rgb shadow = settings.Shadow ? ToRgb(settings.Shadow->Color) | 0xFF000000u : 0;
    const qint64 dx = settings.Shadow ? ShadowOffset(settings.Shadow->Dx) : 0;
    const qint64 dy = settings.Shadow ? ShadowOffset(settings.Shadow->Dy) : 0;
    for (qint64 y = 0; y < height; ++y) {
        for (qint64 x = 0; x < width; ++x) {
            const qint64 i = y * width + x;
            if (pixels[size_t(i)] != 0) continue;
            if (outlineWidth > 0 && lettered(x, y)) {
                pixels[size_t(i)] = outline;
            } else if (settings.Shadow && lettered(x - dx, y - dy)) {
                // The lettering shifted by (dx, dy): what lies at (x - dx, y - dy).
                pixels[size_t(i)] = shadow;
            }
        }
    }
}

}  // namespace glyphoria
