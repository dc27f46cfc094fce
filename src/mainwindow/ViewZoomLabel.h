// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QLabel>

namespace glyphoria::mainwindow {

class PictureBox;

// Tells how large the picture box shows the picture (its view zoom), apart
// from the picture's own zoom: "View 2x", "View fit 3x".
class ViewZoomLabel : public QLabel {
    Q_OBJECT

public:
    explicit ViewZoomLabel(QWidget* parent = nullptr);

    // Shows the view zoom of `box` from now on.
    void Follow(const PictureBox* box);

private:
    void ShowView(const PictureBox& box);
};

}  // namespace glyphoria::mainwindow
