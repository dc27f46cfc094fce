// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/LetteringEffects.h"

#include <algorithm>
#include <bit>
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
        : width_(width), words_((width + 63) / 64), bits_(size_t(words_ * height), 0) {}

    qint64 Words() const { return words_; }
    quint64* Row(qint64 y) { return bits_.data() + y * words_; }
    const quint64* Row(qint64 y) const { return bits_.data() + y * words_; }
    void Clear() { std::fill(bits_.begin(), bits_.end(), 0); }
    std::vector<quint64>& Bits() { return bits_; }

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
        if (first >= end) return;
        if (sourceWords == 1 && first == x && end == x + count && from >= 0 && from + count <= 64) {
            // A cell row of one word, all of it within the row: two shifts.
            const quint64 ones = count == 64 ? ~quint64(0) : (quint64(1) << count) - 1;
            const quint64 value = (source[0] >> from) & ones;
            const qint64 word = x / 64;
            const int bit = int(x % 64);
            row[word] = replace ? (row[word] & ~(ones << bit)) | (value << bit)
                                : row[word] | (value << bit);
            if (bit + count > 64) {
                const quint64 high = ones >> (64 - bit), spill = value >> (64 - bit);
                row[word + 1] = replace ? (row[word + 1] & ~high) | spill : row[word + 1] | spill;
            }
            return;
        }
        for (qint64 word = first / 64; word <= (end - 1) / 64; ++word) {
            const qint64 low = std::max(first, word * 64) - word * 64;
            const qint64 high = std::min(end, word * 64 + 64) - word * 64;
            const quint64 mask =
                (high - low == 64 ? ~quint64(0) : ((quint64(1) << (high - low)) - 1)) << low;
            const quint64 value = TakeBits(source, sourceWords, from + word * 64 - x) & mask;
            row[word] = replace ? (row[word] & ~mask) | value : row[word] | value;
        }
    }

    // One step of growth through the 4 or the 8 neighbours, into `out`.
    void GrowInto(BitRows& out, bool eight) const {
        const qint64 height = qint64(bits_.size()) / std::max<qint64>(words_, 1);
        const quint64 last = width_ % 64 == 0 ? ~quint64(0) : (quint64(1) << (width_ % 64)) - 1;
        std::vector<quint64> along(bits_.size());
        for (qint64 y = 0; y < height; ++y) {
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
        for (qint64 y = 0; y < height; ++y) {
            quint64* target = out.Row(y);
            const quint64* grown = along.data() + y * words_;
            for (qint64 w = 0; w < words_; ++w) {
                quint64 value = grown[w];
                if (y > 0) value |= across[(y - 1) * words_ + w];
                if (y + 1 < height) value |= across[(y + 1) * words_ + w];
                target[w] = value;
            }
        }
    }

private:
    qint64 width_, words_;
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

    const std::vector<quint64>& Of(qint32 glyph) {
        std::vector<quint64>* known = nullptr;
        if (!table_.empty() && glyph >= 0 && glyph < qint32(table_.size())) {
            known = &table_[size_t(glyph)];
        } else {
            known = &others_[glyph];
        }
        if (known->empty()) *known = Measure(glyph);
        return *known;
    }

private:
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

// The ink of the rows of `ink` from row pieceTop of the drawing, from its
// column pieceLeft on, as the transparency mask's strip draws the cells.
void InkBits(const TextLayout& layout, BitRows& ink, qint64 pieceTop, qint64 pieceLeft,
             CellBits& glyphs) {
    const int width = layout.GlyphWidth(), height = layout.GlyphHeight();
    const qint64 pieceHeight = qint64(ink.Bits().size()) / std::max<qint64>(ink.Words(), 1);
    const auto& lines = layout.Lines();
    const auto& allCells = layout.Cells();
    const TextLayout::Reach reach = layout.LineReach();
    auto first = lines.begin(), last = lines.end();
    const auto lineTop = [&](const TextLayout::Line& line) {
        return layout.LineTop(line.Index) + reach.Top;
    };
    if (layout.StepY() >= 0) {
        // Lines run down the text: only those that meet the piece.
        first = std::partition_point(first, last, [&](const TextLayout::Line& line) {
            return lineTop(line) + reach.Height <= pieceTop;
        });
        last = std::partition_point(first, last, [&](const TextLayout::Line& line) {
            return lineTop(line) < pieceTop + pieceHeight;
        });
    }
    for (auto line = first; line != last; ++line) {
        const qint64 y0 = layout.LineTop(line->Index);
        const qint64 shift = line->Shift - pieceLeft;
        const auto lineIndex = static_cast<size_t>(line - lines.begin());
        const auto end = static_cast<size_t>(layout.LineEnd(lineIndex));
        for (auto index = static_cast<size_t>(line->FirstCell); index < end; ++index) {
            const TextLayout::Cell& cell = allCells[index];
            const bool proportional = layout.Proportional();
            const qint64 x0 =
                (proportional ? layout.CellLeftOf(index) : layout.CellLeft(cell.Column)) + shift;
            const qint64 top = proportional ? layout.CellTop(cell, y0) : y0;
            const InkSpan columns = proportional ? layout.DrawnColumns(cell) : InkSpan{0, width};
            if (top + height <= pieceTop || top >= pieceTop + pieceHeight) continue;
            if (x0 + columns.Left + columns.Width <= 0) continue;
            const std::vector<quint64>& bits = glyphs.Of(cell.Glyph);
            const qint64 from = std::max<qint64>(top, pieceTop);
            const qint64 to = std::min<qint64>(top + height, pieceTop + pieceHeight);
            for (qint64 y = from; y < to; ++y) {
                // Cells drawn whole cover what lies under them, as on the
                // picture; cells drawn by their ink only add it.
                ink.Put(ink.Row(y - pieceTop), x0 + columns.Left,
                        bits.data() + (y - top) * glyphs.Words(), glyphs.Words(), columns.Left,
                        columns.Width, !layout.InkOnly());
            }
        }
    }
}

}  // namespace

void LetteringEffects::Paint(const TextLayout& layout, PixelImage& band, qint64 top,
                             qint64 bandLeft) const {
    const int pixelBytes = GlyphStrip::PixelBytes(band.PixelFormat());
    if (band.IsNull() || pixelBytes == 0) return;
    const qint64 bandWidth = band.Width(), bandHeight = band.Height();
    // Pieces of rows, each with the ink around it as far as the effects
    // reach into it (the outline of a glyph above the piece shows in it), a
    // bit a pixel: the ink straight from the cells, grown a word at a time.
    const qint64 pieceRows = std::min<qint64>(bandHeight, kPieceRows);
    const qint64 left = spread_.Right, above = spread_.Bottom;
    const qint64 width = bandWidth + spread_.Left + spread_.Right;
    const qint64 height = pieceRows + spread_.Top + spread_.Bottom;
    BitRows ink(width, height), lettering(width, height), step(width, height);
    CellBits cells(ink_, layout.GlyphWidth(), layout.GlyphHeight(), layout.GlyphCount());
    uchar* bits = band.Row(0);
    const qint64 bandLine = band.BytesPerLine();
    const bool outlined = outlineWidth_ > 0;
    for (qint64 pieceTop = 0; pieceTop < bandHeight; pieceTop += pieceRows) {
        const qint64 rows = std::min(pieceRows, bandHeight - pieceTop);
        ink.Clear();
        InkBits(layout, ink, top + pieceTop - above, bandLeft - left, cells);
        // The lettering: the ink and its outline.
        lettering.Bits() = ink.Bits();
        for (int grown = 0; grown < outlineWidth_; ++grown) {
            lettering.GrowInto(step, eightNeighbours_);
            std::swap(lettering.Bits(), step.Bits());
        }
        for (qint64 y = 0; y < rows; ++y) {
            uchar* target = bits + (pieceTop + y) * bandLine;
            const quint64* inked = ink.Row(y + above);
            const quint64* ringed = lettering.Row(y + above);
            const qint64 from = y + above - dy_;
            const quint64* shaded =
                shadowed_ && from >= 0 && from < height ? lettering.Row(from) : nullptr;
            for (qint64 x = 0; x < bandWidth; x += 64) {
                const quint64 inside =
                    bandWidth - x >= 64 ? ~quint64(0) : (quint64(1) << (bandWidth - x)) - 1;
                const quint64 bare = ~ink.Take(inked, x + left) & inside;
                const quint64 ring = outlined ? ink.Take(ringed, x + left) & bare : 0;
                const quint64 shade = shaded ? ink.Take(shaded, x + left - dx_) & bare & ~ring : 0;
                for (quint64 paint = ring | shade; paint != 0; paint &= paint - 1) {
                    const int bit = std::countr_zero(paint);
                    const Rgb colour = (ring >> bit) & 1 ? outline_ : shadow_;
                    GlyphStrip::PutPixel(target + (x + bit) * pixelBytes, colour, pixelBytes);
                }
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
    for (qint64 y = 0; y < height; ++y) {
        for (qint64 x = 0; x < width; ++x) {
            if (pixels[size_t(y * width + x)] != 0) ink.Row(y)[x / 64] |= quint64(1) << (x % 64);
        }
    }
    lettering.Bits() = ink.Bits();
    for (int grown = 0; grown < outlineWidth; ++grown) {
        lettering.GrowInto(step, eight);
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
