// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "picturefiles/PngForm.h"

#include <algorithm>
#include <unordered_set>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace glyphoria {

namespace {

constexpr int kMaxPalette = 256;

bool IsOpaque(Rgb colour) { return RgbAlpha(colour) == 255; }
bool IsGrey(Rgb colour) {
    return RgbRed(colour) == RgbGreen(colour) && RgbGreen(colour) == RgbBlue(colour);
}

// The bits an index of a palette of `entries` colours takes.
int PaletteDepth(qsizetype entries) {
    if (entries <= 2) return 1;
    if (entries <= 4) return 2;
    if (entries <= 16) return 4;
    return 8;
}

// The fewest bits a pixel that hold every grey level exactly: a depth d
// stores the levels k * 255 / (2^d - 1).
int GreyDepth(const QList<Rgb>& greys) {
    for (const int depth : {1, 2, 4, 8}) {
        const int step = 255 / ((1 << depth) - 1);
        if (std::all_of(greys.begin(), greys.end(),
                        [step](Rgb grey) { return RgbRed(grey) % step == 0; })) {
            return depth;
        }
    }
    return 8;
}

QList<Rgb> Distinct(const QList<Rgb>& colours) {
    QList<Rgb> distinct;
    std::unordered_set<Rgb> seen;
    for (const Rgb colour : colours) {
        if (seen.insert(colour).second) distinct.append(colour);
    }
    return distinct;
}

// Rows of few colours are packed without branches: in a row of text the
// colour changes every few pixels, and a lookup a run would be mispredicted
// at each change. `few` may hold a colour twice.
using Few = std::array<PngForm::Slot, PngForm::kFew>;

// A row of pixels packed `Depth` bits each. False when a pixel is none of the
// colours.
template <int Depth>
bool PackFewEach(const Few& few, const Rgb* pixels, qint64 width, uchar* row) {
    unsigned found = ~0u;  // all ones while every pixel was one of the colours
    const auto indexOf = [&](Rgb colour) {
        unsigned index = 0, hit = 0;
        for (const PngForm::Slot& slot : few) {
            const unsigned same = 0u - unsigned(slot.Colour == colour);
            index |= same & unsigned(slot.Index);
            hit |= same;
        }
        found &= hit;
        return index;
    };
    constexpr qint64 kPerByte = 8 / Depth;
    qint64 x = 0;
    for (; x + kPerByte <= width; x += kPerByte, ++row) {
        unsigned byte = 0;
        for (qint64 k = 0; k < kPerByte; ++k) byte = (byte << Depth) | indexOf(pixels[x + k]);
        *row = static_cast<uchar>(byte);
    }
    if (x < width) {
        unsigned byte = 0;
        for (qint64 k = x; k < width; ++k) byte = (byte << Depth) | indexOf(pixels[k]);
        *row = static_cast<uchar>(byte << (8 - Depth * (width - x)));
    }
    return found != 0;
}

#if defined(__SSE2__)

// From the low bits of four pixels' indices (bits 0-3) and their high bits
// (bits 4-7), the byte of the four 2-bit pixels, the first in the high bits.
constexpr std::array<uchar, 256> MakePairs() {
    std::array<uchar, 256> pairs{};
    for (unsigned bits = 0; bits < 256; ++bits) {
        unsigned byte = 0;
        for (unsigned k = 0; k < 4; ++k) {
            const unsigned index = ((bits >> k) & 1u) | (((bits >> (k + 4)) & 1u) << 1);
            byte |= index << (6 - 2 * k);
        }
        pairs[bits] = static_cast<uchar>(byte);
    }
    return pairs;
}
// A byte of eight 1-bit pixels from their bits, the first pixel in bit 0.
constexpr std::array<uchar, 256> MakeReversed() {
    std::array<uchar, 256> reversed{};
    for (unsigned bits = 0; bits < 256; ++bits) {
        unsigned byte = 0;
        for (unsigned k = 0; k < 8; ++k) byte |= ((bits >> k) & 1u) << (7 - k);
        reversed[bits] = static_cast<uchar>(byte);
    }
    return reversed;
}
constexpr std::array<uchar, 256> kPairs = MakePairs();
constexpr std::array<uchar, 256> kReversed = MakeReversed();

// Four pixels compared with the short list at once.
struct FewLanes {
    explicit FewLanes(const Few& few) {
        for (size_t k = 0; k < few.size(); ++k) {
            Colour[k] = _mm_set1_epi32(static_cast<int>(few[k].Colour));
            Low[k] = _mm_set1_epi32((few[k].Index & 1) ? -1 : 0);
            High[k] = _mm_set1_epi32((few[k].Index & 2) ? -1 : 0);
        }
    }
    // The low and the high bit of four pixels' indices, pixel k in bit k;
    // `found` loses the lanes of pixels that are none of the colours.
    void Look(const Rgb* pixels, unsigned& low, unsigned& high, __m128i& found) const {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
        __m128i lows = _mm_setzero_si128(), highs = lows, hits = lows;
        for (size_t k = 0; k < size_t(PngForm::kFew); ++k) {
            const __m128i same = _mm_cmpeq_epi32(four, Colour[k]);
            hits = _mm_or_si128(hits, same);
            lows = _mm_or_si128(lows, _mm_and_si128(same, Low[k]));
            highs = _mm_or_si128(highs, _mm_and_si128(same, High[k]));
        }
        found = _mm_and_si128(found, hits);
        low = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(lows)));
        high = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(highs)));
    }
    __m128i Colour[PngForm::kFew], Low[PngForm::kFew], High[PngForm::kFew];
};

bool AllFound(__m128i found) { return _mm_movemask_ps(_mm_castsi128_ps(found)) == 0xF; }

template <int Depth>
bool PackFew(const Few& few, const Rgb* pixels, qint64 width, uchar* row) {
    const FewLanes lanes(few);
    __m128i found = _mm_set1_epi32(-1);
    unsigned low = 0, high = 0, low2 = 0, high2 = 0;
    qint64 x = 0;
    if constexpr (Depth == 1) {
        for (; x + 8 <= width; x += 8) {
            lanes.Look(pixels + x, low, high, found);
            lanes.Look(pixels + x + 4, low2, high2, found);
            *row++ = kReversed[low | (low2 << 4)];
        }
    } else {
        for (; x + 4 <= width; x += 4) {
            lanes.Look(pixels + x, low, high, found);
            *row++ = kPairs[low | (high << 4)];
        }
    }
    return AllFound(found) && PackFewEach<Depth>(few, pixels + x, width - x, row);
}

#else

template <int Depth>
bool PackFew(const Few& few, const Rgb* pixels, qint64 width, uchar* row) {
    return PackFewEach<Depth>(few, pixels, width, row);
}

#endif

}  // namespace

PngForm PngForm::For(const QList<Rgb>& colours) {
    QList<Rgb> clear, opaque;
    for (const Rgb colour : Distinct(colours)) (IsOpaque(colour) ? opaque : clear).append(colour);
    // In one order whatever order the colours came in, so that a picture
    // always makes the same file.
    std::sort(clear.begin(), clear.end());
    std::sort(opaque.begin(), opaque.end());
    if (clear.size() + opaque.size() <= kMaxPalette && !opaque.isEmpty()) {
        const int paletteDepth = PaletteDepth(clear.size() + opaque.size());
        if (clear.isEmpty() && std::all_of(opaque.begin(), opaque.end(), IsGrey)) {
            const int greyDepth = GreyDepth(opaque);
            if (greyDepth <= paletteDepth) return GreyOf(opaque, greyDepth);
        }
        return PaletteOf(clear, opaque);
    }
    if (!clear.isEmpty() && clear.size() + opaque.size() <= kMaxPalette) {
        return PaletteOf(clear, opaque);
    }
    // Lists of more colours than a palette holds may stop short (the picture's
    // colours are counted only so far): only a form that keeps every colour
    // is safe, RGBA where anything is transparent.
    PngForm form;
    if (clear.isEmpty()) {
        form.kind_ = Kind::Rgb;
        form.bitsPerPixel_ = 24;
    }
    return form;
}

PngForm PngForm::PaletteOf(QList<Rgb> clear, const QList<Rgb>& opaque) {
    PngForm form;
    form.kind_ = Kind::Palette;
    form.transparentEntries_ = static_cast<int>(clear.size());
    form.palette_ = std::move(clear) + opaque;
    form.bitDepth_ = form.bitsPerPixel_ = PaletteDepth(form.palette_.size());
    form.BuildIndex();
    return form;
}

PngForm PngForm::PaletteOfDepth(const QList<Rgb>& opaque, int depth) {
    QList<Rgb> colours = Distinct(opaque);
    std::sort(colours.begin(), colours.end());
    PngForm form = PaletteOf({}, colours);
    form.bitDepth_ = form.bitsPerPixel_ = std::max(depth, form.bitDepth_);
    return form;
}

PngForm PngForm::GreyOf(const QList<Rgb>& opaque, int depth) {
    PngForm form;
    form.kind_ = Kind::Grey;
    form.bitDepth_ = form.bitsPerPixel_ = depth;
    // The grey levels are looked up as a palette whose indices are the levels.
    const int step = 255 / ((1 << depth) - 1);
    for (const Rgb grey : opaque) form.Insert(grey, RgbRed(grey) / step);
    return form;
}

void PngForm::BuildIndex() {
    for (qsizetype i = 0; i < palette_.size(); ++i) Insert(palette_[i], static_cast<int>(i));
}

size_t PngForm::SlotOf(Rgb colour) {
    return static_cast<size_t>((colour * 0x9E3779B1u) >> 23);  // 9 bits: 512 slots
}

void PngForm::Insert(Rgb colour, int index) {
    size_t probe = SlotOf(colour);
    while (slots_[probe].Index >= 0) probe = (probe + 1) % kSlots;
    slots_[probe] = Slot{colour, static_cast<qint16>(index)};
    // The first colour stands in the unused places of the short list.
    if (colours_ == 0) few_.fill(slots_[probe]);
    if (colours_ < kFew) few_[size_t(colours_)] = slots_[probe];
    ++colours_;
}

bool PngForm::Alias(Rgb colour, Rgb as) {
    const int index = kind_ == Kind::Palette ? IndexOf(as) : -1;
    if (index < 0) return false;
    if (IndexOf(colour) < 0) Insert(colour, index);
    return true;
}

int PngForm::IndexOf(Rgb colour) const {
    for (size_t probe = SlotOf(colour);; probe = (probe + 1) % kSlots) {
        const Slot& slot = slots_[probe];
        if (slot.Index < 0) return -1;
        if (slot.Colour == colour) return slot.Index;
    }
}

int PngForm::ColourType() const {
    switch (kind_) {
        case Kind::Palette:
            return 3;
        case Kind::Grey:
            return 0;
        case Kind::Rgb:
            return 2;
        case Kind::Rgba:
            break;
    }
    return 6;
}

QList<Rgb> PngForm::ColoursOf(const PixelImage& image, qsizetype atMost) {
    const PixelImage argb = image.PixelFormat() == PixelImage::Format::Argb32 ||
                                    image.PixelFormat() == PixelImage::Format::Rgb32
                                ? image
                                : image.ConvertedTo(PixelImage::Format::Argb32);
    const bool opaque = argb.PixelFormat() == PixelImage::Format::Rgb32;
    QList<Rgb> colours;
    std::unordered_set<Rgb> seen;
    for (int y = 0; y < argb.Height(); ++y) {
        const auto* row = reinterpret_cast<const Rgb*>(argb.ConstRow(y));
        Rgb last = 0;
        for (int x = 0; x < argb.Width(); ++x) {
            const Rgb colour = opaque ? row[x] | 0xFF000000u : row[x];
            if ((x > 0 && colour == last) || !seen.insert(colour).second) continue;
            last = colour;
            colours.append(colour);
            if (colours.size() >= atMost) return colours;
        }
    }
    return colours;
}

bool PngForm::EncodeRow(const Rgb* pixels, qint64 zoom, qint64 width, uchar* row) const {
    zoom = std::max<qint64>(zoom, 1);
    if (kind_ == Kind::Palette || kind_ == Kind::Grey) {
        // Text in one colour on a background, at zoom 1, mostly.
        if (zoom == 1 && colours_ > 0 && colours_ <= kFew && bitDepth_ <= 2)
            return EncodeFew(pixels, width, row);
        return EncodeIndexed(pixels, zoom, width, row);
    }
    return EncodeDirect(pixels, zoom, width, row);
}

bool PngForm::EncodeIndexed(const Rgb* pixels, qint64 zoom, qint64 width, uchar* row) const {
    const int depth = bitDepth_;
    unsigned pending = 0;  // bits not yet stored, the first pixel highest
    int pendingBits = 0;
    int index = -1;
    Rgb last = 0;
    for (qint64 x = 0; x < width; ++pixels) {
        // Runs of one colour are the rule: the lookup is made once a run.
        if (index < 0 || *pixels != last) {
            last = *pixels;
            index = IndexOf(last);
            if (index < 0) return false;
        }
        const qint64 end = std::min(width, x + zoom);
        if (depth == 8) {
            std::fill(row, row + (end - x), static_cast<uchar>(index));
            row += end - x;
            x = end;
            continue;
        }
        for (; x < end; ++x) {
            pending = (pending << depth) | unsigned(index);
            pendingBits += depth;
            if (pendingBits == 8) {
                *row++ = static_cast<uchar>(pending);
                pending = 0;
                pendingBits = 0;
            }
        }
    }
    if (pendingBits > 0) *row = static_cast<uchar>(pending << (8 - pendingBits));
    return true;
}

bool PngForm::EncodeFew(const Rgb* pixels, qint64 width, uchar* row) const {
    return bitDepth_ == 1 ? PackFew<1>(few_, pixels, width, row)
                          : PackFew<2>(few_, pixels, width, row);
}

bool PngForm::EncodeDirect(const Rgb* pixels, qint64 zoom, qint64 width, uchar* row) const {
    const bool alpha = kind_ == Kind::Rgba;
    for (qint64 x = 0; x < width; ++pixels) {
        const Rgb colour = *pixels;
        if (!alpha && !IsOpaque(colour)) return false;
        const uchar bytes[4] = {
            static_cast<uchar>(RgbRed(colour)), static_cast<uchar>(RgbGreen(colour)),
            static_cast<uchar>(RgbBlue(colour)), static_cast<uchar>(RgbAlpha(colour))};
        const int size = alpha ? 4 : 3;
        for (const qint64 end = std::min(width, x + zoom); x < end; ++x, row += size) {
            std::copy(bytes, bytes + size, row);
        }
    }
    return true;
}

}  // namespace glyphoria
