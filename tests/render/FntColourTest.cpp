// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QTest>

#include "LiteralRenderer.h"
#include "TestRegistry.h"
#include "render/FntColour.h"

using namespace glyphoria;

namespace {

// Checks how a glyph pixel's brightness scales the fore colour, both through FntColour, which maps
// one pixel, and through FntPalette, which is built for one fore colour and then asked for many
// pixels. The brightness is the integer mean of the three components, and the factor is 256
// divided by it, rounded; each product is capped at 255. The tables fix the factor and chosen
// colours, and a sweep over the brightnesses holds the palette to the direct function. Colours in
// failure messages are written as component triples.
QString Components(Colour colour) {
    return QStringLiteral("(%1, %2, %3)").arg(colour.Red()).arg(colour.Green()).arg(colour.Blue());
}

}  // namespace

class FntColourTest : public QObject {
    Q_OBJECT

private slots:
    void splitsColours_data() {
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::newRow("black") << 0 << 0 << 0 << 0;
        QTest::newRow("red is the low byte") << 0x0000FF << 255 << 0 << 0;
        QTest::newRow("mixed") << 0x123456 << 0x56 << 0x34 << 0x12;
        QTest::newRow("white") << 0xFFFFFF << 255 << 255 << 255;
        // The value -1 stands for a pixel outside the strip. It does not split into three bytes of
        // 255: red and green come out as -1, which is why the results are signed 16-bit numbers.
        QTest::newRow("no colour") << -1 << -1 << -1 << 255;
    }
    void splitsColours() {
        QFETCH(int, colour);
        // No row expects 7, so a component that SplitRgb leaves unset is noticed.
        qint16 red = 7, green = 7, blue = 7;
        SplitRgb(colour, red, green, blue);
        // QTEST compares with the column of the given name, so these strings must match the ones
        // in splitsColours_data.
        QTEST(int(red), "red");
        QTEST(int(green), "green");
        QTEST(int(blue), "blue");
    }

    // The factor h for a brightness b shows as the red result for a fore
    // colour with red 1 (below 256, where nothing is capped).
    void factorFollowsBrightness_data() {
        QTest::addColumn<int>("fromBrightness");
        QTest::addColumn<int>("toBrightness");
        QTest::addColumn<int>("factor");
        QTest::newRow("2") << 2 << 2 << 128;
        // 256 / 3 is 85.3, rounded down to 85. For brightness 10 the quotient is 25.6 and is
        // rounded up to 26, so plain integer division would not do.
        QTest::newRow("3") << 3 << 3 << 85;
        QTest::newRow("4") << 4 << 4 << 64;
        QTest::newRow("5") << 5 << 5 << 51;
        QTest::newRow("8") << 8 << 8 << 32;
        QTest::newRow("9") << 9 << 9 << 28;
        QTest::newRow("10") << 10 << 10 << 26;
        // The limits of the ranges are where the rounding turns: 256 / 73 is 3.51 and gives 4,
        // while 256 / 74 is 3.46 and gives 3.
        QTest::newRow("57 to 73") << 57 << 73 << 4;
        QTest::newRow("74 to 102") << 74 << 102 << 3;
        QTest::newRow("103 to 170") << 103 << 170 << 2;
        QTest::newRow("171 to 255") << 171 << 255 << 1;
    }
    void factorFollowsBrightness() {
        QFETCH(int, fromBrightness);
        QFETCH(int, toBrightness);
        QFETCH(int, factor);
        for (int b = fromBrightness; b <= toBrightness; ++b) {
            // Sums of 3b, 3b + 1 and 3b + 2 all have the integer mean b.
            QList<Colour> pixels = {RgbColour(b, b, b)};
            // Brightness 255 has just the one pixel, since b + 1 would not fit into a component.
            if (b < 255) pixels << RgbColour(b + 1, b, b) << RgbColour(b, b + 1, b + 1);
            for (const Colour pixel : pixels) {
                // Red 1 shows the factor itself, green 2 shows the cap, and blue 0 must stay 0
                // whatever the factor. For brightness 2 the factor is 128, so green would be 256
                // and is held at 255.
                const Colour result = FntPalette(RgbColour(1, 2, 0)).Of(pixel);
                QCOMPARE(result.Red(), factor);
                QCOMPARE(result.Green(), std::min(255, 2 * factor));
                QCOMPARE(result.Blue(), 0);
            }
        }
    }

    void brightnessOneHasFactor256() {
        // 256 x 1 = 256 is capped; 256 x 128 = 32768 would overflow 16 bits.
        QCOMPARE(FntColour(RgbColour(1, 1, 1), RgbColour(1, 0, 0)), RgbColour(255, 0, 0));
        // The sum 3 over three components has the mean 1. The products 51200, 32768 and 32512 are
        // all capped; the first two exceed a signed 16-bit number and would turn negative if kept
        // in one.
        QCOMPARE(FntColour(RgbColour(3, 0, 0), RgbColour(200, 128, 127)), RgbColour(255, 255, 255));
        // The sum 5 is divided down to brightness 1. A fore component of 0 stays 0 even with
        // factor 256.
        QCOMPARE(FntColour(RgbColour(0, 2, 3), RgbColour(0, 128, 1)), RgbColour(0, 255, 255));
    }

    void mapsPixels_data() {
        QTest::addColumn<int>("pixel");
        QTest::addColumn<int>("fore");
        QTest::addColumn<int>("expected");
        const int brown = RgbColour(100, 50, 0).Value();
        QTest::newRow("white gives the fore colour") << 0xFFFFFF << brown << brown;
        // 171 is the darkest grey with factor 1, since 256 / 171 is 1.497. From here up the fore
        // colour passes unchanged.
        QTest::newRow("light grey gives the fore colour")
            << RgbColour(171, 171, 171).Value() << 0x123456 << 0x123456;
        QTest::newRow("grey 128 doubles")
            << RgbColour(128, 128, 128).Value() << brown << RgbColour(200, 100, 0).Value();
        QTest::newRow("grey 128, white fore")
            << RgbColour(128, 128, 128).Value() << 0xFFFFFF << 0xFFFFFF;
        // 256 / 30 is 8.53 and gives 9, so 100 and 50 become 900 and 450, both capped at 255.
        QTest::newRow("dark 30: factor 9, capped")
            << RgbColour(30, 30, 30).Value() << brown << RgbColour(255, 255, 0).Value();
        QTest::newRow("black fore stays black") << RgbColour(30, 30, 30).Value() << 0 << 0;
        QTest::newRow("white fore, brightness 2")
            << RgbColour(2, 2, 2).Value() << 0xFFFFFF << 0xFFFFFF;
        // The components -1, -1 and 255 add up to 253, whose mean is 84, and 256 / 84 rounds to 3.
        // Brown (100, 50, 0) becomes (300, 150, 0) before the cap.
        QTest::newRow("outside the strip: (-1, -1, 255), factor 3")
            << -1 << brown << RgbColour(255, 150, 0).Value();
        QTest::newRow("outside the strip, small fore")
            << -1 << RgbColour(10, 20, 85).Value() << RgbColour(30, 60, 255).Value();
        // There is no quotient for brightness 0. Each fore component that is not 0 goes to 255 and
        // a 0 stays 0, so (100, 0, 7) becomes (255, 0, 255).
        QTest::newRow("brightness 0: black")
            << 0 << RgbColour(100, 0, 7).Value() << RgbColour(255, 0, 255).Value();
        // A pixel need not be pure black for this: the sum 2 has the integer mean 0.
        QTest::newRow("brightness 0: near-black")
            << RgbColour(1, 0, 1).Value() << RgbColour(0, 1, 0).Value()
            << RgbColour(0, 255, 0).Value();
        QTest::newRow("brightness 0, black fore") << 0 << 0 << 0;
        QTest::newRow("brightness 1, bright fore")
            << RgbColour(1, 1, 1).Value() << RgbColour(200, 128, 127).Value() << 0xFFFFFF;
        QTest::newRow("brightness 1, dim fore")
            << RgbColour(1, 1, 1).Value() << RgbColour(0, 0, 0).Value() << 0;
    }
    // The palette, worked out once a render, against the rule as it reads, for
    // every brightness and fore colours with components at the edges.
    void thePaletteFollowsTheRule() {
        const QList<Colour> fores = {0,
                                     0xFFFFFF,
                                     RgbColour(1, 2, 3),
                                     RgbColour(255, 0, 128),
                                     RgbColour(100, 50, 0),
                                     RgbColour(0, 1, 254)};
        for (const Colour fore : fores) {
            // Built once for each fore colour and asked for many pixels, as in a render. A lookup
            // that changed the palette would show up in later pixels.
            const FntPalette palette(fore);
            for (int b = 0; b < 256; ++b) {
                // The second pixel has the same mean but is not grey, so a palette that went by
                // one component would fail. At 255 both pixels are the same.
                for (const Colour pixel :
                     {RgbColour(b, b, b), RgbColour(std::min(b + 1, 255), b, b)}) {
                    QVERIFY2(
                        palette.Of(pixel) == FntColour(pixel, fore),
                        qPrintable(Components(pixel) + QStringLiteral(" on ") + Components(fore)));
                }
            }
            // kNoColour has negative components and needs its own check, because the loop above
            // reaches just the colours with components from 0 to 255.
            QVERIFY(palette.Of(kNoColour) == FntColour(kNoColour, fore));
        }
    }

    void mapsPixels() {
        QFETCH(int, pixel);
        QFETCH(int, fore);
        QFETCH(int, expected);
        // Compared as text, so that a failure shows the components and not one packed number.
        QCOMPARE(Components(FntColour(pixel, fore)), Components(expected));
        QCOMPARE(FntPalette(fore).Of(pixel), expected);
    }
};

GLYPHORIA_REGISTER_TEST(FntColourTest);
#include "FntColourTest.moc"
