// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QTemporaryDir>
#include <QTest>

#include "FixtureFont.h"
#include "FixtureSettings.h"
#include "TestRegistry.h"
#include "render/PictureJob.h"

using namespace glyphoria;

namespace {

// Cells 2 x 1: A red, B blue, i a blue dot in the left column.
const QStringList kStrip = {
    "xxxxxxxx",  //
    "rrxbbxb.",
};

struct Spacing {
    qint16 TabSize;
    qint16 CharGap;
    bool Proportional = false;
    bool NoIndents = false;
};

RenderSettings SettingsOf(const Spacing& spacing) {
    return fixture::Settings()
        .Gaps(0, spacing.CharGap)
        .Margins(1, 0)
        .TabSize(spacing.TabSize)
        .Proportional(spacing.Proportional)
        .NoIndents(spacing.NoIndents);
}

}  // namespace

Q_DECLARE_METATYPE(Spacing)

// A tab advances to the next tab stop, in cells from the left margin; it is
// never a missing character, and it never draws.
class TabStopsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    FontRecord font_;

    // The picture rows of `text` in a window picture 24 pixels wide.
    QStringList Rows(const QString& text, const Spacing& spacing, int height = 1) const {
        const PictureJob job(text, font_, SettingsOf(spacing), PictureFrame::Window(24, height));
        if (auto failure = job.Check()) return {failure->WithPath()};
        return fixture::Rows(job.Picture().Value());
    }

private slots:
    void initTestCase() {
        font_ = fixture::WriteFont(dir_.filePath("t"), fixture::Picture(kStrip), 2, 1, "ABi");
    }

    void aTabAdvancesToTheNextStop_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Spacing>("spacing");
        QTest::addColumn<QString>("row");
        // Cells 3 pixels apart (2 wide, gap 1), the margin 1.
        QTest::newRow("to the stop after the first cell")
            << "A\tB" << Spacing{4, 1} << "-rr----------bb---------";
        QTest::newRow("from a stop to the next, not staying")
            << "AA\tB" << Spacing{2, 1} << "-rr-rr-------bb---------";
        QTest::newRow("at the line's start")
            << "\tB" << Spacing{4, 1} << "-------------bb---------";
        QTest::newRow("two tabs, two stops")
            << "A\t\tB" << Spacing{2, 1} << "-rr----------bb---------";
        QTest::newRow("a tab of one cell: the next cell")
            << "A\tB" << Spacing{1, 1} << "-rr----bb---------------";
        // "1\t00\t3" must not draw as "1003".
        QTest::newRow("columns of numbers stay apart")
            << "B\tAA\tB" << Spacing{3, 1} << "-bb-------rr-rr----bb---";
        QTest::newRow("no indents: cells edge to edge")
            << "A\tB" << Spacing{4, 5, false, true} << "-rr------bb-------------";
        // Stops every 4 cell widths plus gaps: 12 pixels from the margin.
        QTest::newRow("proportional: stops of whole cells")
            << "i\tB" << Spacing{4, 1, true} << "-b-----------bb---------";
        QTest::newRow("proportional: past a stop, to the next")
            << "BBBBi\tA" << Spacing{2, 1, true} << "-bb-bb-bb-bb-b-----rr---";
        QTest::newRow("proportional, negative gap: stops at the cell width")
            << "\tB\tB" << Spacing{3, -1, true} << "----bb-bb---------------";
    }
    void aTabAdvancesToTheNextStop() {
        QFETCH(QString, text);
        QFETCH(Spacing, spacing);
        QFETCH(QString, row);
        QCOMPARE(Rows(text, spacing).value(0), row);
    }

    // Each line starts its stops again from the margin.
    void stopsStartAgainOnEveryLine() {
        const QStringList rows = Rows(QStringLiteral("AAA\r\n\tB\r\nA\tB"), Spacing{4, 1}, 3);
        QCOMPARE(rows, (QStringList{"-rr-rr-rr---------------",  //
                                    "-------------bb---------",  //
                                    "-rr----------bb---------"}));
    }

    // A tab is laid out, never noted as a character the font lacks; other
    // control characters still are.
    void aTabIsNoMissingCharacter() {
        const PictureJob job(QStringLiteral("A\tB\x01"), font_, SettingsOf(Spacing{8, 1}),
                             PictureFrame::Window(24, 1));
        QCOMPARE(job.Missing(), QList<char32_t>{U'\x01'});
    }

    // Fit to text measures the text with its tabs: the last cell ends the
    // line, and a trailing tab adds nothing.
    void aFittedPictureHoldsTheTabbedLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::newRow("tab between") << "A\tB" << 1 + 12 + 2 + 1;
        QTest::newRow("trailing tab") << "A\t" << 1 + 2 + 1;
    }
    void aFittedPictureHoldsTheTabbedLine() {
        QFETCH(QString, text);
        QFETCH(int, width);
        RenderSettings settings = SettingsOf(Spacing{4, 1});
        settings.UpperMargin = 1;
        const PictureJob job(text, font_, settings, PictureFrame::Fitted());
        QVERIFY(!job.Check());
        QCOMPARE(job.Width(), width);
    }
};

GLYPHORIA_REGISTER_TEST(TabStopsTest);
#include "TabStopsTest.moc"
