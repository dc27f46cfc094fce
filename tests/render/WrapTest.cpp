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

// Cells 2 x 1: a red, b blue, the hyphen yellow, i with one inked column.
const QStringList kStrip = {
    "xxxxxxxxxxx",  //
    "rr.bb.yy.b.",  // a b - i
};
const QString kCharset = QStringLiteral("ab-i");

// One-row lines one pixel apart: a cell and the gap advance 3 pixels; the
// left margin is 1, there is no upper one.
RenderSettings Wrapped(qint32 width, Alignment align = Alignment::Left) {
    return fixture::Settings().LineGap(0).Margins(1, 0).Wrap(width, align);
}

RenderSettings ProportionalWrapped(qint32 width, Alignment align = Alignment::Left) {
    RenderSettings settings = Wrapped(width, align);
    settings.Proportional = true;
    return settings;
}

RenderSettings NoIndentsWrapped(qint32 width) {
    RenderSettings settings = Wrapped(width);
    settings.NoIndents = true;
    return settings;
}

QStringList Rows(const PictureJob& job) {
    if (auto failure = job.Check()) return {failure->WithPath()};
    return fixture::Rows(job.Picture().Value());
}

}  // namespace

Q_DECLARE_METATYPE(RenderSettings)

// Lines broken to a width and aligned within it, pixel by pixel.
class WrapTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    FontRecord font_;

private slots:
    void initTestCase() {
        font_ = fixture::WriteFont(dir_.filePath("w"), fixture::Picture(kStrip), 2, 1, kCharset);
    }

    void linesBreakAtTheWidth_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<RenderSettings>("settings");
        QTest::addColumn<QStringList>("rows");  // a window picture 14 pixels wide
        QTest::newRow("off: the text's lines")
            << "aa aa" << Wrapped(0) << QStringList{"-rr-rr----rr-r", "--------------"};
        QTest::newRow("a word that just fits")
            << "aa aa" << Wrapped(5) << QStringList{"-rr-rr--------", "-rr-rr--------"};
        QTest::newRow("a pixel short: the word is longer than the line")
            << "aa" << Wrapped(4) << QStringList{"-rr-----------", "-rr-----------"};
        QTest::newRow("two words on a line, the third on the next")
            << "a a aa" << Wrapped(12) << QStringList{"-rr----rr-----", "-rr-rr--------"};
        QTest::newRow("a break after a hyphen")
            << "a-b" << Wrapped(6) << QStringList{"-rr-yy--------", "-bb-----------"};
        QTest::newRow("a hyphen that fits stays")
            << "a-b" << Wrapped(8) << QStringList{"-rr-yy-bb-----", "--------------"};
        QTest::newRow("several spaces at a break are not drawn")
            << "a   b" << Wrapped(10) << QStringList{"-rr-----------", "-bb-----------"};
        QTest::newRow("several spaces within a line stay")
            << "a  b" << Wrapped(11) << QStringList{"-rr-------bb--", "--------------"};
        QTest::newRow("a tab is a place to break")
            << "a\tb" << Wrapped(10) << QStringList{"-rr-----------", "-bb-----------"};
        QTest::newRow("a line that ends in spaces takes no more room")
            << "aa   \r\nb" << Wrapped(5) << QStringList{"-rr-rr--------", "-bb-----------"};
        QTest::newRow("leading spaces indent the first line")
            << " a aa" << Wrapped(8) << QStringList{"----rr--------", "-rr-rr--------"};
        QTest::newRow("leading spaces go where the word fits only without them")
            << "   aa" << Wrapped(5) << QStringList{"-rr-rr--------", "--------------"};
        QTest::newRow("the text's own breaks stay")
            << "a\r\nb" << Wrapped(14) << QStringList{"-rr-----------", "-bb-----------"};
        QTest::newRow("an empty line keeps its place")
            << "a\r\n\r\naa b" << Wrapped(5)
            << QStringList{"-rr-----------", "--------------", "-rr-rr--------", "-bb-----------"};
        QTest::newRow("no indents: cells edge to edge")
            << "aaa aa" << NoIndentsWrapped(6) << QStringList{"-rrrrrr-------", "-rrrr---------"};
        QTest::newRow("proportional: words by their ink")
            << "aa aa" << ProportionalWrapped(7) << QStringList{"-rr-rr--------", "-rr-rr--------"};
        QTest::newRow("proportional: a narrow glyph fits where a cell would not")
            << "aa i" << ProportionalWrapped(9) << QStringList{"-rr-rr---b----", "--------------"};
    }
    void linesBreakAtTheWidth() {
        QFETCH(QString, text);
        QFETCH(RenderSettings, settings);
        QFETCH(QStringList, rows);
        const PictureJob job(text, font_, settings,
                             PictureFrame::Window(14, static_cast<qint64>(rows.size())));
        QCOMPARE(Rows(job), rows);
    }

    // In wrapped text a soft hyphen (U+00AD) is nothing, until a line breaks
    // at it: then the font's hyphen ends the line, where it fits within the
    // width. Unwrapped, it stays a character of the text, here one the font
    // lacks.
    void softHyphensBreakWords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<RenderSettings>("settings");
        QTest::addColumn<QStringList>("rows");  // a window picture 14 pixels wide
        QTest::addColumn<bool>("missing");      // U+00AD reported as missing
        const QString word = QStringLiteral("aa\u00ADaa");
        QTest::newRow("unwrapped: a character the font lacks")
            << word << Wrapped(0) << QStringList{"-rr-rr-rr-rr--", "--------------"} << true;
        QTest::newRow("the word fits: no hyphen")
            << word << Wrapped(11) << QStringList{"-rr-rr-rr-rr--", "--------------"} << false;
        QTest::newRow("a break draws the hyphen")
            << word << Wrapped(8) << QStringList{"-rr-rr-yy-----", "-rr-rr--------"} << false;
        QTest::newRow("no room for the hyphen: broken without it")
            << word << Wrapped(7) << QStringList{"-rr-rr--------", "-rr-rr--------"} << false;
        QTest::newRow("a word that may end its line at a soft hyphen is measured with it")
            << QStringLiteral("a aa\u00ADaa") << Wrapped(12)
            << QStringList{"-rr-----------", "-rr-rr-rr-rr--"} << false;
        QTest::newRow("before a space the break is at the space")
            << QStringLiteral("aa\u00AD aa") << Wrapped(8)
            << QStringList{"-rr-rr--------", "-rr-rr--------"} << false;
        QTest::newRow("proportional: the hyphen by its ink")
            << word << ProportionalWrapped(8) << QStringList{"-rr-rr-yy-----", "-rr-rr--------"}
            << false;
        QTest::newRow("centred with its hyphen")
            << word << Wrapped(10, Alignment::Centre)
            << QStringList{"--rr-rr-yy----", "---rr-rr------"} << false;
    }
    void softHyphensBreakWords() {
        QFETCH(QString, text);
        QFETCH(RenderSettings, settings);
        QFETCH(QStringList, rows);
        const PictureJob job(text, font_, settings,
                             PictureFrame::Window(14, static_cast<qint64>(rows.size())));
        QFETCH(bool, missing);
        QCOMPARE(Rows(job), rows);
        QCOMPARE(job.Missing(), missing ? QList<char32_t>{U'\u00AD'} : QList<char32_t>{});
    }

    // A tab on a line a break started goes to the next stop counted from
    // that line's start, as in a word processor, not from the paragraph's.
    void tabsOfAWrappedLineCountFromItsStart_data() {
        QTest::addColumn<RenderSettings>("settings");
        RenderSettings monospace = Wrapped(14);
        monospace.TabSize = 4;
        RenderSettings proportional = ProportionalWrapped(14);
        proportional.TabSize = 4;
        QTest::newRow("monospace") << monospace;
        QTest::newRow("proportional") << proportional;
    }
    void tabsOfAWrappedLineCountFromItsStart() {
        QFETCH(RenderSettings, settings);
        const PictureJob job(QStringLiteral("aaaa aa\tb"), font_, settings,
                             PictureFrame::Window(20, 2));
        // Stops 12 pixels apart: the b after "aa" at 12, not at the 24 of
        // the paragraph less the line's start.
        QCOMPARE(Rows(job), (QStringList{"-rr-rr-rr-rr--------", "-rr-rr-------bb-----"}));
    }

    void linesAreAligned_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<RenderSettings>("settings");
        QTest::addColumn<QStringList>("rows");  // a window picture 12 pixels wide
        QTest::newRow("right within the width")
            << "aa" << Wrapped(10, Alignment::Right) << QStringList{"------rr-rr-"};
        QTest::newRow("centred, the even room halved")
            << "a" << Wrapped(10, Alignment::Centre) << QStringList{"-----rr-----"};
        QTest::newRow("centred, the odd pixel to the right")
            << "aa" << Wrapped(10, Alignment::Centre) << QStringList{"---rr-rr----"};
        QTest::newRow("trailing spaces take no room")
            << "aa  " << Wrapped(10, Alignment::Right) << QStringList{"------rr-rr-"};
        QTest::newRow("each wrapped line on its own")
            << "aa a" << Wrapped(6, Alignment::Right)
            << QStringList{"--rr-rr-----", "-----rr-----"};
        QTest::newRow("without wrapping: within the widest line")
            << "aaa\r\na" << Wrapped(0, Alignment::Centre)
            << QStringList{"-rr-rr-rr---", "----rr------"};
        QTest::newRow("without wrapping, right") << "aaa\r\na" << Wrapped(0, Alignment::Right)
                                                 << QStringList{"-rr-rr-rr---", "-------rr---"};
        QTest::newRow("proportional, right")
            << "ai\r\na" << ProportionalWrapped(0, Alignment::Right)
            << QStringList{"-rr-b-------", "---rr-------"};
    }
    void linesAreAligned() {
        QFETCH(QString, text);
        QFETCH(RenderSettings, settings);
        QFETCH(QStringList, rows);
        const PictureJob job(text, font_, settings,
                             PictureFrame::Window(12, static_cast<qint64>(rows.size())));
        QCOMPARE(Rows(job), rows);
    }

    // A fitted picture with wrapping is the wrap width and the margins, so
    // that the alignment holds in it; a line wider (a glyph wider than the
    // width) widens it.
    void aFittedPictureHoldsTheWrapWidth_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<RenderSettings>("settings");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("left") << "a" << Wrapped(6) << QStringList{"-rr-----"};
        QTest::newRow("right") << "a" << Wrapped(6, Alignment::Right) << QStringList{"-----rr-"};
        QTest::newRow("a glyph wider than the width") << "a" << Wrapped(1) << QStringList{"-rr-"};
        QTest::newRow("without wrapping: the text")
            << "a\r\naa" << Wrapped(0, Alignment::Right) << QStringList{"----rr-", "-rr-rr-"};
    }
    void aFittedPictureHoldsTheWrapWidth() {
        QFETCH(QString, text);
        QFETCH(RenderSettings, settings);
        QFETCH(QStringList, rows);
        QCOMPARE(Rows(PictureJob(text, font_, settings, PictureFrame::Fitted())), rows);
    }

    // "The picture's width": the window's drawing less a margin either side;
    // the zoom shows a part of the drawing, so the width follows it.
    void wrapAtThePicture_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("zoom 1: 10 pixels") << 1 << QStringList{"-rr-rr-rr---", "-rr---------"};
        QTest::newRow("zoom 2: 4 pixels")
            << 2 << QStringList{"--rrrr------", "--rrrr------", "--rrrr------", "--rrrr------"};
    }
    void wrapAtThePicture() {
        QFETCH(int, zoom);
        QFETCH(QStringList, rows);
        RenderSettings settings = Wrapped(RenderSettings::kWrapAtPicture);
        settings.Zoom = static_cast<qint16>(zoom);
        const PictureJob job(QStringLiteral("aaaa"), font_, settings,
                             PictureFrame::Window(12, static_cast<qint64>(rows.size())));
        QCOMPARE(Rows(job), rows);
    }

    // The band a picture is written in draws the lines the wrap made.
    void bandsDrawTheWrappedLines() {
        const QString text = QStringLiteral("aa b a-b i aa ab");
        const PictureJob job(text, font_, Wrapped(8, Alignment::Centre), PictureFrame::Fitted());
        const PixelImage whole = job.Picture().Value();
        QCOMPARE(whole.Height(), 6);
        for (int top = 0; top < whole.Height(); ++top) {
            PixelImage band(whole.Width(), 1, PixelImage::Format::Rgb32);
            job.DrawBand(band, top);
            QCOMPARE(band, whole.Copy(0, top, whole.Width(), 1));
        }
    }

    // Each place of the text is on the drawn line its character went to (a
    // place without a cell: the line of the cell before it on its text line,
    // else its text line's first), whatever breaks the wrap made: what the
    // window follows as the user types.
    void eachPlaceIsOnItsDrawnLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<RenderSettings>("settings");
        QTest::addColumn<QList<qint64>>("lines");  // the drawn line of each place
        QTest::newRow("unwrapped: the text's lines")
            << "ab\r\nab" << Wrapped(0) << QList<qint64>{0, 0, 0, 1, 1, 1};
        QTest::newRow("a break at a space")
            << "aa aa" << Wrapped(5) << QList<qint64>{0, 0, 0, 1, 1};
        QTest::newRow("a word longer than the line")
            << "aaaa" << Wrapped(5) << QList<qint64>{0, 0, 1, 1};
        QTest::newRow("after a hyphen") << "a-b" << Wrapped(6) << QList<qint64>{0, 0, 1};
        QTest::newRow("at a soft hyphen, drawn")
            << "aa\u00ADaa" << Wrapped(8) << QList<qint64>{0, 0, 0, 1, 1};
        QTest::newRow("an empty text line between wrapped ones")
            << "aa aa\r\n\r\nab" << Wrapped(5) << QList<qint64>{0, 0, 0, 1, 1, 1, 2, 2, 3, 3, 3};
        QTest::newRow("characters the font lacks draw nothing")
            << "zz aa b" << Wrapped(5) << QList<qint64>{0, 0, 0, 0, 0, 0, 1};
        QTest::newRow("proportional")
            << "ai ai ai" << ProportionalWrapped(8) << QList<qint64>{0, 0, 0, 1, 1, 1, 2, 2};
        QTest::newRow("right-aligned") << "ab ab\r\nb" << Wrapped(6, Alignment::Right)
                                       << QList<qint64>{0, 0, 0, 1, 1, 1, 2, 2};
    }
    void eachPlaceIsOnItsDrawnLine() {
        QFETCH(QString, text);
        QFETCH(RenderSettings, settings);
        QFETCH(QList<qint64>, lines);
        QCOMPARE(lines.size(), text.size());
        const TextLayout layout = TextLayout::Build(text, font_, settings);
        QList<qint64> found;
        for (qsizetype at = 0; at < text.size(); ++at)
            found << layout.DrawnLineAt(text.left(at).count(u'\r'), at);
        QCOMPARE(found, lines);
    }
};

GLYPHORIA_REGISTER_TEST(WrapTest);
#include "WrapTest.moc"
