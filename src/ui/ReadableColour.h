// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QColor>

namespace glyphoria::ui {

// The contrast ratio of two colours as accessibility guidelines measure it:
// (L1 + 0.05) / (L2 + 0.05) of their relative luminances, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

// The smallest ratio text is to keep against its background.
inline constexpr double kReadableContrast = 4.5;

// `wanted` itself when it reads well enough on `background`; otherwise the
// same hue made lighter (on a dark background) or darker (on a light one)
// until it does.
QColor ReadableOn(const QColor& wanted, const QColor& background,
                  double minimum = kReadableContrast);

}  // namespace glyphoria::ui
