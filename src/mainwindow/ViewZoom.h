// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QSize>
#include <QtGlobal>

namespace glyphoria::mainwindow {

// How large the picture box shows the picture, apart from the picture's own
// zoom (which Save, Copy and the command line use): a whole number of screen
// pixels for every picture pixel, or as large as fits the box. Every picture
// pixel becomes a block of whole device pixels at any display scale, so that
// no row or column of the picture is shown wider than another.
class ViewZoom {
public:
    static constexpr int kMin = 1;
    static constexpr int kMax = 16;

    // One picture pixel to one logical pixel: the view at start.
    constexpr ViewZoom() = default;
    static constexpr ViewZoom Fit() { return ViewZoom(0); }
    static constexpr ViewZoom Factor(int factor) {
        return ViewZoom(factor < kMin ? kMin : factor > kMax ? kMax : factor);
    }

    constexpr bool IsFit() const { return factor_ == 0; }
    // The factor asked for; 0 for Fit.
    constexpr int Asked() const { return factor_; }

    // The device pixels a picture pixel takes on a screen of `ratio` device
    // pixels to a logical one, for a picture of `picture` pixels in a box of
    // `area` device pixels: the factor times the ratio, rounded to a whole
    // number, at least 1; for Fit the largest whole number at which all of
    // the picture fits, at least 1 and at most what kMax gives.
    int DevicePixels(QSize picture, QSize area, qreal ratio) const;
    // The factor the user sees: device pixels over the ratio, to a tenth.
    static qreal Shown(int devicePixels, qreal ratio);

    // `steps` whole factors larger (or smaller), from what is shown now.
    ViewZoom Stepped(int steps, int devicePixels, qreal ratio) const;

    constexpr bool operator==(const ViewZoom&) const = default;

private:
    constexpr explicit ViewZoom(int factor) : factor_(factor) {}
    static int Scaled(int factor, qreal ratio);

    int factor_ = 1;
};

}  // namespace glyphoria::mainwindow
