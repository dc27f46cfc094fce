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

// "left", "centre" (or "center") or "right", letter case ignored.
std::optional<Alignment> ParseAlignment(QStringView text);

}  // namespace LetteringText

}  // namespace glyphoria
