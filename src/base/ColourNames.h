// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QStringView>
#include <optional>

#include "base/Colour.h"

namespace glyphoria {

// The colour keywords of SVG and CSS ("navy", "DarkOrange"; letter case
// ignored), the names settings and options may give a colour by.
// "transparent" is none: it is no colour to paint with.
namespace ColourNames {
std::optional<Colour> Find(QStringView name);
// How many keywords there are.
qsizetype Count();
}  // namespace ColourNames

}  // namespace glyphoria
