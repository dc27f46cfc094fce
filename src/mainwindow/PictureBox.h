// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QAbstractScrollArea>
#include <QAction>
#include <QImage>

#include "render/Surface.h"

namespace glyphoria::mainwindow {

// The output picture as the user sees it: the surface's image inside a
// 2-pixel sunken frame, one picture pixel to one logical pixel, never smoothed.
// A picture of its own (the whole text, with Fit to text) is shown instead
// when set; one larger than the box scrolls, by its scroll bars or the
// wheel, and Ctrl+wheel asks for another zoom. When a transparency mask is
// set, background pixels show a checkerboard. Its context menu, and Ctrl+C
// while it has the focus, copy or save it.
class PictureBox : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int kCheckerSquare = 8;  // screen pixels
    // Two mid greys: white text and black text both stand out on either.
    static constexpr QRgb kCheckerLight = 0xFF8C8C8Cu;
    static constexpr QRgb kCheckerDark = 0xFF6E6E6Eu;

    explicit PictureBox(QWidget* parent = nullptr);

    // The surface shown; it belongs to the window and outlives this box.
    void SetSurface(const Surface* surface);
    // A picture shown instead of the surface's; a null one shows the surface again.
    void SetPicture(QImage picture);
    // The background of the picture shown (TransparencyMask), or a null
    // image for an opaque picture.
    void SetTransparencyMask(QImage mask);
    // Shows what was last drawn.
    void Refresh();
    // The picture shown: the one set, else the surface's.
    QImage Shown() const;

    QAction* CopyAction = nullptr;  // "Copy picture", Ctrl+C
    QAction* SaveAction = nullptr;  // "Save picture..."

signals:
    // Ctrl+wheel: one step larger (1) or smaller (-1).
    void zoomStep(int steps);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void UpdateScrollRanges();
    void PaintChecker(QPainter& painter, const QRect& area) const;

    const Surface* surface_ = nullptr;
    QImage picture_;
    QImage mask_;
};

}  // namespace glyphoria::mainwindow
