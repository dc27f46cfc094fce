// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/LineCursor.h"

namespace glyphoria {

// Cuts the next line out of the bytes and steps past its LF; at the end it returns an empty view
// and leaves the number unchanged.
QByteArrayView LineCursor::NextRaw() {
    if (AtEnd()) return {};
    const qsizetype end = bytes_.indexOf('\n', at_);
    const qsizetype stop = end < 0 ? bytes_.size() : end;
    const QByteArrayView line = bytes_.sliced(at_, stop - at_);
    at_ = end < 0 ? bytes_.size() : end + 1;
    ++number_;
    return line;
}

}  // namespace glyphoria
