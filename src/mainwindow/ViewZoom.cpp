// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "mainwindow/ViewZoom.h"

#include <algorithm>
#include <cmath>

namespace glyphoria::mainwindow {

int ViewZoom::Scaled(int factor, qreal ratio) {
    // Halves go up: at 150 % a picture pixel is 2 device pixels, never 1.5.
    return std::max(1, static_cast<int>(std::floor(factor * ratio + 0.5)));
}

int ViewZoom::DevicePixels(QSize picture, QSize area, qreal ratio) const {
    if (!IsFit()) return Scaled(factor_, ratio);
    if (picture.isEmpty() || area.isEmpty()) return 1;
    const int across = area.width() / picture.width();
    const int down = area.height() / picture.height();
    return std::clamp(std::min(across, down), 1, Scaled(kMax, ratio));
}

qreal ViewZoom::Shown(int devicePixels, qreal ratio) {
    return std::round(devicePixels / ratio * 10) / 10;
}

ViewZoom ViewZoom::Stepped(int steps, int devicePixels, qreal ratio) const {
    // From the factor shown, to the next whole one in that direction.
    const qreal shown = devicePixels / ratio;
    const int from = steps > 0 ? static_cast<int>(std::floor(shown + 1e-9))
                               : static_cast<int>(std::ceil(shown - 1e-9));
    return Factor(from + steps);
}

}  // namespace glyphoria::mainwindow
