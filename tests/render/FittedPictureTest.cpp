// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QTemporaryDir>
#include <QTest>

#include "FittedPicture.h"
#include "FixtureFont.h"
#include "FixtureSettings.h"
#include "LiteralRenderer.h"
#include "TestRegistry.h"

using namespace glyphoria;

namespace {

// Checks the picture that is cut to fit its text: its size, its pixels and the ways it can fail.
// One font of three 3 x 3 glyphs is written to a temporary folder before the first test, and the
// tests share it. Expected pixels come from rows written out by hand or from LiteralRender, which
// draws the same text and settings on a picture of a given size.
const QStringList kStrip = {
    "xxxxxxxxxxx",  //
    "rrrxbbbxyyy",  // A B Z
    "r.rxb.bxy.y",  //
    "rrrxbbbxyyy",
};

RenderSettings Settings(qint16 lineGap, qint16 charGap, qint16 left, qint16 upper, qint16 zoom) {
    return fixture::Settings().Gaps(lineGap, charGap).Margins(left, upper).Zoom(zoom);
}

}  // namespace

// QTest stores a column value by its meta type, so RenderSettings needs one for addColumn and
// QFETCH. The macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(RenderSettings)

class FittedPictureTest : public QObject {
    Q_OBJECT

private:
    // Removes the folder when the test object goes, so the strip file stays readable through the
    // last test.
    QTemporaryDir dir_;
    // Set once by initTestCase; a test that needs another path changes a copy.
    FontRecord font_;

private slots:
    void initTestCase() {
        font_ = fixture::WriteFont(dir_.filePath("f"), fixture::Picture(kStrip), 3, 3, "ABZ");
    }

    void sizesThePictureToTheText() {
        // Cells of 3 with a gap of 1 step by 4, so two of them span 4 + 3 = 7 pixels; a margin of
        // 1 on both sides makes 9, across and down.
        const Result<PixelImage> picture = FittedPicture("AB\r\nZ", font_, Settings(1, 1, 1, 1, 1));
        QVERIFY(picture.Ok());
        const QStringList expected = {
            "---------",  //
            "-rrr-bbb-",  //
            "-r-r-b-b-",  //
            "-rrr-bbb-",  //
            "---------",  //
            "-yyy-----",  //
            "-y-y-----",  //
            "-yyy-----",  //
            "---------",
        };
        QCOMPARE(fixture::Rows(picture.Value()), expected);
    }

    // The fitted picture is what the window would show on a picture large
    // enough, as long as no cell reaches left of or above the margins.
    void matchesTheWindowOnALargePicture_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<RenderSettings>("settings");
        QTest::newRow("start settings") << "AB\r\nZZZ" << Settings(3, 1, 3, 3, 1);
        QTest::newRow("zoom 3") << "AB\r\nZZZ" << Settings(3, 1, 3, 3, 3);
        QTest::newRow("zoom 10, leading spaces and lines")
            << "\r\n  A\r\nB Z" << Settings(0, 2, 0, 1, 10);
        // Steps of 3 - 2 = 1 across and 3 - 1 = 2 down: cells cover part of their neighbours, so
        // the drawing order shows in the result.
        QTest::newRow("overlapping cells") << "ABZ\r\nZBA" << Settings(-1, -2, 4, 2, 2);
        // The widest line is the middle one: 13 steps of 4 plus 3 is 55 pixels, and 59 with the
        // margins of 2. A width taken from the first or last line would cut it off.
        QTest::newRow("long last line") << "A\r\nBZBZBZBZBZBZBZ\r\nA" << Settings(1, 1, 2, 5, 1);
        QTest::newRow("empty text: the margins") << "" << Settings(1, 1, 3, 2, 2);
    }
    void matchesTheWindowOnALargePicture() {
        QFETCH(QString, text);
        QFETCH(RenderSettings, settings);
        const Result<PixelImage> picture = FittedPicture(text, font_, settings);
        QVERIFY(picture.Ok());
        const QSize size = picture.Value().Size();
        // The reference takes the fitted picture's own size, so this compares pixels;
        // sizesThePictureToTheText pins the size itself.
        const LiteralPicture literal =
            LiteralRender(text, font_, settings, settings.BackColor, size.width(), size.height());
        QCOMPARE(fixture::Rows(picture.Value()), fixture::Rows(literal.Picture));
    }

    void growsWhereCellsReachLeftAndUp() {
        // A line step of 3 - 5 = -2: the second line lies above the first, and
        // the character step of -2 puts B left of A.
        const RenderSettings settings = Settings(-5, -5, 2, 1, 1);
        const Result<PixelImage> picture = FittedPicture("AB\r\nZ", font_, settings);
        QVERIFY(picture.Ok());
        // Cells span x 0..4 and y -1..3; the area adds the margins around them.
        QCOMPARE(picture.Value().Size(), QSize(5 + 2 * 2, 5 + 2 * 1));
        // The fitted area starts 2 pixels further left and up than the margins alone would place
        // it. Adding 2 to both margins (2 to 4, 1 to 3) shifts the reference by the same amount,
        // so the two can be compared.
        RenderSettings moved = settings;
        moved.LeftMargin = 4;
        moved.UpperMargin = 3;
        const LiteralPicture literal =
            LiteralRender("AB\r\nZ", font_, moved, settings.BackColor, 9, 7);
        QCOMPARE(fixture::Rows(picture.Value()), fixture::Rows(literal.Picture));
    }

    void negativeMarginsTrimAllRound() {
        // 3 - 2 * 1 leaves 1 x 1: the middle pixel of A, which is in the key colour and so shows
        // the background.
        const Result<PixelImage> picture = FittedPicture("A", font_, Settings(1, 1, -1, -1, 1));
        QVERIFY(picture.Ok());
        QCOMPARE(fixture::Rows(picture.Value()), QStringList({"-"}));
    }

    void failures_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<RenderSettings>("settings");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<int>("code");
        // The width would be 3 - 2 * 2 = -1, which is an invalid argument and not a lack of
        // memory.
        QTest::newRow("margins trim everything")
            << "A" << Settings(1, 1, -2, 1, 1) << PictureJob::kMaxPictureBytes
            << int(kInvalidArgument);
        // "AB" needs 9 x 5 pixels of 4 bytes, 180 in total; the bound here is 179.
        // justWithinTheBound passes with exactly 180.
        QTest::newRow("more than the bound")
            << "AB" << Settings(1, 1, 1, 1, 1) << qint64(4 * 9 * 5 - 1) << int(kOutOfMemory);
        // Zoom 2 doubles both sides, so 720 bytes are needed against a bound of 540. Counting the
        // zoom once instead of squared would give 360 and pass.
        QTest::newRow("more than the bound after zoom")
            << "AB" << Settings(1, 1, 1, 1, 2) << qint64(4 * 9 * 5 * 3) << int(kOutOfMemory);
        // The first line alone is about 30000 * 32770 * 10 = 9.8 thousand million pixels wide,
        // beyond a 32-bit int, so a wrapped size could slip under the bound.
        QTest::newRow("huge zoomed text") << QString(30000, u'A') + QString(30000, u'\r') + u'B'
                                          << Settings(32767, 32767, 1, 1, 10)
                                          << PictureJob::kMaxPictureBytes << int(kOutOfMemory);
    }
    void failures() {
        QFETCH(QString, text);
        QFETCH(RenderSettings, settings);
        QFETCH(qint64, maxBytes);
        QFETCH(int, code);
        const Result<PixelImage> picture = FittedPicture(text, font_, settings, maxBytes);
        QVERIFY(!picture.Ok());
        QCOMPARE(picture.Error().Code, code);
    }

    void justWithinTheBound() {
        const Result<PixelImage> picture =
            FittedPicture("AB", font_, Settings(1, 1, 1, 1, 1), 4 * 9 * 5);
        QVERIFY(picture.Ok());
        QCOMPARE(picture.Value().Size(), QSize(9, 5));
    }

    void aMissingStripFails() {
        FontRecord font = font_;
        font.BitmapPath = dir_.filePath("missing/font.bmp");
        const Result<PixelImage> picture = FittedPicture("A", font, Settings(1, 1, 1, 1, 1));
        QVERIFY(!picture.Ok());
        // The failure has to carry the path of the strip, so that the user can be told which file
        // is missing.
        QCOMPARE(picture.Error().Path, font.BitmapPath);
    }
};

GLYPHORIA_REGISTER_TEST(FittedPictureTest);
#include "FittedPictureTest.moc"
