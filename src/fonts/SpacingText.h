// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <utility>

#include <QStringView>

#include "base/Result.h"
#include "fonts/FontRecord.h"

namespace glyphoria {

// The spacing box's text, "line gap,character gap" (the start text is "h,1"):
// the text before the first comma is the line gap, "h" alone (blanks around it
// allowed, as around numbers) standing for the font's GlyphHeight; all text
// after it is the character gap, "w" alone standing for its GlyphWidth. Each item converts with
// NumberText::ToInt16. Gives {LineGap, CharGap}, or a failure saying which item is wrong and why (a
// text without a comma fails as well).
Result<std::pair<qint16, qint16>> ParseSpacing(QStringView text, const FontRecord& font);

// Whether the spacing text takes a gap from the font: its line gap is "h" or
// its character gap "w", so that it gives other gaps with another font.
bool SpacingUsesFontSize(QStringView text);

}  // namespace glyphoria
