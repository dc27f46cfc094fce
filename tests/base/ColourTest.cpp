// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QRgb>
#include <QTest>
#include <type_traits>

#include "TestRegistry.h"
#include "base/Colour.h"

using namespace glyphoria;

// An Rgb is no Colour: the two layouts swap red and blue, so they convert
// only by name.
static_assert(!std::is_convertible_v<Rgb, Colour>);
static_assert(std::is_convertible_v<qint32, Colour>);  // the stored number is the colour

// Holds Colour to its number layout, with red in the lowest byte, and its conversions to Qt's
// QRgb, where blue is lowest. It also fixes which numbers count as real colours.
class ColourTest : public QObject {
    Q_OBJECT

private slots:
    // Pure red and pure blue would trade places if the channels were swapped; three different
    // components in the last row show any other mix-up.
    void convertsToAndFromPixels_data() {
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::newRow("black") << 0 << 0 << 0;
        QTest::newRow("red") << 255 << 0 << 0;
        QTest::newRow("blue") << 0 << 0 << 255;
        QTest::newRow("mixed") << 12 << 200 << 77;
    }
    void convertsToAndFromPixels() {
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        const Colour colour = RgbColour(red, green, blue);
        // For the mixed row: 12 + 256 * 200 + 65536 * 77 = 5097484.
        QCOMPARE(colour.Value(), red + 256 * green + 65536 * blue);
        QCOMPARE(colour.Red(), red);
        QCOMPARE(colour.Green(), green);
        QCOMPARE(colour.Blue(), blue);
        // qRgb sets the alpha to 255, so the converted pixel must be opaque.
        QCOMPARE(ToRgb(colour), qRgb(red, green, blue));
        QVERIFY(FromRgb(qRgba(red, green, blue, 17)) == colour);  // alpha aside
    }

    // Real colours run from 0 to 0xFFFFFF, both included. Black is 0, so zero cannot stand for a
    // missing colour.
    void onlyThreeComponentsAreAColour_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("real");
        QTest::newRow("none") << kNoColour.Value() << false;
        QTest::newRow("white") << 0xFFFFFF << true;
        QTest::newRow("beyond white") << 0x1000000 << false;
        QTest::newRow("black") << 0 << true;
    }
    void onlyThreeComponentsAreAColour() {
        QFETCH(int, value);
        QFETCH(bool, real);
        QCOMPARE(IsRealColour(Colour(value)), real);
    }
};

GLYPHORIA_REGISTER_TEST(ColourTest);
#include "ColourTest.moc"
