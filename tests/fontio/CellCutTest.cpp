// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include <QTest>

#include "FontioFixtures.h"
#include "TestRegistry.h"
#include "fontio/CellCut.h"

using namespace glyphoria;
namespace FontioFixtures = glyphoria_test::FontioFixtures;

namespace {

// A font as an import makes it: cells of 5 x 5 whose left column lies one
// pixel left of the pen (an italic's overhang), ascent 4, descent 1, most
// glyphs advancing 3. "i" stays within 3 columns of the pen, "W" reaches
// one column past them, "j" hangs into the column left of the pen, and
// "m" advances 4 and reaches into the descent.
GlyphSet Imported() {
    GlyphSet set(5, 5);
    set.Shape.HasMetrics = true;
    set.Shape.Ascent = 4;
    set.Shape.Descent = 1;
    set.Shape.Common = {3, -1, 4};
    set.Shape.Glyphs.insert(U'm', {4, -1, 4});
    set.Shape.Glyphs.insert(U' ', {2, -1, 4});
    const auto add = [&set](char32_t c, const QStringList& rows) {
        const qsizetype g = set.Add(c);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 5; ++x) {
                if (rows[y][x] == u'#') set.SetPixel(g, x, y, 0xFFFFFFFFu);
            }
        }
    };
    add(U'i', {"..#..", ".....", "..#..", "..#..", "....."});
    add(U'W', {".....", ".#..#", ".#..#", ".####", "....."});
    add(U'j', {"...#.", ".....", "...#.", "...#.", "###.."});
    add(U'm', {".....", ".###.", ".####", ".#.##", ".#..."});
    return set;
}

}  // namespace

class CellCutTest : public QObject {
    Q_OBJECT

private slots:
    void theFontBoxIsItsPitchAndItsLines() { QCOMPARE(CellCut::FontBox(Imported()), QSize(3, 5)); }

    void cutsToTheCellAndNamesWhatLostInk_data() {
        QTest::addColumn<QSize>("cell");
        QTest::addColumn<QString>("clipped");
        QTest::addColumn<QString>("artOfJ");
        QTest::newRow("the font box") << QSize(3, 5) << "Wjm"
                                      << "..#\n...\n..#\n..#\n##.";
        QTest::newRow("four columns") << QSize(4, 5) << "j"
                                      << "..#.\n....\n..#.\n..#.\n##..";
        QTest::newRow("no descent") << QSize(4, 4) << "jm"
                                    << "..#.\n....\n..#.\n..#.";
    }
    void cutsToTheCellAndNamesWhatLostInk() {
        QFETCH(QSize, cell);
        QFETCH(QString, clipped);
        QFETCH(QString, artOfJ);
        const Result<CellCut::Cut> cut = CellCut::Into(Imported(), cell);
        QVERIFY(cut.Ok());
        const GlyphSet& set = cut.Value().Set;
        QCOMPARE(QSize(set.Width(), set.Height()), cell);
        QCOMPARE(set.Text(), QStringLiteral("iWjm"));
        QString names;
        for (char32_t c : cut.Value().Clipped) names += QChar(c);
        QCOMPARE(names, clipped);
        QCOMPARE(FontioFixtures::Art(set, FontioFixtures::Find(set, U'j')), artOfJ);
        // Every glyph keeps its advance, its cell now at the pen and the ascent.
        for (char32_t c : {U'i', U'W', U'j', U'm', U' '}) {
            const GlyphMetrics& metrics = set.Shape.MetricsOf(c);
            QCOMPARE(metrics.Advance, Imported().Shape.MetricsOf(c).Advance);
            QCOMPARE(metrics.OffsetX, 0);
            QCOMPARE(metrics.OffsetY, 4);
        }
        QCOMPARE(set.Shape.Ascent, 4);
        QCOMPARE(set.Shape.Descent, 1);
    }

    void refusesWhatHoldsNoGlyph_data() {
        QTest::addColumn<bool>("metrics");
        QTest::addColumn<QSize>("cell");
        QTest::addColumn<QString>("message");
        QTest::newRow("no metrics")
            << false << QSize(3, 5) << "the font has no metrics to place a cell against";
        QTest::newRow("no width") << true << QSize(0, 5) << "a cell of 0 x 5 holds no glyph";
        QTest::newRow("too high") << true << QSize(3, 5000) << "a cell of 3 x 5000 holds no glyph";
    }
    void refusesWhatHoldsNoGlyph() {
        QFETCH(bool, metrics);
        QFETCH(QSize, cell);
        QFETCH(QString, message);
        GlyphSet set = Imported();
        set.Shape.HasMetrics = metrics;
        const Result<CellCut::Cut> cut = CellCut::Into(set, cell);
        QVERIFY(!cut.Ok());
        QCOMPARE(cut.Error().Description, message);
    }
};

GLYPHORIA_REGISTER_TEST(CellCutTest);
#include "CellCutTest.moc"
