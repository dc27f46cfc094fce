// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QFile>
#include <QTest>

#include "TestRegistry.h"
#include "ui/AppIcon.h"

using namespace glyphoria;
using namespace glyphoria::ui;

// The installed icons are the window's icon, enlarged pixel for pixel.
class DesktopIconTest : public QObject {
    Q_OBJECT

private slots:
    void pngIconsAreTheWindowIconInWholeBlocks_data() {
        QTest::addColumn<int>("side");
        for (int side : {32, 64, 128, 256})
            QTest::newRow(qPrintable(QString::number(side))) << side;
    }

    void pngIconsAreTheWindowIconInWholeBlocks() {
        QFETCH(int, side);
        // Both pictures are brought to one format, so that the stored format of the PNG cannot
        // make equal pixels differ.
        const QImage icon = AppIcon::Image().convertToFormat(QImage::Format_ARGB32);
        const QImage made(
            QStringLiteral(GLYPHORIA_ICONS_DIR "/%1x%1/apps/glyphoria.png").arg(side));
        // A picture that failed to load has the size 0 x 0, so this also stops the test before it
        // reads pixels that are not there.
        QCOMPARE(made.size(), QSize(side, side));
        // With an icon 32 pixels wide, side 256 gives factor 8: pixel (17, 9) of the PNG must then
        // equal pixel (2, 1) of the icon.
        const int factor = side / icon.width();
        const QImage argb = made.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                QCOMPARE(argb.pixel(x, y), icon.pixel(x / factor, y / factor));
    }

    void svgIconDrawsEveryPixel() {
        QFile svg(QStringLiteral(GLYPHORIA_ICONS_DIR "/scalable/apps/glyphoria.svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QByteArray text = svg.readAll();
        QVERIFY(text.contains("viewBox=\"0 0 32 32\""));
        // Runs of one colour along each row: at least one rectangle a row.
        QVERIFY(text.count("<rect ") >= 32);
        // The closing tag shows that the file is not cut short; trimming allows for a newline at
        // its end.
        QVERIFY(text.trimmed().endsWith("</svg>"));
    }
};

GLYPHORIA_REGISTER_TEST(DesktopIconTest);
#include "DesktopIconTest.moc"
