// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "FixtureFont.h"
#include "TestRegistry.h"
#include "picturefiles/PictureReader.h"
#include "render/Surface.h"

using namespace glyphoria;

// Exercises a pixel surface through small pictures whose expected results are written out as rows
// of letters. The cases cover access outside the bounds, painting and clearing, taking a picture's
// size, and enlarged drawing that clips at the edges; a last one checks how a failed picture load
// is reported. Each test builds its own objects, so their order does not matter. Qt Test runs a
// slot ending in _data first and then calls its namesake once per row.
class SurfaceTest : public QObject {
    Q_OBJECT

private slots:
    // The surface is 4 x 3, so x runs from 0 to 3 and y from 0 to 2. The first four rows step just
    // one pixel over one edge each.
    void pointAndPSetStayInside_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("left of it") << -1 << 0;
        QTest::newRow("above it") << 0 << -1;
        QTest::newRow("right of it") << 4 << 0;
        QTest::newRow("below it") << 0 << 3;
        QTest::newRow("far away") << 100000 << -100000;
    }
    void pointAndPSetStayInside() {
        QFETCH(int, x);
        QFETCH(int, y);
        Surface surface(Surface::Sizing::Fixed, 4, 3);
        surface.SetBackColor(0x123456);
        // Reading outside yields the no-colour value, not the back colour.
        QCOMPARE(surface.PixelAt(x, y), kNoColour);
        // Comparing the whole image catches a write that lands elsewhere: unchecked, (4, 0) in a
        // 4-wide image would be pixel (0, 1).
        const PixelImage before = surface.Image();
        surface.SetPixel(x, y, 0xABCDEF);
        QCOMPARE(surface.Image(), before);
    }

    void psetPaintsExactlyOnePixel() {
        Surface surface(Surface::Sizing::Fixed, 4, 3);
        surface.SetBackColor(0x123456);
        // The bottom right pixel, the last one a bounds check must still let through.
        surface.SetPixel(3, 2, 0xABCDEF);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x)
                QCOMPARE(surface.PixelAt(x, y), x == 3 && y == 2 ? 0xABCDEF : 0x123456);
        }
        surface.Clear();
        QCOMPARE(surface.PixelAt(3, 2), 0x123456);
    }

    void selfSizingSurfaceTakesThePictureSize() {
        Surface surface;
        surface.SetPicture(fixture::Picture({"rgb", "kwy"}));
        QCOMPARE(surface.Width(), 3);
        QCOMPARE(surface.Height(), 2);
        QCOMPARE(surface.PixelAt(2, 1), fixture::ColourOf(u'y'));
    }

    // An underscore is a pixel still in the back colour. In "clipped left and top" the 4 x 4
    // result covers -1 to 2 both ways, so one column and one row of r are cut off and r keeps a
    // single pixel at (0, 0).
    void paintPictureEnlargesAndClips_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("factor");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("whole factor 2")
            << 0 << 0 << 2 << QStringList({"rrbb_", "rrbb_", "ggww_", "ggww_"});
        QTest::newRow("clipped left and top")
            << -1 << -1 << 2 << QStringList({"rbb__", "gww__", "gww__", "_____"});
        // Enlarged to 6 x 6 from (2, 1), only the 3 x 3 block of r fits into the 5 x 4 surface.
        QTest::newRow("clipped right and bottom")
            << 2 << 1 << 3 << QStringList({"_____", "__rrr", "__rrr", "__rrr"});
        QTest::newRow("factor 1 copies")
            << 3 << 2 << 1 << QStringList({"_____", "_____", "___rb", "___gw"});
        QTest::newRow("entirely outside")
            << 5 << 0 << 2 << QStringList({"_____", "_____", "_____", "_____"});
    }
    void paintPictureEnlargesAndClips() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, factor);
        QFETCH(QStringList, expected);
        Surface surface(Surface::Sizing::Fixed, 5, 4);
        surface.SetBackColor(fixture::kPictureBack);
        const PixelImage picture = fixture::Picture({"rb", "gw"});
        // The last two arguments are the drawn size in pixels, not a factor: the 2 x 2 picture at
        // factor 3 is drawn 6 x 6.
        surface.DrawPicture(picture, x, y, 2 * factor, 2 * factor);
        QCOMPARE(fixture::Rows(surface.Image()), expected);
        QCOMPARE(fixture::Rows(picture), QStringList({"rb", "gw"}));
    }

    void paintPictureOfItsOwnImage() {
        Surface surface(Surface::Sizing::Fixed, 4, 2);
        surface.SetBackColor(fixture::kPictureBack);
        surface.SetPixel(0, 0, fixture::ColourOf(u'r'));
        surface.SetPixel(1, 0, fixture::ColourOf(u'b'));
        // Source and target are the same pixels. Doubling turns (1, 0) red, and (2, 0) needs the
        // blue that was there, so the source must be read as it was before drawing began.
        surface.DrawPicture(surface.Image(), 0, 0, 8, 4);
        QCOMPARE(fixture::Rows(surface.Image()), QStringList({"rrbb", "rrbb"}));
    }

    void loadPictureNamesMissingFiles() {
        const Result<PixelImage> read = PictureReader::Load("/nonexistent/strip.bmp");
        QVERIFY(!read.Ok());
        // A failed load carries both the error code and the path exactly as it was passed in.
        QCOMPARE(read.Error().Code, int(kFileNotFound));
        QCOMPARE(read.Error().Path, QStringLiteral("/nonexistent/strip.bmp"));
    }
};

GLYPHORIA_REGISTER_TEST(SurfaceTest);
#include "SurfaceTest.moc"
