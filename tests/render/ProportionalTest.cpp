// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QTemporaryDir>
#include <QTest>

#include "FixtureFont.h"
#include "FixtureSettings.h"
#include "TestRegistry.h"
#include "base/CharacterCount.h"
#include "render/GlyphStrip.h"
#include "render/PictureJob.h"

using namespace glyphoria;

namespace {

// Cells 5 x 2: W wide (red), i narrow (blue, one column in the middle),
// u with an inner gap (yellow, its key columns inside the ink), e empty.
const QStringList kStrip = {
    "xxxxxxxxxxxxxxxxxxxxxxx",  //
    "rrrrrx..b..xy...yx.....",  // W i u e
    "rrrrrx..b..xy...yx.....",
};
const QString kCharset = QStringLiteral("Wiue");

RenderSettings Proportional(qint16 charGap, bool noIndents = false) {
    return fixture::Settings().CharGap(charGap).NoIndents(noIndents).Proportional();
}

// Rows 1 and 2 of a window picture 16 x 4: the one line of glyphs.
QStringList GlyphRows(const QString& text, const FontRecord& font, const RenderSettings& settings) {
    const PictureJob job(text, font, settings, PictureFrame::Window(16, 4));
    if (auto failure = job.Check()) return {failure->WithPath()};
    const QStringList rows = fixture::Rows(job.Picture().Value());
    return {rows[1], rows[2]};
}

QStringList Twice(const QString& row) { return {row, row}; }

}  // namespace

Q_DECLARE_METATYPE(RenderSettings)

// Proportional spacing: a glyph advances by its inked columns plus the
// character gap, and only those columns are drawn.
class ProportionalTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    FontRecord font_;

private slots:
    void initTestCase() {
        font_ = fixture::WriteFont(dir_.filePath("p"), fixture::Picture(kStrip), 5, 2, kCharset);
    }

    void glyphsAdvanceByTheirInk_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<RenderSettings>("settings");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("a narrow glyph between wide ones")
            << "WiW" << Proportional(1) << Twice("-rrrrr-b-rrrrr--");
        QTest::newRow("inner key columns stay, in the back colour")
            << "uW" << Proportional(1) << Twice("-y---y-rrrrr----");
        QTest::newRow("an empty glyph advances like a space")
            << "WeW" << Proportional(1) << Twice("-rrrrr-----rrrrr");
        QTest::newRow("a space: half the cell, rounded up, and the gap")
            << "W W" << Proportional(1) << Twice("-rrrrr-----rrrrr");
        QTest::newRow("no gap") << "WiWi" << Proportional(0) << Twice("-rrrrrbrrrrrb---");
        // i at 1; W at 0..4 over it; i at 3 over W: later glyphs cover
        // earlier ones, and only with their ink.
        QTest::newRow("negative gaps overlap")
            << "iWi" << Proportional(-2) << Twice("rrrbr-----------");
        QTest::newRow("no indents drops the gaps")
            << "WiW" << Proportional(3, true) << Twice("-rrrrrbrrrrr----");
        QTest::newRow("characters the font lacks take no room")
            << "WqW" << Proportional(1) << Twice("-rrrrr-rrrrr----");
    }
    void glyphsAdvanceByTheirInk() {
        QFETCH(QString, text);
        QFETCH(RenderSettings, settings);
        QFETCH(QStringList, rows);
        QCOMPARE(GlyphRows(text, font_, settings), rows);
    }

    void offKeepsTheCells() {
        RenderSettings settings = Proportional(1);
        settings.Proportional = false;
        QCOMPARE(GlyphRows("Wi", font_, settings), Twice("-rrrrr---b------"));
    }

    // A fitted picture is as wide as its widest line.
    void aFittedPictureFitsTheWidestLine() {
        const PictureJob job(QStringLiteral("WiW\r\ni"), font_, Proportional(1),
                             PictureFrame::Fitted());
        QVERIFY(!job.Check());
        const QStringList expected = {
            "---------------",  //
            "-rrrrr-b-rrrrr-",  //
            "-rrrrr-b-rrrrr-",  //
            "---------------",  //
            "-b-------------",  //
            "-b-------------",  //
            "---------------",
        };
        QCOMPARE(fixture::Rows(job.Picture().Value()), expected);
    }

    void theMaskFollowsTheInk() {
        const PictureJob job(QStringLiteral("iu"), font_, Proportional(1),
                             PictureFrame::Window(10, 4));
        const PixelImage mask = job.Mask().Value();
        QString row;
        for (int x = 0; x < mask.Width(); ++x)
            row += mask.Pixel(x, 1) == GlyphStrip::kMaskOpaque ? u'#' : u'.';
        QCOMPARE(row, QStringLiteral(".#.#...#.."));
    }

    // What counts as ink: every pixel the picture shows in a colour of its
    // own, so beyond a short strip an FNT cell is inked (tinted) and a PIC
    // cell is not (it shows the back colour).
    void inkOfTheCells_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("shortStrip");   // the last cells reach past the strip
        QTest::addColumn<QList<int>>("spans");  // left and width of each cell
        QTest::newRow("PIC") << int(kPicFont) << false << QList<int>{0, 5, 2, 1, 0, 5, 0, 0};
        QTest::newRow("FNT") << int(kFntFont) << false << QList<int>{0, 5, 2, 1, 0, 5, 0, 0};
        QTest::newRow("PIC, short strip")
            << int(kPicFont) << true << QList<int>{0, 5, 2, 1, 0, 1, 0, 0};
        QTest::newRow("FNT, short strip")
            << int(kFntFont) << true << QList<int>{0, 5, 2, 1, 0, 5, 0, 5};
    }
    void inkOfTheCells() {
        QFETCH(int, kind);
        QFETCH(bool, shortStrip);
        QFETCH(QList<int>, spans);
        QStringList rows = kStrip;
        if (shortStrip) {
            for (QString& row : rows) row.truncate(13);  // u keeps its first column only
        }
        FontRecord font = font_;
        font.Kind = static_cast<FontKind>(kind);
        const PixelImage strip = fixture::Picture(rows).ConvertedTo(PixelImage::Format::Rgb32);
        QList<int> found;
        for (qint32 glyph = 0; glyph < CharacterCount(font.Charset); ++glyph) {
            const InkSpan span = GlyphStrip::InkOf(strip, font, glyph);
            found << span.Left << span.Width;
        }
        QCOMPARE(found, spans);
    }
};

GLYPHORIA_REGISTER_TEST(ProportionalTest);
#include "ProportionalTest.moc"
