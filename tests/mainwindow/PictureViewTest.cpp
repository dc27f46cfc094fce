// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// The picture box as a place to look closely: the view zoom changes only
// what is shown (Save writes the same bytes at every view zoom), the keys,
// the wheel and dragging move the view, Ctrl+wheel zooms around the pointer.

#include <QApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QWheelEvent>

#include "TestFiles.h"
#include "TestRegistry.h"
#include "WindowHarness.h"
#include "mainwindow/ViewZoomLabel.h"
#include "render/PictureJob.h"
#include "ui/QtPicture.h"

using namespace glyphoria;
using namespace glyphoria::mainwindow;

namespace {

// Sends one wheel event straight to the viewport and returns once it is handled. The angle is in
// eighths of a degree, so 120 is one notch of 15 degrees. The pixel delta is left empty, which
// leaves the angle as the one measure of the movement.
void SendWheel(QWidget* viewport, QPointF at, QPoint angle, Qt::KeyboardModifiers modifiers) {
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
}

// A drag from `from` by `by` with the button held.
void Drag(QWidget* viewport, Qt::MouseButton button, QPointF from, QPointF by) {
    // Follows Qt's mouse events: `changed` is the button that caused the event and `held` the
    // buttons down after it. A move therefore has no changed button, and a release has nothing
    // held.
    const auto send = [viewport](QEvent::Type type, QPointF at, Qt::MouseButton changed,
                                 Qt::MouseButtons held) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), changed, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress, from, button, button);
    // Two moves rather than one show that the distance is not added up twice. A drag by (-40, -30)
    // passes (-20, -15) first; adding both offsets from the start would scroll by 60 and 45.
    send(QEvent::MouseMove, from + by / 2, Qt::NoButton, button);
    send(QEvent::MouseMove, from + by, Qt::NoButton, button);
    send(QEvent::MouseButtonRelease, from + by, button, Qt::NoButton);
}

// Both bars as one point: x is how far the view is scrolled across, y how far down.
QPoint ScrollPosition(PictureBox* box) {
    return QPoint(box->horizontalScrollBar()->value(), box->verticalScrollBar()->value());
}

// Saves the window's picture as Save does; the file's bytes.
QByteArray Saved(WindowHarness& harness, const QTemporaryDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    // Picks the filter that fits the name, 2 for PNG and 1 for Bitmap. The answer is queued first
    // because the click opens the dialog that uses it.
    harness.dialog.Script({true, path, 0, name.endsWith(".png") ? 2 : 1});
    Find<QPushButton>(harness.Window(), "Command3")->click();
    return ReadFile(path);
}

}  // namespace

// Tests the zoom and scroll position of the picture box apart from the picture's own zoom, which
// HScroll1 sets. Input goes in as key, wheel and mouse events; the results are read from the
// scroll bars, the box's view and the window's settings, and several tests check that the
// picture's zoom has not moved. Where the expected pixels or line positions can't be read from the
// window, a PictureJob with the same document, font and settings works them out separately.
class PictureViewTest : public QObject {
    Q_OBJECT

private slots:
    // Gives 2 files x 2 frames x 3 views, 12 rows, with names such as "pic.bmp fitted 16x".
    void theSavedFileIsTheSameAtEveryViewZoom_data() {
        QTest::addColumn<QString>("view");  // the keys that set it
        QTest::addColumn<bool>("fitToText");
        QTest::addColumn<QString>("file");
        for (const char* file : {"pic.bmp", "pic.png"}) {
            for (const bool fit : {false, true}) {
                const QString tag = QStringLiteral("%1 %2").arg(file, fit ? "fitted" : "window");
                QTest::newRow(qPrintable(tag + " 2x")) << "Ctrl++" << fit << file;
                QTest::newRow(qPrintable(tag + " 16x")) << "Ctrl++ x15" << fit << file;
                QTest::newRow(qPrintable(tag + " fit")) << "Ctrl+0" << fit << file;
            }
        }
    }
    // Saves once before and once after changing the view, and expects the same bytes.
    void theSavedFileIsTheSameAtEveryViewZoom() {
        QFETCH(QString, view);
        QFETCH(bool, fitToText);
        QFETCH(QString, file);
        WindowHarness harness;
        QTemporaryDir dir;
        frmMain& window = harness.Shown();
        Find<QPushButton>(window, "Command2")->click();
        // Set to 2 and not left at its start value, so that a view zoom written into this setting,
        // or a reset of it, would show up below.
        Find<QScrollBar>(window, "HScroll1")->setValue(2);  // the picture's own zoom
        if (fitToText) Find<QCheckBox>(window, "FitToTextBox")->click();
        const QByteArray before = Saved(harness, dir, "before-" + file);
        QVERIFY(!before.isEmpty());
        const QImage shownBefore = window.PictureAsShown();

        auto* text = Find<QPlainTextEdit>(window, "Text1");
        // Each Ctrl++ raises the view by one from its start at 1x, so 15 presses lead to 16x and
        // one press to 2x. This is the presses + 1 checked below.
        const int presses = view.endsWith("x15") ? 15 : 1;
        for (int i = 0; i < presses; ++i) {
            // The keys go to the text box and not to the picture, so the test also shows that the
            // shortcuts work while the user is typing.
            QTest::keyClick(text, view.startsWith("Ctrl++") ? Qt::Key_Plus : Qt::Key_0,
                            Qt::ControlModifier);
        }
        auto* box = Find<PictureBox>(window, "Picture2");
        if (view == "Ctrl+0") {
            QVERIFY(box->View().IsFit());
        } else {
            QCOMPARE(box->View().Asked(), presses + 1);
        }
        QCOMPARE(int(window.State().Settings.Zoom), 2);
        QCOMPARE(Find<QScrollBar>(window, "HScroll1")->value(), 2);
        // What Save and Copy would take is compared apart from the file, so a failure here points
        // at the picture and not at the writing of it.
        QCOMPARE(window.PictureAsShown(), shownBefore);
        QCOMPARE(Saved(harness, dir, "after-" + file), before);
    }

    // The plain End and Home rows start from opposite corners, so the coordinate that must stay is
    // at its limit and a key that moved both ways would be noticed: End goes from 0,0 to max,0 and
    // Home from max,max to 0,max.
    void theKeysWheelAndDragsMoveTheView_data() {
        QTest::addColumn<bool>("fromTheEnd");  // Ctrl+End first
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("expected");  // x,y: 0, max, tenth (of the view) or a number
        QTest::newRow("Ctrl+End") << false << "Ctrl+End"
                                  << "max,max";
        QTest::newRow("Ctrl+Home") << true << "Ctrl+Home"
                                   << "0,0";
        QTest::newRow("End") << false << "End"
                             << "max,0";
        QTest::newRow("Home") << true << "Home"
                              << "0,max";
        QTest::newRow("wheel down") << false << "wheel"
                                    << "0,tenth";
        // Starts at the end because a view at the top has no room to scroll up; across, it stays
        // at its maximum.
        QTest::newRow("wheel up at the end") << true << "wheel back"
                                             << "max,max-tenth";
        QTest::newRow("Shift+wheel") << false << "shift wheel"
                                     << "tenth,0";
        // The picture goes along with the pointer, so a drag by (-40, -30), up and to the left,
        // raises the scroll values by 40 and 30.
        QTest::newRow("middle drag") << false << "middle drag"
                                     << "40,30";
        QTest::newRow("Space drag") << false << "space drag"
                                    << "40,30";
        // A left drag without Space must not move the view. The Space drag above makes the same
        // mouse movement with the same button.
        QTest::newRow("left drag alone") << false << "left drag"
                                         << "0,0";
        QTest::newRow("Down arrow") << false << "Down"
                                    << "0,tenth";
    }
    // Puts the view in a known corner, carries out one action and compares both scroll bars with
    // the expected pair.
    void theKeysWheelAndDragsMoveTheView() {
        QFETCH(bool, fromTheEnd);
        QFETCH(QString, action);
        QFETCH(QString, expected);
        WindowHarness harness;
        frmMain& window = harness.Shown();
        auto* box = Find<PictureBox>(window, "Picture2");
        box->SetView(ViewZoom::Factor(8));  // 3624 x 2344 device pixels in a 453 x 293 box
        box->setFocus();
        QWidget* viewport = box->viewport();
        // Every row starts from a corner set by key: the bottom right for fromTheEnd, otherwise
        // the top left.
        QTest::keyClick(box, fromTheEnd ? Qt::Key_End : Qt::Key_Home, Qt::ControlModifier);
        const QPointF middle = QRectF(viewport->rect()).center();
        if (action.endsWith("Home") || action.endsWith("End")) {
            QTest::keyClick(box, action.endsWith("Home") ? Qt::Key_Home : Qt::Key_End,
                            action.startsWith("Ctrl") ? Qt::ControlModifier : Qt::NoModifier);
        } else if (action == "Down") {
            QTest::keyClick(box, Qt::Key_Down);
        } else if (action.endsWith("wheel")) {
            // "wheel" and "shift wheel" both end in "wheel" and come here, while "wheel back" does
            // not and has its own branch. A negative angle scrolls down; with Shift the same turn
            // scrolls across.
            SendWheel(viewport, middle, QPoint(0, -120),
                      action.startsWith("shift") ? Qt::ShiftModifier : Qt::NoModifier);
        } else if (action == "wheel back") {
            SendWheel(viewport, middle, QPoint(0, 120), Qt::NoModifier);
        } else if (action == "space drag") {
            // Space has to be down before the mouse press and stay down until the button is
            // released, so press and release enclose the drag.
            QTest::keyPress(box, Qt::Key_Space);
            Drag(viewport, Qt::LeftButton, middle, QPointF(-40, -30));
            QTest::keyRelease(box, Qt::Key_Space);
        } else {
            Drag(viewport, action.startsWith("middle") ? Qt::MiddleButton : Qt::LeftButton, middle,
                 QPointF(-40, -30));
        }
        const QScrollBar* across = box->horizontalScrollBar();
        const QScrollBar* down = box->verticalScrollBar();
        // If a bar had no range, "max" and "0" would mean the same position and most rows could
        // not fail.
        QVERIFY(across->maximum() > 0 && down->maximum() > 0);
        // Turns a word of the expected pair into a scroll value. A tenth is taken from the
        // viewport in that direction by whole division, so a viewport 447 wide gives 44. Other
        // text is read as a number.
        const auto value = [](const QString& text, const QScrollBar* bar, int view) {
            if (text == "max") return bar->maximum();
            if (text == "tenth") return view / 10;
            if (text == "max-tenth") return bar->maximum() - view / 10;
            return text.toInt();
        };
        const QStringList parts = expected.split(',');
        QCOMPARE(ScrollPosition(box), QPoint(value(parts[0], across, viewport->width()),
                                             value(parts[1], down, viewport->height())));
        QCOMPARE(int(window.State().Settings.Zoom), 1);
    }

    // Positive notches zoom in and negative ones out. The pointers lie away from the middle, so
    // zooming around the centre of the view would be caught.
    void controlWheelZoomsAroundThePointer_data() {
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<int>("notches");
        QTest::newRow("in, near the top-left") << QPointF(100, 50) << 1;
        QTest::newRow("in twice, lower right") << QPointF(400, 250) << 2;
        QTest::newRow("out again") << QPointF(300, 100) << -1;
    }
    // Finds the picture pixel under the pointer before and after zooming and expects the same one.
    void controlWheelZoomsAroundThePointer() {
        QFETCH(QPointF, pointer);
        QFETCH(int, notches);
        WindowHarness harness;
        frmMain& window = harness.Shown();
        auto* box = Find<PictureBox>(window, "Picture2");
        box->SetView(ViewZoom::Factor(4));
        // Scrolled away from the corner, so there is room to shift the view both ways while the
        // zoom changes. At position 0 a needed move towards the start would be cut off.
        box->horizontalScrollBar()->setValue(300);
        box->verticalScrollBar()->setValue(200);
        // Scroll position plus pointer, divided by the device pixels per picture pixel, is the
        // place in the picture. For the first row that is (100 + 300) / 4 = 100 across and (50 +
        // 200) / 4 = 62.5 down.
        const auto pixelAt = [box](QPointF at) {
            return (at + QPointF(ScrollPosition(box))) / box->DevicePixels();
        };
        const QPointF before = pixelAt(pointer);
        const QImage picture = ui::ToQImage(window.Surfaces().Output.Image());
        // One event for each notch, so a second notch starts from the position that the first one
        // left, rounding included.
        for (int i = 0; i < std::abs(notches); ++i) {
            SendWheel(box->viewport(), pointer, QPoint(0, notches > 0 ? 120 : -120),
                      Qt::ControlModifier);
        }
        QCOMPARE(box->View().Asked(), 4 + notches);
        // Scroll values are whole numbers, so the place can shift by a fraction. In the first row
        // 5x would need a scroll of 62.5 x 5 - 50 = 262.5 down; at 262 the pointer is over 62.4
        // and not 62.5.
        const QPointF after = pixelAt(pointer);
        // The same picture pixel under the pointer, to within half a pixel.
        QVERIFY2(std::abs(after.x() - before.x()) < 0.5 && std::abs(after.y() - before.y()) < 0.5,
                 qPrintable(QStringLiteral("%1,%2 became %3,%4")
                                .arg(before.x())
                                .arg(before.y())
                                .arg(after.x())
                                .arg(after.y())));
        QCOMPARE(int(window.State().Settings.Zoom), 1);
        // Ctrl+wheel over the picture must not draw it anew at another size: the output image is
        // the one from before.
        QCOMPARE(ui::ToQImage(window.Surfaces().Output.Image()), picture);
    }

    // Each character in the keys column is one key pressed with Ctrl, so "=+" is Ctrl+= followed
    // by Ctrl++. Both zoom in, which makes it 3x. The empty string presses nothing and shows the
    // start state.
    void theViewZoomIsShownAndNamed_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("start") << ""
                               << "View 1x"
                               << "View zoom 1x";
        QTest::newRow("Ctrl++") << "+"
                                << "View 2x"
                                << "View zoom 2x";
        QTest::newRow("Ctrl+= and Ctrl++") << "=+"
                                           << "View 3x"
                                           << "View zoom 3x";
        QTest::newRow("Ctrl++ then Ctrl+-") << "+-"
                                            << "View 1x"
                                            << "View zoom 1x";
        QTest::newRow("Ctrl++ then Ctrl+1") << "++1"
                                            << "View 1x"
                                            << "View zoom 1x";
        // %1: as many times as the whole picture fits in the box, at most 16.
        QTest::newRow("Ctrl+0 on a small picture") << "0"
                                                   << "View fit %1x"
                                                   << "View zoom %1x, fitted to the box";
    }
    // Presses the keys in the document and compares the label's text and its accessible name,
    // which tells a screen reader the same in words.
    void theViewZoomIsShownAndNamed() {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(QString, name);
        WindowHarness harness;
        frmMain& window = harness.Shown();
        auto* document = Find<QPlainTextEdit>(window, "Text1");
        // Fit needs a picture much smaller than the box, or its factor could not be told from the
        // start value. Two letters in a picture fitted to the text give one.
        if (keys.contains('0')) {
            Find<QPushButton>(window, "Command2")->click();
            Find<QCheckBox>(window, "FitToTextBox")->click();
            document->setPlainText(QStringLiteral("AB"));
            document->setFocus();
        }
        for (const QChar key : keys) {
            // The map knows just the keys used in the rows; at() throws for any other character
            // instead of pressing a wrong key.
            const std::map<QChar, Qt::Key> keyOf = {{'+', Qt::Key_Plus},
                                                    {'=', Qt::Key_Equal},
                                                    {'-', Qt::Key_Minus},
                                                    {'0', Qt::Key_0},
                                                    {'1', Qt::Key_1}};
            QTest::keyClick(document, keyOf.at(key), Qt::ControlModifier);
        }
        const auto* label = Find<ViewZoomLabel>(window, "ViewZoomLabel");
        if (text.contains("%1")) {
            const auto* box = Find<PictureBox>(window, "Picture2");
            const QSize picture = window.PictureAsShown().size();
            // The viewport's size without scroll bars, which is the room that a fitted picture
            // has, as it needs none.
            const QSize area = box->maximumViewportSize();
            // Whole division rounds down in both directions and the smaller result counts, up to
            // 16. A picture of 40 x 16 in an area of 453 x 293 gives 11 across and 18 down, so 11.
            const int fits =
                std::min({16, area.width() / picture.width(), area.height() / picture.height()});
            // At 1 the fitted label could not be told from a view that had stayed at its start
            // value.
            QVERIFY(fits > 1);
            text = text.arg(fits);
            name = name.arg(fits);
        }
        QCOMPARE(label->text(), text);
        QCOMPARE(label->accessibleName(), name);
        QVERIFY(label->isVisible());
        QCOMPARE(int(window.State().Settings.Zoom), 1);
    }

    // Over the window's memory for one picture: the part in view is drawn
    // from the picture's bands, and scrolling shows the rest.
    void aPictureTooLargeToKeepIsShownByBands_data() {
        QTest::addColumn<bool>("transparent");
        QTest::newRow("opaque") << false;
        QTest::newRow("transparent") << true;
    }
    // Builds a fitted picture over the limit and compares the pixels in view with the same area
    // drawn by a separate job, first at the top left and then at the far end.
    void aPictureTooLargeToKeepIsShownByBands() {
        QFETCH(bool, transparent);
        WindowHarness harness;
        frmMain& window = harness.Shown();
        Find<QPushButton>(window, "Command2")->click();
        // Zoom 10 and the thousand lines of 26 characters below are what make the picture large
        // enough; the check against kMaxPreviewBytes further down confirms it.
        Find<QScrollBar>(window, "HScroll1")->setValue(10);
        QString text;
        for (int line = 0; line < 1000; ++line) text += "LINE 0123456789 ABCDEFGHIJ\r\n";
        Find<QPlainTextEdit>(window, "Text1")->setPlainText(text);
        if (transparent) Find<QCheckBox>(window, "TransparentBox")->click();
        Find<QCheckBox>(window, "FitToTextBox")->click();
        // Built from the window's own document, font and settings, but with the fitted frame, so
        // it describes the same picture that the box shows.
        const PictureJob job(window.DocumentText(), window.State().CurrentFont,
                             window.State().Settings, PictureFrame::Fitted());
        // The size is counted at 4 bytes a pixel. If the limit were raised above it, the test
        // would no longer be about drawing by bands, so it stops here.
        QVERIFY2(job.Width() * job.Height() * 4 > frmMain::kMaxPreviewBytes,
                 qPrintable(QStringLiteral("%1 x %2").arg(job.Width()).arg(job.Height())));
        auto* box = Find<PictureBox>(window, "Picture2");
        QCOMPARE(box->PictureSize(), job.Size());
        QVERIFY(!Find<QLabel>(window, "FontNotesLabel")->toolTip().contains("too large"));

        const BandedRender mask = job.MaskBands();
        // Compares all pixels of the viewport with the job's. It returns a bool and does not use
        // QVERIFY inside, because that macro returns without a value on failure; `where` tells in
        // the warning which of the two calls failed.
        const auto shownMatches = [&](const char* where) {
            const QImage shown =
                box->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The picture pixel in the viewport's corner. At view 1x the viewport's pixel (x, y)
            // is the picture's pixel at this point plus (x, y), so drawing the picture and its
            // mask from here lines them up with the grab.
            const QPoint at = box->TopLeftPixel();
            PixelImage picture(shown.size(), PixelImage::Format::Rgb32);
            PixelImage clear(shown.size(), PixelImage::Format::Rgb32);
            job.Bands().DrawPictureArea(picture, at.x(), at.y());
            mask.DrawPictureArea(clear, at.x(), at.y());
            int checked = 0;
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    const QRgb seen = shown.pixel(x, y);
                    // Where the background is transparent either colour of the checkerboard will
                    // do: this test does not check how the squares lie. Every other pixel must
                    // match the picture exactly.
                    const bool background = clear.Pixel(x, y) == GlyphStrip::kMaskClear;
                    const bool right = transparent && background
                                           ? (seen == PictureBox::kCheckerLight ||
                                              seen == PictureBox::kCheckerDark)
                                           : seen == picture.Pixel(x, y);
                    if (!right) {
                        qWarning("%s: pixel (%d, %d) of the view is %08x", where, x, y, seen);
                        return false;
                    }
                    ++checked;
                }
            }
            // A grab without pixels does not count as a match.
            return checked > 0;
        };
        QVERIFY(shownMatches("top-left"));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(box->verticalScrollBar()->value(), box->verticalScrollBar()->maximum());
        // The range must reach over most of the picture's height; a range that covered just a
        // drawn part of it would be far smaller.
        QVERIFY(box->verticalScrollBar()->maximum() > job.Height() / 2);
        QVERIFY(shownMatches("bottom-right"));

        // Fit to text off: the window's own picture again.
        Find<QCheckBox>(window, "FitToTextBox")->click();
        // Back in the window's frame the picture is small enough to keep, so the box holds the
        // output image itself again.
        QCOMPARE(box->PictureSize(), QSize(453, 293));
        QCOMPARE(box->Shown(), window.Surfaces().Output.Image());
    }

    // With Fit to text the view follows the line being typed, until the user
    // scrolls away from it by hand, and again once it is back in view.
    void theViewFollowsTheCaretsLine() {
        // The steps build on each other: type at the end, scroll away and type, scroll back and
        // type, then type at the start.
        WindowHarness harness;
        frmMain& window = harness.Shown();
        Find<QPushButton>(window, "Command2")->click();
        Find<QScrollBar>(window, "HScroll1")->setValue(3);
        QString text;
        for (int line = 0; line < 30; ++line) text += "LINE 0123456789\r\n";
        auto* document = Find<QPlainTextEdit>(window, "Text1");
        document->setPlainText(text);
        Find<QCheckBox>(window, "FitToTextBox")->click();
        auto* box = Find<PictureBox>(window, "Picture2");
        QCOMPARE(box->verticalScrollBar()->value(), 0);
        document->setFocus();
        // The text ends in a line break, so the caret goes to an empty 31st line, block number 30,
        // and the typed X lands there.
        document->moveCursor(QTextCursor::End);
        QTest::keyClick(document, Qt::Key_X);
        // Made after the X was typed, so its layout has the same lines as the picture. The letters
        // typed later add no lines, which is why one layout serves for all the checks.
        const PictureJob job(window.DocumentText(), window.State().CurrentFont,
                             window.State().Settings, PictureFrame::Fitted());
        const TextLayout& layout = job.Bands().Layout();
        // Whether the caret's line is in view from top to bottom. The layout counts unzoomed rows,
        // so they are multiplied by the picture zoom of 3; at view 1x the scroll bar counts the
        // same rows. Without wrapping the block number is also the number of the drawn line. The
        // caret is read anew on each call.
        const auto caretLineInView = [&] {
            const qint64 top = layout.LineTop(document->textCursor().blockNumber()) * 3;
            const qint64 bottom = top + layout.GlyphHeight() * 3;
            const int from = box->verticalScrollBar()->value();
            return top >= from && bottom <= from + box->viewport()->height();
        };
        // Shows that the view really moved: a line that was in view without scrolling would prove
        // nothing.
        QVERIFY(box->verticalScrollBar()->value() > 0);
        QVERIFY(caretLineInView());
        QVERIFY(box->Following());

        // Away by hand: typing leaves the view where the user put it.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        document->setFocus();
        QTest::keyClick(document, Qt::Key_Y);
        QCOMPARE(box->verticalScrollBar()->value(), 0);
        QVERIFY(!box->Following());

        // Back by hand: followed again.
        box->setFocus();
        // Ctrl+End brings the last line, where the caret still is, back into view, and the next
        // key finds the view following again.
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        document->setFocus();
        QTest::keyClick(document, Qt::Key_Z);
        QVERIFY(box->Following());
        // The caret goes to the other end of the text, so the view has to jump back up and not
        // just stay at the bottom.
        document->moveCursor(QTextCursor::Start);
        QTest::keyClick(document, Qt::Key_W);
        QVERIFY(box->verticalScrollBar()->value() < 100);
        QVERIFY(caretLineInView());
    }

    // With Wrap on, a text line is several drawn lines: typing at the end of
    // a long paragraph, the view follows the drawn line the typed character
    // went to, in the fitted picture and in a fixed one taller than the box,
    // in every alignment; and stops once the user scrolls away.
    void theViewFollowsTheCaretsDrawnLineWhenWrapped_data() {
        // The fitted picture gives 2 widths x 3 alignments x 2 paragraphs, 12 rows, and the canvas
        // with its third width 18. With the two proportional rows at the end there are 32.
        // Paragraphs count from 0, so 2 is the last and 1 the middle one.
        QTest::addColumn<QString>("wrap");
        QTest::addColumn<int>("align");
        QTest::addColumn<bool>("fit");
        QTest::addColumn<int>("paragraph");  // typed at its end, of three
        QTest::addColumn<bool>("proportional");
        // In the order of the entries in AlignBox, as the test reaches an alignment by pressing
        // Down that many times.
        const char* names[] = {"left", "centre", "right"};
        for (const bool fit : {true, false}) {
            for (const char* wrap : {"40", "97", "picture"}) {
                if (fit && QByteArray(wrap) == "picture") continue;  // nothing to wrap at
                for (int align = 0; align < 3; ++align) {
                    const QString tag = QStringLiteral("%1, wrap %2, %3")
                                            .arg(fit ? "fitted" : "canvas", wrap, names[align]);
                    QTest::newRow(qPrintable(tag + ", last")) << wrap << align << fit << 2 << false;
                    QTest::newRow(qPrintable(tag + ", middle"))
                        << wrap << align << fit << 1 << false;
                }
            }
        }
        QTest::newRow("fitted, wrap 40, proportional, middle") << "40" << 0 << true << 1 << true;
        QTest::newRow("canvas, wrap 97, proportional, right, last")
            << "97" << 2 << false << 2 << true;
    }
    // Sets up a picture taller than the box, types at the end of a paragraph and works out by a
    // separate layout which drawn line must be in view.
    void theViewFollowsTheCaretsDrawnLineWhenWrapped() {
        QFETCH(QString, wrap);
        QFETCH(int, align);
        QFETCH(bool, fit);
        QFETCH(int, paragraph);
        QFETCH(bool, proportional);
        WindowHarness harness;
        frmMain& window = harness.Shown();
        Find<QPushButton>(window, "Command2")->click();
        Find<QScrollBar>(window, "HScroll1")->setValue(3);
        if (proportional) Find<QCheckBox>(window, "ProportionalBox")->click();
        // A canvas 4800 high is far taller than the box, so there is something to scroll without
        // Fit to text. Its width of 453 is that of the window's own picture.
        if (!fit) harness.EnterInBox(Find(window, "CanvasBox"), "453x4800");
        harness.EnterInBox(Find(window, "WrapBox"), wrap);
        auto* alignBox = Find<QComboBox>(window, "AlignBox");
        alignBox->setFocus();
        // Starts from the first entry and moves down one for each press, so 2 ends at "right". The
        // check that follows makes sure that the order of the entries and the values of Alignment
        // agree.
        for (int step = 0; step < align; ++step) QTest::keyClick(alignBox, Qt::Key_Down);
        QCOMPARE(window.State().Settings.Align, static_cast<Alignment>(align));
        // A word longer than the narrow width, and hyphens to break after.
        const QString words =
            "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789012 "
            "AND-THEN-SOME ";
        auto* document = Find<QPlainTextEdit>(window, "Text1");
        // The words make 72 characters, so each paragraph has 288 and takes several drawn lines.
        // Each one ends in a space, which makes the XY typed after it a word of its own.
        document->setPlainText(words.repeated(4) + "\n" + words.repeated(4) + "\n" +
                               words.repeated(4));
        if (fit) Find<QCheckBox>(window, "FitToTextBox")->click();
        auto* box = Find<PictureBox>(window, "Picture2");
        QVERIFY(box->verticalScrollBar()->maximum() > 0);
        // The view is still at the top after the set-up, so the scrolling found later comes from
        // the typing.
        QCOMPARE(box->verticalScrollBar()->value(), 0);
        document->setFocus();
        // This cursor is a copy of its own; moving it does nothing to the editor until
        // setTextCursor hands it back.
        QTextCursor caret(document->document()->findBlockByNumber(paragraph));
        caret.movePosition(QTextCursor::EndOfBlock);
        document->setTextCursor(caret);
        QTest::keyClicks(document, "XY");

        // The drawn line of the Y: the last of the text up to it, laid out alone.
        const PictureFrame frame = fit ? PictureFrame::Fitted() : PictureFrame::Window(453, 4800);
        const RenderSettings& settings = window.State().Settings;
        const QString text = window.DocumentText();
        // "XY" does not occur in the words themselves, so the first match is what was typed.
        // Adding 2 puts the end just after the Y.
        const qsizetype typed = text.indexOf("XY") + 2;
        // The text is cut right after the Y, so the last drawn line of this layout is the Y's. Its
        // number holds for the whole text too: a line break or the end of the text follows the Y,
        // and nothing after that changes how it was wrapped.
        const PictureJob before(text.left(typed), window.State().CurrentFont, settings, frame);
        const PictureJob job(text, window.State().CurrentFont, settings, frame);
        QVERIFY(before.Bands().Layout().Lines().size() > 3);
        const qint64 line = before.Bands().Layout().Lines().back().Index;
        QVERIFY(line > paragraph);  // wrapped
        const TextLayout& layout = job.Bands().Layout();
        // Uses the line's reach and not just its top, so the rows that its glyphs take up above or
        // below count as well. As before, 3 is the picture zoom.
        const qint64 top = (layout.LineTop(line) + layout.LineReach().Top) * 3;
        const qint64 bottom = top + layout.LineReach().Height * 3;
        const auto lineInView = [&] {
            const int from = box->verticalScrollBar()->value();
            return top >= from && bottom <= from + box->viewport()->height();
        };
        // The message gives the rows of the line and the start of the view, which tells whether
        // the view stopped short or went too far.
        QVERIFY2(lineInView(), qPrintable(QStringLiteral("rows %1 to %2, view from %3")
                                              .arg(top)
                                              .arg(bottom)
                                              .arg(box->verticalScrollBar()->value())));
        QVERIFY(box->Following());

        // Away by hand: typing leaves the view where the user put it.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        document->setFocus();
        // A deletion is an edit like typing, and it too must leave the view alone once the user
        // has scrolled away.
        QTest::keyClick(document, Qt::Key_Backspace);
        QCOMPARE(box->verticalScrollBar()->value(), 0);
        QVERIFY(!box->Following());
    }

    // Moved to a screen of another scale, the view is worked out again for
    // it: Fit takes the largest whole number of device pixels at which the
    // picture fits there, a factor its whole device pixels, the scroll bars
    // reach all of the picture, the label tells the factor shown and the
    // picture pixel at the top-left corner stays. The screens are the
    // offscreen platform's, at 100 % and 200 %, in a process of its own.
    void theViewIsRefittedOnAScreenOfAnotherScale_data() {
        QTest::addColumn<QString>("view");  // the keys that set it
        QTest::addColumn<QString>("canvas");
        QTest::newRow("fit") << "Ctrl+0"
                             << "453x293";
        QTest::newRow("fit, a small picture") << "Ctrl+0"
                                              << "100x50";
        QTest::newRow("3x, scrolled") << "Ctrl++ Ctrl++"
                                      << "453x293";
    }
    // Runs in two roles. Without the environment variable it writes a screen layout, starts this
    // same program for the current row alone and judges its output. With the variable set, it is
    // that second process and makes the actual checks. The platform plugin reads the screens at
    // start-up, so they can't be changed in a running process.
    void theViewIsRefittedOnAScreenOfAnotherScale() {
        QFETCH(QString, view);
        QFETCH(QString, canvas);
        if (qEnvironmentVariableIsEmpty("GLYPHORIA_TWO_SCALES")) {
            QTemporaryDir dir;
            QVERIFY(dir.isValid());
            QFile config(dir.filePath("screens.json"));
            QVERIFY(config.open(QIODevice::WriteOnly));
            // The screens lie side by side, the second starting at x = 1600 where the first ends.
            // They differ in nothing but their pixel ratio.
            config.write(R"({"screens": [
                {"name": "one", "x": 0, "y": 0, "width": 1600, "height": 1000, "dpr": 1},
                {"name": "two", "x": 1600, "y": 0, "width": 1600, "height": 1000, "dpr": 2}]})");
            config.close();
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName());
            // Tells the child that it is the child; without it the child would start another
            // process in turn.
            environment.insert("GLYPHORIA_TWO_SCALES", "1");
            child.setProcessEnvironment(environment);
            // Puts error output in with the rest, so the message of a failure in the child shows
            // both.
            child.setProcessChannelMode(QProcess::MergedChannels);
            // Qt Test takes "function:tag" to run a single row, so each row of the parent starts
            // the child for itself only.
            child.start(QCoreApplication::applicationFilePath(),
                        {"-class", "PictureViewTest",
                         QStringLiteral("theViewIsRefittedOnAScreenOfAnotherScale:") +
                             QTest::currentDataTag()});
            QVERIFY(child.waitForFinished(60000));
            const QByteArray output = child.readAll();
            QVERIFY2(child.exitCode() == 0, output.constData());
            // Three passes are initTestCase, the one row and cleanupTestCase, which Qt Test counts
            // too. An exit code of 0 alone would also fit a child that had skipped the row.
            QVERIFY2(output.contains("Totals: 3 passed"), output.constData());
            return;
        }
        const QList<QScreen*> screens = QGuiApplication::screens();
        // Confirms that the platform has taken the configuration, before anything is built on the
        // second screen.
        QCOMPARE(screens.size(), 2);
        QCOMPARE(screens[1]->devicePixelRatio(), 2.0);
        WindowHarness harness;
        frmMain& window = harness.Shown();
        Find<QPushButton>(window, "Command2")->click();
        auto* canvasBox = Find<QLineEdit>(window, "CanvasBox");
        canvasBox->setText(canvas);
        canvasBox->setFocus();
        // Tab leaves the box, which makes the window take over the text; setText alone is no entry
        // by the user.
        QTest::keyClick(canvasBox, Qt::Key_Tab);
        auto* box = Find<PictureBox>(window, "Picture2");
        QCOMPARE(box->PictureSize(), canvas == "100x50" ? QSize(100, 50) : QSize(453, 293));
        box->setFocus();
        // The keys are separated by spaces, so "Ctrl++ Ctrl++" is two presses and leads from 1x to
        // 3x. PortableText keeps the reading independent of the platform's key names.
        for (const QString& keys : view.split(' '))
            QTest::keySequence(box, QKeySequence::fromString(keys, QKeySequence::PortableText));
        // Scrolls to the far corner, so that the 3x row has a corner other than 0,0 to keep. A
        // fitted picture has nothing to scroll and stays where it is.
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        const QPoint corner = box->TopLeftPixel();
        const auto* label = Find<ViewZoomLabel>(window, "ViewZoomLabel");

        window.windowHandle()->setScreen(screens[1]);
        // The new pixel ratio reaches the widget through events, so the check is repeated until it
        // holds and the rest waits for it.
        QTRY_COMPARE(box->viewport()->devicePixelRatioF(), 2.0);
        const int pixels = box->DevicePixels();
        // Widget sizes are in logical pixels; times the ratio of 2 they are device pixels, the
        // unit of everything compared below.
        const QSize area = box->maximumViewportSize() * 2;
        const QSize picture = box->PictureSize();
        QCOMPARE(pixels, box->View().DevicePixels(picture, area, 2.0));
        if (box->View().IsFit()) {
            QVERIFY(picture.width() * pixels <= area.width());
            QVERIFY(picture.height() * pixels <= area.height());
        }
        // At 6 device pixels for each picture pixel, for example, the 453 x 293 picture takes 2718
        // x 1758.
        const QSize shown = picture * pixels;
        const bool scrolls = shown.width() > area.width() || shown.height() > area.height();
        // Once scroll bars are shown they take room from the viewport, so its current size counts;
        // otherwise the full area does.
        const QSize view2 = scrolls ? box->viewport()->size() * 2 : area;
        // A bar's range is what the view can't show at once, in device pixels. It stops at 0 when
        // the picture is smaller than the view in that direction.
        QCOMPARE(box->horizontalScrollBar()->maximum(), std::max(0, shown.width() - view2.width()));
        QCOMPARE(box->verticalScrollBar()->maximum(), std::max(0, shown.height() - view2.height()));
        QCOMPARE(box->TopLeftPixel(), corner);
        // Three significant digits without trailing zeros, so 3 gives "3" and 1.5 gives "1.5". The
        // space in front of it in the check below keeps "13x" from passing as "3x".
        const QString factor = QLocale::c().toString(box->ShownFactor(), 'g', 3);
        QVERIFY2(label->text().endsWith(" " + factor + "x"), qPrintable(label->text()));
    }
};

GLYPHORIA_REGISTER_TEST(PictureViewTest);
#include "PictureViewTest.moc"
