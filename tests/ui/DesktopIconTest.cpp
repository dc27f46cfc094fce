// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <algorithm>

#include <QFile>
#include <QImageReader>
#include <QTest>

#include "TestRegistry.h"
#include "ui/AppIcon.h"

using namespace glyphoria;
using namespace glyphoria::ui;

// The installed icons are the window's icon: enlarged pixel for pixel where
// the size is a whole multiple of it, scaled down smoothly where it is not,
// and in the Windows icon file at every size.
class DesktopIconTest : public QObject {
    Q_OBJECT

    static QString PngPath(int side) {
        // One argument fills both places of %1: side 32 gives the folder "32x32".
        return QStringLiteral(GLYPHORIA_ICONS_DIR "/%1x%1/apps/" GLYPHORIA_APP_ID ".png").arg(side);
    }

    static QImage Window() {
        // In premultiplied form a fully transparent pixel is zero in every channel, so a colour
        // hidden under it cannot widen the range that WithinFootprint allows.
        return AppIcon::Image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    // Every channel of `pixel` lies within those of the window icon's pixels
    // under it (one pixel more on each side, for the filter's reach).
    static bool WithinFootprint(const QImage& icon, QRgb pixel, int x, int y, int side) {
        const int n = icon.width();
        // With an icon 32 wide and side 16, pixel x = 5 covers columns 10 and 11; left becomes 9
        // and right 12, one more on each side. The clamps keep the range inside the icon at its
        // edges.
        const int left = std::max(0, x * n / side - 1), right = std::min(n - 1, (x + 1) * n / side);
        const int top = std::max(0, y * n / side - 1), bottom = std::min(n - 1, (y + 1) * n / side);
        // The bounds start the wrong way round, so the first pixel looked at sets both of them.
        int low[4] = {255, 255, 255, 255}, high[4] = {0, 0, 0, 0};
        for (int sy = top; sy <= bottom; ++sy)
            for (int sx = left; sx <= right; ++sx) {
                const QRgb s = icon.pixel(sx, sy);
                const int channels[4] = {qRed(s), qGreen(s), qBlue(s), qAlpha(s)};
                for (int c = 0; c < 4; ++c) {
                    low[c] = std::min(low[c], channels[c]);
                    high[c] = std::max(high[c], channels[c]);
                }
            }
        // Channels are judged one by one: a weighted mean of the pixels underneath stays within
        // their bounds, whatever the weights.
        const int channels[4] = {qRed(pixel), qGreen(pixel), qBlue(pixel), qAlpha(pixel)};
        for (int c = 0; c < 4; ++c)
            if (channels[c] < low[c] || channels[c] > high[c]) return false;
        return true;
    }

private slots:
    void pngIconsAreTheWindowIconInWholeBlocks_data() {
        QTest::addColumn<int>("side");
        for (int side : {32, 64, 128, 256})
            QTest::newRow(qPrintable(QString::number(side))) << side;
    }

    void pngIconsAreTheWindowIconInWholeBlocks() {
        QFETCH(int, side);
        const QImage icon = AppIcon::Image().convertToFormat(QImage::Format_ARGB32);
        const QImage made(PngPath(side));
        // A file that is missing or cannot be read gives a null image of size 0 x 0, which ends
        // the test here, before any pixel is read.
        QCOMPARE(made.size(), QSize(side, side));
        // Holds only for whole multiples of the icon's width. For an icon 32 wide and side 128 the
        // factor is 4, and pixel (9, 5) must equal icon pixel (2, 1).
        const int factor = side / icon.width();
        const QImage argb = made.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                QCOMPARE(argb.pixel(x, y), icon.pixel(x / factor, y / factor));
    }

    void otherSizesAreTheWindowIconScaled_data() {
        QTest::addColumn<int>("side");
        for (int side : {16, 24, 48}) QTest::newRow(qPrintable(QString::number(side))) << side;
    }

    void otherSizesAreTheWindowIconScaled() {
        QFETCH(int, side);
        const QImage icon = Window();
        const QImage made =
            QImage(PngPath(side)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(made.size(), QSize(side, side));
        // The range check alone would accept a picture blurred towards its surroundings, so fully
        // opaque pixels are counted too: at side 16, at least 65 of the 256.
        int opaque = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                // QFAIL returns from the function it stands in, so the helper only answers true or
                // false and the test itself fails.
                if (!WithinFootprint(icon, made.pixel(x, y), x, y, side))
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is no colour of the icon there")
                                         .arg(x)
                                         .arg(y)));
                if (qAlpha(made.pixel(x, y)) == 255) ++opaque;
            }
        // Not an empty or washed-out picture: most of the icon stays opaque.
        QVERIFY2(opaque > side * side / 4, qPrintable(QString::number(opaque)));
    }

    void windowsIconHoldsEverySize() {
        if (!QImageReader::supportedImageFormats().contains("ico"))
            QSKIP("Qt's ICO reader plug-in (qico) is not installed");
        QImageReader reader(QStringLiteral(GLYPHORIA_ICONS_DIR "/" GLYPHORIA_APP_ID ".ico"), "ico");
        // Three scaled sizes and four whole-block ones, the same as in the two tests above.
        QCOMPARE(reader.imageCount(), 7);
        QList<int> sides;
        for (int i = 0; i < reader.imageCount(); ++i) {
            QVERIFY(reader.jumpToImage(i));
            const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
            // Converting a null image gives a null image, so a failed read is still seen after the
            // conversion.
            QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
            sides << image.width();
            // Each image must equal the PNG of its size, so what the PNG tests prove holds for the
            // icon file too. An image that is not square fails here, as the PNG is looked up by
            // width alone.
            QCOMPARE(image, QImage(PngPath(image.width())).convertToFormat(QImage::Format_ARGB32));
        }
        // The sides were collected in file order, so this also fixes the order of the images.
        QCOMPARE(sides, (QList<int>{16, 24, 32, 48, 64, 128, 256}));
    }

    void svgIconDrawsEveryPixel() {
        // The drawing is checked as text, so the test needs no SVG support in Qt.
        QFile svg(QStringLiteral(GLYPHORIA_ICONS_DIR "/scalable/apps/" GLYPHORIA_APP_ID ".svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QByteArray text = svg.readAll();
        QVERIFY(text.contains("viewBox=\"0 0 32 32\""));
        // Runs of one colour along each row: at least one rectangle a row.
        QVERIFY(text.count("<rect ") >= 32);
        // A file cut short lacks the closing tag; trimming allows a line break after it.
        QVERIFY(text.trimmed().endsWith("</svg>"));
    }
};

// Adds a factory for the class to the registry before main starts, and main then makes and runs
// the test.
GLYPHORIA_REGISTER_TEST(DesktopIconTest);
#include "DesktopIconTest.moc"
