// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include <cstring>

#include <QImage>
#include <QTest>

#include "FontioFixtures.h"
#include "TestRegistry.h"
#include "fontio/BdfReader.h"
#include "fontio/CharacterChart.h"

using glyphoria::GlyphSet;
using glyphoria::PngPicture;
namespace CharacterChart = glyphoria::CharacterChart;
namespace FontioFixtures = glyphoria_test::FontioFixtures;

namespace {

// 40 glyphs: three rows of cells, the last one short.
GlyphSet ManyGlyphs() {
    const GlyphSet tiny =
        glyphoria::BdfReader::Read(FontioFixtures::TinyBdf(), "t.bdf", "t").Value();
    GlyphSet set(tiny.Width(), tiny.Height());
    for (char32_t c = U'A'; c < U'A' + 40; ++c) {
        const qsizetype glyph = set.Add(c);
        for (int y = 0; y < set.Height(); ++y) {
            for (int x = 0; x < set.Width(); ++x)
                set.SetPixel(glyph, x, y, tiny.Pixel(glyph % tiny.Size(), x, y));
        }
    }
    return set;
}

QImage DrawnInBands(const PngPicture& picture, int bandHeight) {
    QImage chart(int(picture.Width), int(picture.Height), QImage::Format_RGB32);
    for (qint64 top = 0; top < picture.Height; top += bandHeight) {
        glyphoria::PixelImage band(int(picture.Width),
                                   int(std::min<qint64>(bandHeight, picture.Height - top)),
                                   glyphoria::PixelImage::Format::Rgb32);
        picture.Draw(band, top);
        for (int y = 0; y < band.Height(); ++y)
            std::memcpy(chart.scanLine(int(top) + y), band.ConstRow(y), band.BytesPerLine());
    }
    return chart;
}

}  // namespace

class CharacterChartTest : public QObject {
    Q_OBJECT

private slots:
    // However the chart is cut into bands, they join into the same picture:
    // bands that end inside a caption, a glyph or the padding.
    void bandsJoinIntoTheWholeChart_data() {
        QTest::addColumn<int>("bandHeight");
        for (int height : {1, 2, 5, 7, 13, 100}) QTest::addRow("%d rows", height) << height;
    }
    void bandsJoinIntoTheWholeChart() {
        QFETCH(int, bandHeight);
        const GlyphSet font = ManyGlyphs();
        const GlyphSet& captions = font;  // draws A to F; digits simply missing
        const PngPicture picture = CharacterChart::Picture(font, captions);
        QCOMPARE(picture.Height % 3, 0);
        const QImage whole = DrawnInBands(picture, int(picture.Height));
        QCOMPARE(DrawnInBands(picture, bandHeight), whole);
        // Every glyph drawn: the chart holds ink (black) in each of its rows of cells.
        for (int row = 0; row < 3; ++row) {
            const QImage cells = whole.copy(0, int(row * picture.Height / 3), whole.width(),
                                            int(picture.Height / 3));
            bool ink = false;
            for (int y = 0; y < cells.height() && !ink; ++y) {
                for (int x = 0; x < cells.width() && !ink; ++x)
                    ink = cells.pixel(x, y) == 0xFF000000u;
            }
            QVERIFY(ink);
        }
    }
};

GLYPHORIA_REGISTER_TEST(CharacterChartTest);
#include "CharacterChartTest.moc"
