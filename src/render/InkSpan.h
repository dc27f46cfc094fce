// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QtGlobal>

namespace glyphoria {

// The columns of a glyph cell that hold ink (a pixel the picture does not
// show in the back colour), leading and trailing key columns dropped:
// [Left, Left + Width) within the cell. A glyph without ink has Width 0.
struct InkSpan {
    qint32 Left = 0;
    qint32 Width = 0;

    bool operator==(const InkSpan&) const = default;
};

}  // namespace glyphoria
