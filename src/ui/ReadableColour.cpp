// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "ui/ReadableColour.h"

#include <algorithm>
#include <cmath>

namespace glyphoria::ui {

namespace {

// Undoes the sRGB curve for a channel from 0 to 1, because the luminance weights apply to linear
// light: 0.5 becomes about 0.214.
double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) +
           0.0722 * Linear(colour.blueF());
}

}  // namespace

// The larger luminance goes on top, so argument order does not matter; adding 0.05 also keeps
// black from dividing by zero.
double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& wanted, const QColor& background, double minimum) {
    if (ContrastRatio(wanted, background) >= minimum) return wanted;
    // Towards whichever end, white or black, stands further from the background.
    const bool lighter =
        ContrastRatio(Qt::white, background) > ContrastRatio(Qt::black, background);
    const QColor hsl = wanted.toHsl();
    const float from = hsl.lightnessF();
    const float to = lighter ? 1.0f : 0.0f;
    constexpr int kSteps = 64;
    for (int step = 1; step <= kSteps; ++step) {
        // From lightness 0.5 towards white, step 1 tries about 0.508 and step 64 exactly 1;
        // stopping at the first success keeps the colour near the wanted one.
        const float lightness = from + (to - from) * static_cast<float>(step) / kSteps;
        const QColor candidate =
            QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness).toRgb();
        if (ContrastRatio(candidate, background) >= minimum) return candidate;
    }
    // Even the far end missed the minimum, so the result may have less contrast than asked for.
    return lighter ? QColor(Qt::white) : QColor(Qt::black);
}

}  // namespace glyphoria::ui
