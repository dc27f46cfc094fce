// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <memory>
#include <optional>

#include <QAbstractScrollArea>
#include <QAction>
#include <QEvent>
#include <QImage>

#include "mainwindow/ViewZoom.h"
#include "render/BandedRender.h"
#include "render/PictureJob.h"
#include "render/Surface.h"

namespace glyphoria::mainwindow {

// The output picture as the user sees it: the surface's image inside a
// 2-pixel sunken frame, never smoothed. A picture of its own (the whole
// text, with Fit to text) is shown instead when set, or, for one too large
// to keep whole, the part in view drawn by the bands of its job. When a
// transparency mask is set, background pixels show a checkerboard. Its
// context menu, and Ctrl+C while it has the focus, copy or save it.
//
// The view zoom (ViewZoom) changes only how large the picture is shown:
// Ctrl+wheel zooms around the pointer. A picture larger than the box
// scrolls, by its scroll bars, the wheel (a tenth of the view a step),
// dragging with the middle button or with Space held, the arrow and page
// keys, Home and End (the left and right edge) and Ctrl+Home and Ctrl+End
// (the top-left and bottom-right corner). The scroll bars count device
// pixels, so that the picture always stands on whole ones.
class PictureBox : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int kCheckerSquare = 8;  // logical pixels
    // Two mid greys: white text and black text both stand out on either.
    static constexpr QRgb kCheckerLight = 0xFF8C8C8Cu;
    static constexpr QRgb kCheckerDark = 0xFF6E6E6Eu;

    explicit PictureBox(QWidget* parent = nullptr);

    // The surface shown; it belongs to the window and outlives this box.
    void SetSurface(const Surface* surface);
    // A picture shown instead of the surface's; a null one shows the surface again.
    void SetPicture(PixelImage picture);
    // The background of the picture shown (TransparencyMask), or a null
    // image for an opaque picture.
    void SetTransparencyMask(PixelImage mask);
    // A picture too large to keep whole, shown instead of the surface's: the
    // part in view is drawn from the job's bands (with `transparent`, its
    // mask's too) whenever it changes. A null job ends it.
    void SetBandedPicture(std::shared_ptr<const PictureJob> job, bool transparent);
    // Shows what was last drawn.
    void Refresh();
    // The picture shown: the one set, else the surface's; null while a
    // banded picture is shown.
    PixelImage Shown() const;
    // The size of the picture shown, banded or not.
    QSize PictureSize() const;

    ViewZoom View() const { return view_; }
    void SetView(ViewZoom view);
    // The view zoom `steps` whole factors larger or smaller, the picture
    // pixel at `anchor` (a point of the viewport) staying where it is.
    void StepView(int steps, QPointF anchor);
    void StepView(int steps);
    // Device pixels a picture pixel takes now, and the factor that shows.
    int DevicePixels() const;
    qreal ShownFactor() const;
    // The picture pixel at the viewport's top-left corner.
    QPoint TopLeftPixel() const;

    // Keeps an area of the picture in view as the user types (the caret's
    // line), scrolling as little as needed; unless the user has scrolled the
    // picture away from it by hand, until it comes into view again.
    void Follow(const QRect& pictureArea);
    bool Following() const { return following_; }

    QAction* CopyAction = nullptr;  // "Copy picture", Ctrl+C
    QAction* SaveAction = nullptr;  // "Save picture..."

signals:
    // The view zoom, or the factor it shows, changed.
    void viewChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    static bool IsScaleChange(QEvent::Type type);
    // The window moved to a screen of another scale, or its screen's scale changed.
    void RatioChanged();
    qreal Ratio() const;
    // The viewport in device pixels.
    QSize AreaPixels() const;
    void UpdateScrollRanges();
    void ScrollByHand(int dx, int dy);
    // The picture's part in `pixels` (picture coordinates), as shown: the
    // mask applied, Format_RGB32 or Format_ARGB32.
    PixelImage Part(const QRect& pixels) const;
    PixelImage BandedPart(const QRect& pixels) const;
    // The checkerboard over `area`, its squares counted from `origin`.
    void PaintChecker(QPainter& painter, const QRect& area, QPoint origin, int square) const;

    const Surface* surface_ = nullptr;
    PixelImage picture_;
    PixelImage mask_;
    std::shared_ptr<const PictureJob> job_;  // the banded picture, if any
    std::optional<BandedRender> maskBands_;  // its mask's bands, when transparent
    mutable QRect partArea_;                 // the banded part drawn last, and its pixels
    mutable PixelImage part_;

    ViewZoom view_;
    int shownPixels_ = 1;  // DevicePixels() as last told by viewChanged
    bool following_ = true;
    bool spaceHeld_ = false;
    bool panning_ = false;
    QPointF panFrom_;
};

}  // namespace glyphoria::mainwindow
