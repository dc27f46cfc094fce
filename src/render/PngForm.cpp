// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/PngForm.h"

#include <algorithm>
#include <unordered_set>

namespace glyphoria {

namespace {

// Chooses a compact PNG pixel layout that holds a given list of colours exactly, and packs rows of
// pixels into it. For sorts the colours into a grey, palette, RGB or RGBA form; the grey and
// palette forms fill one hash table from colour to index, which Alias may extend and EncodeRow
// then reads. A colour the form cannot hold makes EncodeRow fail.
constexpr int kMaxPalette = 256;

bool IsOpaque(QRgb colour) { return qAlpha(colour) == 255; }
bool IsGrey(QRgb colour) {
    return qRed(colour) == qGreen(colour) && qGreen(colour) == qBlue(colour);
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
int GreyDepth(const QList<QRgb>& greys) {
    // The smallest depth that fits is found first. Levels 0, 85 and 255 fail at depth 1, whose
    // step is 255, and fit at depth 2, whose step is 85. Only red is read, so the list must be
    // grey.
    for (const int depth : {1, 2, 4, 8}) {
        const int step = 255 / ((1 << depth) - 1);
        if (std::all_of(greys.begin(), greys.end(),
                        [step](QRgb grey) { return qRed(grey) % step == 0; })) {
            return depth;
        }
    }
    return 8;
}

QList<QRgb> Distinct(const QList<QRgb>& colours) {
    QList<QRgb> distinct;
    std::unordered_set<QRgb> seen;
    for (const QRgb colour : colours) {
        if (seen.insert(colour).second) distinct.append(colour);
    }
    return distinct;
}

}  // namespace

PngForm PngForm::For(const QList<QRgb>& colours) {
    QList<QRgb> clear, opaque;
    for (const QRgb colour : Distinct(colours)) (IsOpaque(colour) ? opaque : clear).append(colour);
    // In one order whatever order the colours came in, so that a picture
    // always makes the same file.
    std::sort(clear.begin(), clear.end());
    std::sort(opaque.begin(), opaque.end());
    if (clear.size() + opaque.size() <= kMaxPalette && !opaque.isEmpty()) {
        const int paletteDepth = PaletteDepth(clear.size() + opaque.size());
        if (clear.isEmpty() && std::all_of(opaque.begin(), opaque.end(), IsGrey)) {
            const int greyDepth = GreyDepth(opaque);
            // Grey wins a tie and leaves palette_ empty. Levels 0, 128 and 255 need 8 bits as grey
            // but 2 as palette indices, so they become a palette.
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
    // An empty list comes this far too and gets RGB.
    if (clear.isEmpty()) {
        form.kind_ = Kind::Rgb;
        form.bitsPerPixel_ = 24;
    }
    return form;
}

PngForm PngForm::PaletteOf(QList<QRgb> clear, const QList<QRgb>& opaque) {
    PngForm form;
    form.kind_ = Kind::Palette;
    // Counted before the list is moved from. The colours with alpha come first, so this count
    // alone tells which entries they are.
    form.transparentEntries_ = static_cast<int>(clear.size());
    form.palette_ = std::move(clear) + opaque;
    form.bitDepth_ = form.bitsPerPixel_ = PaletteDepth(form.palette_.size());
    form.BuildIndex();
    return form;
}

PngForm PngForm::GreyOf(const QList<QRgb>& opaque, int depth) {
    PngForm form;
    form.kind_ = Kind::Grey;
    form.bitDepth_ = form.bitsPerPixel_ = depth;
    // The grey levels are looked up as a palette whose indices are the levels.
    const int step = 255 / ((1 << depth) - 1);
    // At depth 2 the step is 85, so level 170 gets index 2; GreyDepth has made sure that the
    // division is exact.
    for (const QRgb grey : opaque) form.Insert(grey, qRed(grey) / step);
    return form;
}

void PngForm::BuildIndex() {
    for (qsizetype i = 0; i < palette_.size(); ++i) Insert(palette_[i], static_cast<int>(i));
}

size_t PngForm::SlotOf(QRgb colour) {
    return static_cast<size_t>((colour * 0x9E3779B1u) >> 23);  // 9 bits: 512 slots
}

// Linear probing, with no check for a colour already there: the callers hand in colours not yet in
// the table. This loop and the one in IndexOf stop only at an empty slot, so the table must never
// fill; a form starts with at most 256 entries and each new alias takes one more.
void PngForm::Insert(QRgb colour, int index) {
    size_t probe = SlotOf(colour);
    while (slots_[probe].Index >= 0) probe = (probe + 1) % kSlots;
    slots_[probe] = Slot{colour, static_cast<qint16>(index)};
}

bool PngForm::Alias(QRgb colour, QRgb as) {
    const int index = kind_ == Kind::Palette ? IndexOf(as) : -1;
    if (index < 0) return false;
    // A colour that already has an index keeps it, and the answer is still true.
    if (IndexOf(colour) < 0) Insert(colour, index);
    return true;
}

int PngForm::IndexOf(QRgb colour) const {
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

QList<QRgb> PngForm::ColoursOf(const QImage& image, qsizetype atMost) {
    const QImage argb =
        image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32
            ? image
            : image.convertToFormat(QImage::Format_ARGB32);
    const bool opaque = argb.format() == QImage::Format_RGB32;
    QList<QRgb> colours;
    std::unordered_set<QRgb> seen;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        QRgb last = 0;
        for (int x = 0; x < argb.width(); ++x) {
            // The top byte of RGB32 carries no alpha; setting it makes equal colours compare equal
            // and count as opaque.
            const QRgb colour = opaque ? row[x] | 0xFF000000u : row[x];
            if ((x > 0 && colour == last) || !seen.insert(colour).second) continue;
            last = colour;
            colours.append(colour);
            // For notices a list cut short only if `atMost` is above 256: 257 colours rule out a
            // palette, 256 would still get one.
            if (colours.size() >= atMost) return colours;
        }
    }
    return colours;
}

bool PngForm::EncodeRow(const QRgb* pixels, qint64 zoom, qint64 width, uchar* row) const {
    // With a zoom of 0 the encoders' x would never advance.
    zoom = std::max<qint64>(zoom, 1);
    if (kind_ == Kind::Palette || kind_ == Kind::Grey) {
        return EncodeIndexed(pixels, zoom, width, row);
    }
    return EncodeDirect(pixels, zoom, width, row);
}

bool PngForm::EncodeIndexed(const QRgb* pixels, qint64 zoom, qint64 width, uchar* row) const {
    const int depth = bitDepth_;
    unsigned pending = 0;  // bits not yet stored, the first pixel highest
    int pendingBits = 0;
    int index = -1;
    QRgb last = 0;
    for (qint64 x = 0; x < width; ++pixels) {
        // Runs of one colour are the rule: the lookup is made once a run.
        if (index < 0 || *pixels != last) {
            last = *pixels;
            index = IndexOf(last);
            if (index < 0) return false;
        }
        // The last block is cut at the width: 5 pixels at zoom 2 come from three drawing pixels,
        // stored 2, 2 and 1 times.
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
    // The last byte is filled from its high end: indices 1, 2, 3 at depth 2 make 011011, shifted
    // by 2 to 01101100.
    if (pendingBits > 0) *row = static_cast<uchar>(pending << (8 - pendingBits));
    return true;
}

bool PngForm::EncodeDirect(const QRgb* pixels, qint64 zoom, qint64 width, uchar* row) const {
    const bool alpha = kind_ == Kind::Rgba;
    for (qint64 x = 0; x < width; ++pixels) {
        const QRgb colour = *pixels;
        // RGB has no room for alpha, so the row fails rather than lose it.
        if (!alpha && !IsOpaque(colour)) return false;
        const uchar bytes[4] = {
            static_cast<uchar>(qRed(colour)), static_cast<uchar>(qGreen(colour)),
            static_cast<uchar>(qBlue(colour)), static_cast<uchar>(qAlpha(colour))};
        const int size = alpha ? 4 : 3;
        for (const qint64 end = std::min(width, x + zoom); x < end; ++x, row += size) {
            std::copy(bytes, bytes + size, row);
        }
    }
    return true;
}

}  // namespace glyphoria
