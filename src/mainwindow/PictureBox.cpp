// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "mainwindow/PictureBox.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "render/TransparencyMask.h"
#include "ui/QtPicture.h"

namespace glyphoria::mainwindow {

namespace {

// Each pixel a factor x factor block.
QImage Magnified(const QImage& part, int factor) {
    // Shows a picture magnified by a whole number of device pixels, with scrolling, zooming,
    // panning and following of an area. The picture comes from a banded job, a set image or a
    // surface, in that order of preference. The scroll bars hold device pixels while areas of the
    // picture are in picture pixels, and DevicePixels gives the factor between them. After a zoom
    // or scale change the ranges are renewed before the positions are set. Painting fetches just
    // the picture pixels in view, applies the mask and magnifies them last.
    if (factor == 1) return part;
    QImage out(part.width() * factor, part.height() * factor, part.format());
    // Reached with a null image when there is no memory for the result or when the part itself is
    // null; drawing it then paints nothing.
    if (out.isNull()) return out;
    for (int y = 0; y < part.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(part.constScanLine(y));
        // The casts need a format of 32 bits a pixel. One row is widened and then copied down: at
        // factor 3, row 2 of the part fills rows 6, 7 and 8.
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y * factor));
        for (int x = 0; x < part.width(); ++x) std::fill_n(to + x * factor, factor, from[x]);
        for (int copy = 1; copy < factor; ++copy) {
            std::copy_n(to, out.width(), reinterpret_cast<QRgb*>(out.scanLine(y * factor + copy)));
        }
    }
    return out;
}

// Scroll bars and QSize take int, while a long picture times its factor may not fit one; a
// negative difference, as when the picture is smaller than the view, becomes 0.
int Clamped(qint64 value) { return static_cast<int>(std::clamp<qint64>(value, 0, INT_MAX)); }

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);  // always 2 pixels wide
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // paintEvent fills the whole viewport itself, so a background drawn first would be wasted.
    viewport()->setAutoFillBackground(false);

    CopyAction = new QAction(tr("Copy picture"), this);
    CopyAction->setObjectName(QStringLiteral("CopyPicture"));
    CopyAction->setShortcut(QKeySequence::Copy);
    // Ctrl+C copies the picture only while it has the focus; in the text box
    // it still copies text.
    CopyAction->setShortcutContext(Qt::WidgetShortcut);
    SaveAction = new QAction(tr("Save picture..."), this);
    SaveAction->setObjectName(QStringLiteral("SavePicture"));
    addAction(CopyAction);
    addAction(SaveAction);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // Moving a scroll bar is scrolling by hand.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        // setValue does not send actionTriggered, so the scrolling done by Follow does not switch
        // following off.
        connect(bar, &QScrollBar::actionTriggered, this, [this] { following_ = false; });
    }
}

// The surface is kept as a plain pointer and read at each paint, so it must outlive its use here.
// Unlike the setters below, this one refreshes at once; after those, Refresh has to be called.
void PictureBox::SetSurface(const Surface* surface) {
    surface_ = surface;
    Refresh();
}

void PictureBox::SetPicture(PixelImage picture) {
    // Comes first because it also clears picture_, and because Shown returns no image while a job
    // is set.
    SetBandedPicture(nullptr, false);
    picture_ = std::move(picture);
}

void PictureBox::SetTransparencyMask(PixelImage mask) { mask_ = std::move(mask); }

void PictureBox::SetBandedPicture(std::shared_ptr<const PictureJob> job, bool transparent) {
    job_ = std::move(job);
    maskBands_.reset();
    if (job_ && transparent) maskBands_ = job_->MaskBands();
    // The kept part is known by its rectangle alone, so a new job asked for the same rectangle
    // would otherwise get the old pixels.
    partArea_ = QRect();
    part_ = PixelImage();
    picture_ = PixelImage();
}

PixelImage PictureBox::Shown() const {
    if (job_) return PixelImage();
    if (!picture_.IsNull() || surface_ == nullptr) return picture_;
    return surface_->Image();
}

QSize PictureBox::PictureSize() const {
    if (job_) return QSize(Clamped(job_->Width()), Clamped(job_->Height()));
    return Shown().Size();
}

void PictureBox::Refresh() {
    // An empty rectangle matches no request, which makes the next paint draw the bands afresh.
    partArea_ = QRect();
    UpdateScrollRanges();
    viewport()->update();
}

qreal PictureBox::Ratio() const { return viewport()->devicePixelRatioF(); }

QSize PictureBox::AreaPixels() const {
    const qreal ratio = Ratio();
    // Rounded down: 101 logical pixels at a ratio of 1.5 give 151. paintEvent adds 2 pixels to
    // cover the remainder.
    return QSize(static_cast<int>(std::floor(viewport()->width() * ratio)),
                 static_cast<int>(std::floor(viewport()->height() * ratio)));
}

int PictureBox::DevicePixels() const {
    const qreal ratio = Ratio();
    const QSize whole = maximumViewportSize();
    const QSize area(static_cast<int>(whole.width() * ratio),
                     static_cast<int>(whole.height() * ratio));
    // Measured on the box without scroll bars, so that a bar coming or going does not alter the
    // factor. Callers divide by the result, so it must not be 0.
    return view_.DevicePixels(PictureSize(), area, ratio);
}

qreal PictureBox::ShownFactor() const { return ViewZoom::Shown(DevicePixels(), Ratio()); }

QPoint PictureBox::TopLeftPixel() const {
    const int pixels = DevicePixels();
    return QPoint(horizontalScrollBar()->value() / pixels, verticalScrollBar()->value() / pixels);
}

void PictureBox::SetView(ViewZoom view) {
    if (view == view_) return;
    // The picture pixel at the centre stays at the centre.
    const QPointF centre = QRectF(viewport()->rect()).center();
    // The old factor and positions are read before view_ changes. With ratio 1, centre 200, scroll
    // position 100 and factor 2 the pixel is 150; at factor 4 the new position is 150 * 4 - 200 =
    // 400.
    const int before = DevicePixels();
    const QPointF pixel =
        (centre * Ratio() + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value())) /
        before;
    view_ = view;
    // Renews the ranges first; setValue would otherwise be cut to the old maximum.
    Refresh();
    const int after = DevicePixels();
    horizontalScrollBar()->setValue(qRound(pixel.x() * after - centre.x() * Ratio()));
    verticalScrollBar()->setValue(qRound(pixel.y() * after - centre.y() * Ratio()));
    // Sent even if the factor is the same, since the view itself differs. When the factor does
    // change, UpdateScrollRanges has already sent the signal once.
    emit viewChanged();
}

void PictureBox::StepView(int steps) { StepView(steps, QRectF(viewport()->rect()).center()); }

void PictureBox::StepView(int steps, QPointF anchor) {
    const int before = DevicePixels();
    const ViewZoom next = view_.Stepped(steps, before, Ratio());
    // A fixed view that cannot step further ends here, without a signal.
    if (next == view_ && !view_.IsFit()) return;
    const QPointF at = anchor * Ratio();
    const QPointF pixel =
        (at + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value())) / before;
    view_ = next;
    // Not Refresh: the kept part of a banded picture is in picture pixels and magnified only at
    // painting, so a zoom leaves it valid.
    UpdateScrollRanges();
    const int after = DevicePixels();
    horizontalScrollBar()->setValue(qRound(pixel.x() * after - at.x()));
    verticalScrollBar()->setValue(qRound(pixel.y() * after - at.y()));
    viewport()->update();
    emit viewChanged();
}

void PictureBox::UpdateScrollRanges() {
    const int pixels = DevicePixels();
    const qreal ratio = Ratio();
    const QSize picture = PictureSize();
    // In 64 bits, because 300,000,000 pixels at factor 8 already pass the limit of int.
    const qint64 width = qint64(picture.width()) * pixels;
    const qint64 height = qint64(picture.height()) * pixels;
    // Without scroll bars when the picture fits the whole box; their room
    // counts only once they are needed.
    const QSize whole = maximumViewportSize();
    const QSize wholePixels(static_cast<int>(whole.width() * ratio),
                            static_cast<int>(whole.height() * ratio));
    const bool fits = width <= wholePixels.width() && height <= wholePixels.height();
    // The bars may still be visible from before. With 400 pixels in all, 384 beside a bar and a
    // picture of 390, measuring against 384 would give a range of 6 and keep the bar for good.
    const QSize area = fits ? wholePixels : AreaPixels();
    // A picture 2000 device pixels wide in a view of 600 gets the range 0 to 1400. A range above 0
    // brings up the bar, which shrinks the viewport.
    horizontalScrollBar()->setRange(0, Clamped(width - area.width()));
    verticalScrollBar()->setRange(0, Clamped(height - area.height()));
    horizontalScrollBar()->setPageStep(std::max(1, area.width()));
    verticalScrollBar()->setPageStep(std::max(1, area.height()));
    // A wheel step or an arrow key: a tenth of the view.
    horizontalScrollBar()->setSingleStep(std::max(1, area.width() / 10));
    verticalScrollBar()->setSingleStep(std::max(1, area.height() / 10));
    // Catches factors that change without SetView or StepView, such as Fit in a resized box.
    // RatioChanged relies on shownPixels_ being the factor of the last ranges.
    if (pixels != shownPixels_) {
        shownPixels_ = pixels;
        emit viewChanged();
    }
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Also runs when a scroll bar appears and narrows the viewport, which corrects ranges worked
    // out for the larger one.
    UpdateScrollRanges();
}

void PictureBox::ScrollByHand(int dx, int dy) {
    // The user has taken over, so Follow stops moving the view until its area is seen again. The
    // bars themselves keep the new values within range.
    following_ = false;
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
}

void PictureBox::wheelEvent(QWheelEvent* event) {
    event->accept();
    QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        // Only the direction counts: one event is one zoom step, whatever its angle, about the
        // point under the pointer.
        if (delta.y() != 0) StepView(delta.y() > 0 ? 1 : -1, event->position());
        return;
    }
    // Shift turns the wheel sideways.
    if (event->modifiers() & Qt::ShiftModifier) delta = QPoint(delta.y(), delta.x());
    const auto steps = [](int angle, const QScrollBar* bar) {
        // An angle of 120 is one notch. With a single step of 60, -120 scrolls 60 device pixels
        // down or to the right.
        return -angle * bar->singleStep() / 120;
    };
    ScrollByHand(steps(delta.x(), horizontalScrollBar()), steps(delta.y(), verticalScrollBar()));
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
    QScrollBar* across = horizontalScrollBar();
    QScrollBar* down = verticalScrollBar();
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
        case Qt::Key_Home:
            // Subtracting the present value brings the bar to 0; the vertical bar moves only with
            // Control.
            ScrollByHand(-across->value(), control ? -down->value() : 0);
            return;
        case Qt::Key_End:
            ScrollByHand(across->maximum() - across->value(),
                         control ? down->maximum() - down->value() : 0);
            return;
        case Qt::Key_Space:
            // A held key repeats, and each repeat would put the open hand back over the closed one
            // of a running pan.
            if (!event->isAutoRepeat()) {
                spaceHeld_ = true;
                viewport()->setCursor(Qt::OpenHandCursor);
            }
            return;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The base class does the scrolling for these keys.
            following_ = false;
            break;
        default:
            break;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void PictureBox::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeat sends releases as well while the key is down; they fall through to the base
    // class and leave spaceHeld_ set.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        spaceHeld_ = false;
        // A running pan goes on without the space bar and keeps its cursor; mouseReleaseEvent
        // clears it.
        if (!panning_) viewport()->unsetCursor();
        return;
    }
    QAbstractScrollArea::keyReleaseEvent(event);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    const bool pan =
        event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && spaceHeld_);
    if (!pan) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    panning_ = true;
    panFrom_ = event->position();
    viewport()->setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    if (!panning_) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    // The picture moves with the pointer.
    const QPointF moved = (event->position() - panFrom_) * Ratio();
    // Moved on with each event, so that each one scrolls by its own step and not by the whole way
    // from the press.
    panFrom_ = event->position();
    // The signs are turned: a pointer 10 logical pixels further right at ratio 1.5 lowers the
    // horizontal value by 15.
    ScrollByHand(-qRound(moved.x()), -qRound(moved.y()));
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    if (!panning_) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    // buttons() no longer holds the released button, so the pan ends when both the left and the
    // middle one are up.
    if (event->buttons() & (Qt::MiddleButton | Qt::LeftButton)) return;
    panning_ = false;
    if (spaceHeld_) {
        viewport()->setCursor(Qt::OpenHandCursor);
    } else {
        viewport()->unsetCursor();
    }
    event->accept();
}

void PictureBox::Follow(const QRect& pictureArea) {
    const int pixels = DevicePixels();
    const qint64 top = qint64(pictureArea.top()) * pixels;
    // QRect's bottom() is the last row inside the area, hence the 1; bottom here is the first
    // device pixel past it.
    const qint64 bottom = qint64(pictureArea.bottom() + 1) * pixels;
    QScrollBar* down = verticalScrollBar();
    const qint64 viewTop = down->value();
    const qint64 viewBottom = viewTop + AreaPixels().height();
    const bool inView = top >= viewTop && bottom <= viewBottom;
    if (!following_) {
        // Back in view by the user's own scrolling: followed again.
        following_ = inView;
        return;
    }
    if (inView) return;
    // As little as needed; a line taller than the view shows its top.
    const qint64 to = top < viewTop || bottom - top > viewBottom - viewTop
                          ? top
                          : bottom - (viewBottom - viewTop);
    // With a view from 0 to 300, a line from 320 to 340 scrolls to 340 - 300 = 40, just enough to
    // show its end. A line above the view is brought to the top edge.
    down->setValue(Clamped(to));
}

PixelImage PictureBox::Part(const QRect& pixels) const {
    if (job_) return BandedPart(pixels);
    const PixelImage picture = Shown();
    const PixelImage part = picture.Copy(pixels.x(), pixels.y(), pixels.width(), pixels.height());
    // A mask of another size has no matching pixels and is left out. paintEvent makes the same
    // test to choose the background, so the two must stay alike.
    if (mask_.IsNull() || mask_.Size() != picture.Size()) return part;
    return TransparencyMask::Apply(
        part, mask_.Copy(pixels.x(), pixels.y(), pixels.width(), pixels.height()));
}

PixelImage PictureBox::BandedPart(const QRect& pixels) const {
    // Repainting the same view draws nothing again.
    if (pixels == partArea_) return part_;
    PixelImage part(pixels.size(), PixelImage::Format::Rgb32);
    if (part.IsNull() || !job_->Bands().DrawPictureArea(part, pixels.left(), pixels.top())) {
        return PixelImage();
    }
    if (maskBands_) {
        PixelImage mask(pixels.size(), PixelImage::Format::Rgb32);
        if (mask.IsNull() || !maskBands_->DrawPictureArea(mask, pixels.left(), pixels.top())) {
            return PixelImage();
        }
        // Picture and mask were drawn for the same rectangle, which is what lets them be combined
        // pixel for pixel.
        part = TransparencyMask::Apply(part, mask);
    }
    partArea_ = pixels;
    part_ = part;
    return part;
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const qreal ratio = Ratio();
    // Everything below is placed in device pixels.
    painter.scale(1 / ratio, 1 / ratio);
    const QSize areaSize = AreaPixels() + QSize(2, 2);  // the rounded-off edge too
    const QRect area(QPoint(0, 0), areaSize);
    const QSize picture = PictureSize();
    const bool opaque = job_ ? !maskBands_ : (mask_.IsNull() || mask_.Size() != picture);
    // Beyond the picture, where the box is larger than it, the window's own dark shade.
    painter.fillRect(area, picture.isEmpty() ? QColor(Qt::black) : palette().color(QPalette::Dark));
    // Leaves before any factor is asked for, with the box all black.
    if (picture.isEmpty()) return;
    const int pixels = DevicePixels();
    // The picture's corner relative to the viewport, so zero or negative once scrolled.
    const QPoint at(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    // The picture pixels in view, whole.
    const int left = -at.x() / pixels;
    const int top = -at.y() / pixels;
    // Rounded up to include a pixel cut by the edge. With a scroll position of 25, factor 8 and an
    // area of 602, left is 3 and right is (602 + 25 + 7) / 8 = 79.
    const int right = std::min<qint64>(picture.width(),
                                       (qint64(areaSize.width()) - at.x() + pixels - 1) / pixels);
    const int bottom = std::min<qint64>(picture.height(),
                                        (qint64(areaSize.height()) - at.y() + pixels - 1) / pixels);
    if (right <= left || bottom <= top) return;
    const QRect inView(left, top, right - left, bottom - top);
    // In that example -25 + 3 * 8 = -1: the first pixel starts just outside the view.
    const QPoint placed(at.x() + left * pixels, at.y() + top * pixels);
    const QRect shown(placed, inView.size() * pixels);
    if (opaque) {
        // Stays visible if the part cannot be drawn.
        painter.fillRect(shown, Qt::black);
    } else {
        PaintChecker(painter, shown, at, std::max(1, qRound(kCheckerSquare * ratio)));
    }
    // Magnifying only the part in view keeps the image near the size of the viewport, however
    // large the whole picture is.
    painter.drawImage(placed, Magnified(ui::ToQImage(Part(inView)), pixels));
}

bool PictureBox::event(QEvent* event) {
    const bool handled = QAbstractScrollArea::event(event);
    if (IsScaleChange(event->type())) RatioChanged();
    if (event->type() == QEvent::Paint && hasFocus()) {
        // The focus shows on the frame, never over the picture's own pixels.
        QPainter painter(this);
        const int width = frameWidth();
        painter.setPen(QPen(palette().color(QPalette::Highlight), width));
        // A pen paints half its width to each side of the line; the inset by half keeps all of it
        // on the frame.
        painter.drawRect(
            QRectF(rect()).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
    }
    return handled;
}

bool PictureBox::IsScaleChange(QEvent::Type type) {
    // Another screen, or this one at another scale (told apart from Qt 6.6 on).
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    if (type == QEvent::DevicePixelRatioChange) return true;
#endif
    return type == QEvent::ScreenChangeInternal;
}

void PictureBox::RatioChanged() {
    // The scroll bars count device pixels: the picture pixel at the top-left
    // corner stays there, and Fit is worked out again for the new scale.
    const QPoint topLeft(horizontalScrollBar()->value() / shownPixels_,
                         verticalScrollBar()->value() / shownPixels_);
    // Must follow the division above: shownPixels_ still has the old factor there, and Refresh
    // overwrites it. A position of 48 at factor 2 is pixel 24, which goes to 72 at factor 3.
    Refresh();
    const int pixels = DevicePixels();
    horizontalScrollBar()->setValue(topLeft.x() * pixels);
    verticalScrollBar()->setValue(topLeft.y() * pixels);
    // The factor shown changes with the scale even where the pixels do not.
    emit viewChanged();
}

void PictureBox::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    update();
}

void PictureBox::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    // The release of the space bar goes to another widget once the focus is gone, so the key would
    // seem held for good.
    spaceHeld_ = false;
    update();
}

void PictureBox::PaintChecker(QPainter& painter, const QRect& area, QPoint origin,
                              int square) const {
    painter.save();
    // The squares start up to two sizes before the area, and the clip cuts off what sticks out.
    painter.setClipRect(area, Qt::IntersectClip);
    painter.fillRect(area, QColor::fromRgb(kCheckerLight));
    const QColor dark = QColor::fromRgb(kCheckerDark);
    // The squares are counted from the picture's corner, so that they move
    // with the picture as it scrolls.
    const auto first = [square](int from, int origin) {
        // Steps back to a multiple of two squares from the picture's corner, which keeps the
        // pattern's phase. With squares of 8, origin -25 and from -1, 24 / 16 * 16 = 16 gives -9.
        // The division rounds towards zero, so from must not lie before origin.
        return origin + (from - origin) / (2 * square) * (2 * square);
    };
    for (int y = first(area.top(), origin.y()); y <= area.bottom(); y += square) {
        const int row = (y - origin.y()) / square;
        // Odd rows start one square further on, which makes the dark squares alternate.
        for (int x = first(area.left(), origin.x()) + (row % 2) * square; x <= area.right();
             x += 2 * square) {
            painter.fillRect(x, y, square, square, dark);
        }
    }
    painter.restore();
}

}  // namespace glyphoria::mainwindow
