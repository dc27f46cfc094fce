// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QTemporaryDir>
#include <QTest>

#include "FixtureFont.h"
#include "FixtureSettings.h"
#include "TestRegistry.h"
#include "render/GlyphStrip.h"
#include "render/PictureJob.h"

using namespace glyphoria;

namespace {

// Cells 4 x 4 on a baseline 3 rows down: A (red) sits on the line, f (blue)
// overhangs its advance to the left, g (yellow) sits a row lower and
// descends below the line.
const QStringList kStrip = {
    "xxxxxxxxxxxxxx",  //
    "rrr.x..bbxyyy.",  // A f g
    "r.r.x.b..xy.y.",  //
    "rrr.x.b..xyyy.",  //
    "....x....x..y.",
};

FontShape Shape() {
    FontShape shape;
    shape.HasMetrics = true;
    shape.Ascent = 3;
    shape.Descent = 1;
    shape.Common = {4, 0, 3};
    shape.Glyphs.insert(U'f', {2, -1, 3});
    shape.Glyphs.insert(U'g', {3, 0, 2});
    shape.Glyphs.insert(U' ', {2, 0, 3});
    shape.Kerning.insert(FontShape::KerningKey(U'A', U'f'), -2);
    shape.Aliases.insert(U'\u0391', U'A');
    shape.DefaultCharacter = U'g';
    return shape;
}

RenderSettings OwnSpacing(qint16 charGap, qint16 lineGap = 0) {
    return fixture::Settings().Gaps(lineGap, charGap).Proportional();
}

QStringList WindowRows(const QString& text, const FontRecord& font, const RenderSettings& settings,
                       int height) {
    const PictureJob job(text, font, settings, PictureFrame::Window(14, height));
    if (auto failure = job.Check()) return {failure->WithPath()};
    return fixture::Rows(job.Picture().Value());
}

}  // namespace

Q_DECLARE_METATYPE(RenderSettings)

// Proportional spacing of a font with metrics: advances, offsets, kerning and
// the baseline as the font gives them, and only ink drawn.
class OwnSpacingTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    FontRecord font_;

private slots:
    void initTestCase() {
        font_ = fixture::WriteFont(dir_.filePath("m"), fixture::Picture(kStrip), 4, 4, "Afg");
        font_.Shape = Shape();
    }

    void setsTheFontsOwnSpacing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<RenderSettings>("settings");
        QTest::addColumn<QStringList>("rows");
        // A at 0; f pulled 2 back by kerning, its cell 1 left of the pen: its
        // ink covers A's right column, its key pixels leave A's corner; g a
        // row lower at 4; A after g's advance of 3.
        QTest::newRow("offsets, overhang, kerning, descender")
            << "AfgA" << OwnSpacing(0)
            << QStringList{"--------------", "-rrrbb--rrr---", "-r-b-yyyr-r---",
                           "-rrb-y-yrrr---", "-----yyy------", "-------y------"};
        // The same without the descender: the cells meet on the line alone.
        QTest::newRow("an overhang on one line")
            << "Af" << OwnSpacing(0)
            << QStringList{"--------------", "-rrrbb--------", "-r-b----------",
                           "-rrb----------", "--------------", "--------------"};
        QTest::newRow("a space advances by its own width, the gap added")
            << "A A" << OwnSpacing(1)
            << QStringList{"--------------", "-rrr-----rrr--", "-r-r-----r-r--",
                           "-rrr-----rrr--", "--------------", "--------------"};
        QTest::newRow("an alias draws its glyph")
            << "\u0391A" << OwnSpacing(0)
            << QStringList{"--------------", "-rrr-rrr------", "-r-r-r-r------",
                           "-rrr-rrr------", "--------------", "--------------"};
        QTest::newRow("a missing character draws the default")
            << "qA" << OwnSpacing(0)
            << QStringList{"--------------", "----rrr-------", "-yyyr-r-------",
                           "-y-yrrr-------", "-yyy----------", "---y----------"};
    }
    void setsTheFontsOwnSpacing() {
        QFETCH(QString, text);
        QFETCH(RenderSettings, settings);
        QFETCH(QStringList, rows);
        QCOMPARE(WindowRows(text, font_, settings, 6), rows);
    }

    void linesLieAscentAndDescentApart() {
        const QStringList rows = WindowRows("A\rA", font_, OwnSpacing(0, 1), 10);
        // Line 2 starts 3 + 1 + 1 rows below line 1.
        QCOMPARE(rows[1], QStringLiteral("-rrr----------"));
        QCOMPARE(rows[4], QStringLiteral("--------------"));
        QCOMPARE(rows[6], QStringLiteral("-rrr----------"));
        QCOMPARE(rows[8], QStringLiteral("-rrr----------"));
    }

    // Lines closer than their cells are high: the next line's cells leave
    // the descender above them alone, between their own ink too (A's key
    // pixel at column 3 lies on g's tail).
    void aLineBelowKeepsTheDescenderAboveIt() {
        const QStringList rows = WindowRows("g\r A", font_, OwnSpacing(-1, -1), 9);
        QCOMPARE(rows[4], QStringLiteral("-yrrr---------"));
        QCOMPARE(rows[5], QStringLiteral("--ryr---------"));
        QCOMPARE(rows[6], QStringLiteral("--rrr---------"));
    }

    void theMissingAreListedThoughDrawn() {
        const PictureJob job(QStringLiteral("qA"), font_, OwnSpacing(0),
                             PictureFrame::Window(14, 6));
        QCOMPARE(job.Missing(), QList<char32_t>{U'q'});
    }

    // Without the Proportional setting the cells stay on their grid, the
    // metrics unused.
    void fixedCellsIgnoreTheMetrics() {
        RenderSettings settings = OwnSpacing(0);
        settings.Proportional = false;
        const QStringList withShape = WindowRows("AfgA", font_, settings, 6);
        FontRecord plain = font_;
        plain.Shape = {};
        QCOMPARE(withShape, WindowRows("AfgA", plain, settings, 6));
        QCOMPARE(withShape[2], QStringLiteral("-r-r--b--y-y-r"));
    }

    void aFittedPictureHoldsTheDescender() {
        const PictureJob job(QStringLiteral("AfgA"), font_, OwnSpacing(0), PictureFrame::Fitted());
        QVERIFY(!job.Check());
        const QStringList rows = fixture::Rows(job.Picture().Value());
        QCOMPARE(rows.size(), 1 + 5 + 1);  // margins and the rows the cells reach
        QCOMPARE(rows[5], QStringLiteral("-------y----"));
    }

    void theMaskFollowsTheInkPixels() {
        const PictureJob job(QStringLiteral("Af"), font_, OwnSpacing(0),
                             PictureFrame::Window(8, 4));
        const PixelImage mask = job.Mask().Value();
        QString row;
        for (int x = 0; x < mask.Width(); ++x)
            row += mask.Pixel(x, 2) == GlyphStrip::kMaskOpaque ? u'#' : u'.';
        // A's hollow middle stays clear; f's stem covers A's right column.
        QCOMPARE(row, QStringLiteral(".#.#...."));
    }
};

GLYPHORIA_REGISTER_TEST(OwnSpacingTest);
#include "OwnSpacingTest.moc"
