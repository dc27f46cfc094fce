// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/InkKerning.h"

#include <algorithm>
#include <limits>

namespace glyphoria {

InkKerning::InkKerning(RowsMeasure rowsOf, qint32 glyphs)
    : rowsOf_(std::move(rowsOf)), side_(std::clamp(glyphs, 0, kTableUpTo)) {
    table_.assign(static_cast<size_t>(side_) * static_cast<size_t>(side_), kUnknown);
    place_.assign(static_cast<size_t>(std::max(glyphs, 0)), -1);
}

qint32 InkKerning::PlaceOf(qint32 glyph) {
    qint16& place = place_[static_cast<size_t>(glyph)];
    if (place < 0 && placed_ < side_) place = static_cast<qint16>(placed_++);
    return place;
}

const std::vector<InkSpan>& InkKerning::RowsOf(qint32 glyph) {
    auto found = rows_.find(glyph);
    if (found == rows_.end()) found = rows_.emplace(glyph, rowsOf_(glyph)).first;
    return found->second;
}

qint64 InkKerning::Measure(qint32 left, qint32 right, qint64 starts, qint32 narrower, qint64 apart,
                           qint64 drop) {
    const quint64 key = (quint64(quint32(left)) << 32) | quint32(right);
    // A pull too far for the table is kept by its pair.
    if (const auto known = pulls_.constFind(key); known != pulls_.constEnd()) return *known;
    const std::vector<InkSpan>& leftRows = RowsOf(left);
    const std::vector<InkSpan>& rightRows = RowsOf(right);
    // The least the distance between the inks' starts may become.
    const qint64 least = std::max<qint64>(narrower / 2, 1);
    qint64 pull = std::max<qint64>(starts - least, 0);
    for (qint64 row = 0; row < qint64(leftRows.size()); ++row) {
        const InkSpan& l = leftRows[static_cast<size_t>(row)];
        if (l.Width <= 0) continue;
        const qint64 rightmost = l.Left + l.Width - 1;
        // The right glyph's rows within kDistance of this one.
        for (qint64 near = row - kDistance; near <= row + kDistance; ++near) {
            const qint64 own = near - drop;
            if (own < 0 || own >= qint64(rightRows.size())) continue;
            const InkSpan& r = rightRows[static_cast<size_t>(own)];
            if (r.Width <= 0) continue;
            // kDistance empty pixels between the two inks at the least.
            pull = std::min(pull, apart + r.Left - rightmost - 1 - kDistance);
        }
    }
    pull = std::max<qint64>(pull, 0);
    ++measured_;
    const qint32 l = PlaceOf(left), r = PlaceOf(right);
    if ((l | r) >= 0 && pull < std::numeric_limits<qint32>::max()) {
        table_[size_t(l) * size_t(side_) + size_t(r)] = static_cast<qint32>(pull);
    } else {
        pulls_.insert(key, pull);
    }
    return pull;
}

}  // namespace glyphoria
