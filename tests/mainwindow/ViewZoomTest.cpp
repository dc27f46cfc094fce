// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// The view zoom's arithmetic: whole device pixels at every display scale,
// the fitted factor, and the steps from what is shown.

#include <QTest>

#include "TestRegistry.h"
#include "mainwindow/ViewZoom.h"

using namespace glyphoria::mainwindow;

// Checks the arithmetic on plain numbers, without a window. A fixed or fitted zoom becomes device
// pixels per picture pixel, those divided by the display ratio become the factor shown, and steps
// start from that shown factor, not from the one asked for.
class ViewZoomTest : public QObject {
    Q_OBJECT

private slots:
    void aPicturePixelIsAWholeNumberOfDevicePixels_data() {
        QTest::addColumn<int>("factor");  // 0: fit
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("area");  // device pixels
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("devicePixels");
        QTest::addColumn<qreal>("shown");
        const QSize start(453, 293);
        QTest::newRow("1x at 100 %") << 1 << start << start << 1.0 << 1 << 1.0;
        // 1.5 device pixels would make every other row two pixels high.
        QTest::newRow("1x at 150 %") << 1 << start << start << 1.5 << 2 << 1.3;
        QTest::newRow("1x at 200 %") << 1 << start << start << 2.0 << 2 << 1.0;
        QTest::newRow("1x at 125 %") << 1 << start << start << 1.25 << 1 << 0.8;
        // 3 x 1.5 = 4.5 rounds up to 5 device pixels, and 5 / 1.5 = 3.33 is shown as 3.3.
        QTest::newRow("3x at 150 %") << 3 << start << start << 1.5 << 5 << 3.3;
        QTest::newRow("16x at 100 %") << 16 << start << start << 1.0 << 16 << 16.0;
        QTest::newRow("above the largest") << 40 << start << start << 1.0 << 16 << 16.0;
        // 453 / 100 = 4.53 and 293 / 50 = 5.86; the smaller, rounded down to 4, keeps the whole
        // picture inside the area.
        QTest::newRow("fit, width decides") << 0 << QSize(100, 50) << start << 1.0 << 4 << 4.0;
        QTest::newRow("fit, height decides") << 0 << QSize(50, 100) << start << 1.0 << 2 << 2.0;
        // The area is in device pixels already: 906 / 100 = 9.06 gives 9, and 9 / 2.0 = 4.5, so a
        // fitted factor need not be whole.
        QTest::newRow("fit, device pixels")
            << 0 << QSize(100, 50) << QSize(906, 586) << 2.0 << 9 << 4.5;
        QTest::newRow("fit, larger than the box")
            << 0 << QSize(4000, 20) << start << 1.0 << 1 << 1.0;
        QTest::newRow("fit, one pixel") << 0 << QSize(1, 1) << start << 1.0 << 16 << 16.0;
        // The limit of 16 holds for the factor shown: at a ratio of 2.0 it allows 32 device
        // pixels, though the area has room for 293.
        QTest::newRow("fit, one pixel at 200 %") << 0 << QSize(1, 1) << start << 2.0 << 32 << 16.0;
        // A default QSize is invalid, -1 by -1, and still has to give 1 rather than zero or a
        // negative size.
        QTest::newRow("fit, no picture") << 0 << QSize() << start << 1.0 << 1 << 1.0;
    }
    void aPicturePixelIsAWholeNumberOfDevicePixels() {
        QFETCH(int, factor);
        QFETCH(QSize, picture);
        QFETCH(QSize, area);
        QFETCH(qreal, ratio);
        QFETCH(int, devicePixels);
        QFETCH(qreal, shown);
        const ViewZoom view = factor == 0 ? ViewZoom::Fit() : ViewZoom::Factor(factor);
        QCOMPARE(view.DevicePixels(picture, area, ratio), devicePixels);
        QCOMPARE(ViewZoom::Shown(devicePixels, ratio), shown);
    }

    void stepsGoFromTheFactorShown_data() {
        QTest::addColumn<int>("devicePixels");  // shown now
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("asked");
        QTest::newRow("1x up") << 1 << 1.0 << 1 << 2;
        QTest::newRow("2x down") << 2 << 1.0 << -1 << 1;
        QTest::newRow("never below 1x") << 1 << 1.0 << -1 << 1;
        QTest::newRow("never above 16x") << 16 << 1.0 << 1 << 16;
        QTest::newRow("two steps") << 3 << 1.0 << 2 << 5;
        // A fitted 4.5x: the next whole factors are 5 and 4.
        QTest::newRow("between factors, up") << 9 << 2.0 << 1 << 5;
        QTest::newRow("between factors, down") << 9 << 2.0 << -1 << 4;
        // 2 / 1.5 = 1.33 is shown now, so the next whole factor up is 2, not 3.
        QTest::newRow("1x at 150 % up") << 2 << 1.5 << 1 << 2;
    }
    void stepsGoFromTheFactorShown() {
        QFETCH(int, devicePixels);
        QFETCH(qreal, ratio);
        QFETCH(int, steps);
        QFETCH(int, asked);
        // A fixed and a fitted zoom have to step to the same factor, since only what is shown
        // counts, and the result is no longer a fit.
        for (const ViewZoom from : {ViewZoom(), ViewZoom::Fit()}) {
            const ViewZoom stepped = from.Stepped(steps, devicePixels, ratio);
            QVERIFY(!stepped.IsFit());
            QCOMPARE(stepped.Asked(), asked);
        }
    }
};

GLYPHORIA_REGISTER_TEST(ViewZoomTest);
#include "ViewZoomTest.moc"
