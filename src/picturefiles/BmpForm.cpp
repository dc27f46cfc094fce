// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "picturefiles/BmpForm.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace glyphoria {

namespace {

// The fewest palette bits of a BMP file that hold `entries` colours.
int FewestBits(qsizetype entries) {
    if (entries <= 2) return 1;
    if (entries <= 16) return 4;
    if (entries <= 256) return 8;
    return BmpForm::kDirectBits;
}

}  // namespace

Result<BmpForm> BmpForm::For(const QList<Rgb>& colours, int bits) {
    if (bits == kDirectBits) return BmpForm();
    std::unordered_set<Rgb> distinct;
    // Alpha is forced to opaque so that colours differing only there, such as 0x00FF0000 and
    // 0xFFFF0000, count as one.
    for (const Rgb colour : colours) distinct.insert(colour | 0xFF000000u);
    const int fewest = FewestBits(qsizetype(distinct.size()));
    if (bits == kAuto) bits = fewest;
    // Reached when kAuto met more than 256 colours: that falls back to 24 bits, where an explicit
    // palette depth fails below.
    if (bits == kDirectBits) return BmpForm();
    if (bits != 1 && bits != 4 && bits != 8) {
        return Failure{
            kInvalidArgument,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                     "a BMP file has 1, 4, 8 or 24 bits a pixel, not %1"),
                   {bits})};
    }
    // More bits than needed are fine, fewer are not: 20 colours need 8, so a request for 4 is
    // refused.
    if (fewest > bits) {
        return Failure{
            kInvalidArgument,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                     "the picture can hold %1 colours, more than the %3 of a "
                                     "%2-bit BMP palette"),
                   {distinct.size(), bits, 1 << bits})};
    }
    QList<Rgb> opaque(distinct.begin(), distinct.end());
    return BmpForm(PngForm::PaletteOfDepth(opaque, bits));
}

bool BmpForm::EncodeRow(const Rgb* pixels, qint64 zoom, qint64 width, uchar* row) const {
    // A 24-bit form has no index_, so it also gives false here.
    if (!index_ || !index_->EncodeRow(pixels, zoom, width, row)) return false;
    const qint64 used = index_->RowBytes(width);
    // Clears the padding, so the caller need not zero the row: 10 pixels of 4 bits fill 5 bytes of
    // the 8 stored.
    std::memset(row + used, 0, static_cast<size_t>(RowBytes(width) - used));
    return true;
}

}  // namespace glyphoria
