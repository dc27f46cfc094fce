// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>

#include <QString>
#include <QStringView>

#include "base/Result.h"
#include "fonts/RenderSettings.h"

namespace glyphoria {

// The texts of the lettering settings, as the window's boxes and the
// command line's options take them alike.
namespace LetteringText {

// The wrap width: a number of pixels from 0 (no wrapping; an empty text
// too) to 32767, or "picture" (RenderSettings::kWrapAtPicture).
Result<qint32> ParseWrapWidth(QStringView text);
QString WrapWidthText(qint32 width);

// The tab size: a whole number of character cells from 1 to
// RenderSettings::kMaxTabSize.
Result<qint16> ParseTabSize(QStringView text);

// "left", "centre" (or "center") or "right", letter case ignored.
std::optional<Alignment> ParseAlignment(QStringView text);

// "COLOUR[,WIDTH][,4|8]": the outline's colour, its width in pixels (1 unless
// given, up to RenderSettings::kMaxOutline) and the neighbours it grows
// through (8 unless given); an empty text is no outline.
Result<std::optional<OutlineEffect>> ParseOutline(QStringView text);
// "COLOUR,DX,DY", each offset up to RenderSettings::kMaxShadow either way; an
// empty text is no shadow.
Result<std::optional<ShadowEffect>> ParseShadow(QStringView text);

// A colour as users type it: RRGGBB, #RRGGBB, #RGB or a colour name
// ("orange"); nothing for anything else.
std::optional<Colour> ParseColour(const QString& text);

}  // namespace LetteringText

}  // namespace glyphoria
