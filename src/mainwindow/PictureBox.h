// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QAction>
#include <QFrame>
#include <QImage>

#include "render/Surface.h"

namespace glyphoria::ui {

// The output picture as the user sees it: the surface's image inside a
// 2-pixel sunken frame, one picture pixel to one logical pixel, never smoothed.
// When a transparency mask is set, background pixels show a checkerboard.
// Its context menu, and Ctrl+C while it has the focus, copy or save it.
class PictureBox : public QFrame {
    Q_OBJECT

public:
    static constexpr int kCheckerSquare = 8;  // screen pixels
    // Two mid greys: white text and black text both stand out on either.
    static constexpr QRgb kCheckerLight = 0xFF8C8C8Cu;
    static constexpr QRgb kCheckerDark = 0xFF6E6E6Eu;

    explicit PictureBox(QWidget* parent = nullptr);

    // The surface shown; it belongs to the window and outlives this box.
    void SetSurface(const Surface* surface);
    // The background of the picture (TransparencyMask), or a null image for
    // an opaque picture.
    void SetTransparencyMask(QImage mask);
    // Shows what was last drawn into the surface.
    void Refresh();

    QAction* CopyAction = nullptr;  // "Copy picture", Ctrl+C
    QAction* SaveAction = nullptr;  // "Save picture..."

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void PaintChecker(QPainter& painter, const QRect& area) const;

    const Surface* surface_ = nullptr;
    QImage mask_;
};

}  // namespace glyphoria::ui
