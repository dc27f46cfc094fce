// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "FixtureFont.h"
#include "TestRegistry.h"
#include "fonts/FontLoader.h"
#include "render/FontCheck.h"

using namespace glyphoria;

namespace {

// A sound strip of the characters "AB", 3 x 3: row 0 junk, key separator.
const QStringList kSound = {"xxxxxxx", "rrr.bbb", "r.r.b.b", "rrr.bbb"};

}  // namespace

// Runs FontCheck on small fonts, each with a known fault or none, and on the fonts that ship with
// the program. The problems come back as Reason values, and EnglishOf turns them into the text
// that is compared here. Cells are numbered from 1 in that text.
class FontCheckTest : public QObject {
    Q_OBJECT

private slots:
    // A row lists a piece of each problem it expects, in the order reported. The number must match
    // too, so a row also shows that its strip raises no further problem.
    void findsEachProblem_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("charset");
        QTest::addColumn<int>("compareMode");
        QTest::addColumn<QStringList>("expected");  // one piece of each problem, in order

        QTest::newRow("sound") << kSound << "AB" << int(kBinaryCompare) << QStringList();
        // The strip is one column wider than it must be: 7 pixels hold two cells and the separator
        // between them, and column 7 is an optional separator after B.
        QTest::newRow("row 0 and a last separator may hold anything")
            << QStringList{"xxxxxxxx", "rrr.bbb.", "r.r.b.b.", "rrr.bbb."} << "AB"
            << int(kBinaryCompare) << QStringList();
        // A single pixel in row 2 of column 3 is enough. A separator is named by the cell to its
        // left.
        QTest::newRow("separator drawn over")
            << QStringList{"xxxxxxx", "rrr.bbb", "r.rxb.b", "rrr.bbb"} << "AB"
            << int(kBinaryCompare)
            << QStringList{"separator columns not in the key colour, after A (cell 1)"};
        // The optional last separator is checked when the strip has it: here its pixel in row 1 is
        // off the key colour.
        QTest::newRow("a last separator drawn over")
            << QStringList{"xxxxxxxx", "rrr.bbbx", "r.r.b.b.", "rrr.bbb."} << "AB"
            << int(kBinaryCompare)
            << QStringList{"separator columns not in the key colour, after B (cell 2)"};
        // Two cells of 3 and one separator need 2 * 3 + 1 = 7 pixels. The shortage is the one
        // problem expected, with nothing about the cut-off cell.
        QTest::newRow("too narrow")
            << QStringList{"xxxxxx", "rrr.bb", "r.r.b.", "rrr.bb"} << "AB" << int(kBinaryCompare)
            << QStringList{"the strip is 6 pixels wide; 2 characters of width 3 need 7"};
        // Row 0 belongs to no cell, so a height of 3 needs 3 + 1 = 4 rows.
        QTest::newRow("too low") << QStringList{"xxxxxxx", "rrr.bbb", "r.r.b.b"} << "AB"
                                 << int(kBinaryCompare)
                                 << QStringList{
                                        "the strip is 3 pixels high; cells of height 3 need 4"};
        QTest::newRow("an empty cell")
            << QStringList{"xxxxxxx", "rrr....", "r.r....", "rrr...."} << "AB"
            << int(kBinaryCompare) << QStringList{"cells entirely in the key colour: B (cell 2)"};
        QTest::newRow("an empty cell for a space is fine")
            << QStringList{"xxxxxxx", "rrr....", "r.r....", "rrr...."} << "A "
            << int(kBinaryCompare) << QStringList();
        QTest::newRow("an empty cell for a no-break space is fine")
            << QStringList{"xxxxxxx", "rrr....", "r.r....", "rrr...."} << QStringLiteral("A\u00A0")
            << int(kBinaryCompare) << QStringList();
        QTest::newRow("an empty cell for an ideographic space is fine")
            << QStringList{"xxxxxxx", "rrr....", "r.r....", "rrr...."} << QStringLiteral("A\u3000")
            << int(kBinaryCompare) << QStringList();
        // Rightly blank by their Unicode properties.
        for (const char16_t blank : {u'\u200B', u'\u200F', u'\u2060', u'\u00AD', u'\u2800',
                                     u'\u3164', u'\uFFA0', u'\u115F'}) {
            // The code point goes into the row name, padded to four digits as in U+00AD, since
            // these characters would be invisible in a failure report.
            QTest::addRow("an empty cell for U+%04X is fine", unsigned(blank))
                << QStringList{"xxxxxxx", "rrr....", "r.r....", "rrr...."}
                << QStringLiteral("A") + QChar(blank) << int(kBinaryCompare) << QStringList();
        }
        // U+2800 above is the braille pattern without dots and may be blank; its neighbour U+2801
        // has a dot, so belonging to the block is not enough.
        QTest::newRow("an empty cell for a braille pattern with a dot is not")
            << QStringList{"xxxxxxx", "rrr....", "r.r....", "rrr...."} << QStringLiteral("A\u2801")
            << int(kBinaryCompare)
            << QStringList{"cells entirely in the key colour: \u2801 (cell 2)"};
        // U+3164, accepted above, is a filler from the same block as this letter, so again the
        // character itself decides.
        QTest::newRow("an empty cell for a Hangul letter is not")
            << QStringList{"xxxxxxx", "rrr....", "r.r....", "rrr...."} << QStringLiteral("A\u3131")
            << int(kBinaryCompare)
            << QStringList{"cells entirely in the key colour: \u3131 (cell 2)"};
        QTest::newRow("a character twice")
            << kSound << "AA" << int(kBinaryCompare)
            << QStringList{"characters listed twice, their later cells never drawn: A (cell 2)"};
        // Text comparison treats A and a as one character. The report names the later one, in the
        // spelling the charset gives it.
        QTest::newRow("letter case twice, text comparison")
            << kSound << "Aa" << int(kTextCompare)
            << QStringList{"characters listed twice, their later cells never drawn: a (cell 2)"};
        // The same charset as the row before is sound here, because exact comparison keeps A and a
        // apart.
        QTest::newRow("letter case, exact comparison")
            << kSound << "Aa" << int(kBinaryCompare) << QStringList();
        // Fixes the order of the report: separators first, then empty cells, then repeated
        // characters. The second A is both empty and a repeat, and is reported for both.
        QTest::newRow("several at once")
            << QStringList{"xxxxxxx", "rrrx...", "r.r....", "rrr...."} << "AA"
            << int(kBinaryCompare)
            << QStringList{"separator columns", "cells entirely in the key colour: A (cell 2)",
                           "listed twice"};
    }

    void findsEachProblem() {
        QFETCH(QStringList, rows);
        QFETCH(QString, charset);
        QFETCH(int, compareMode);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        // The comparison mode travels through the table as an int and is cast back here, so the
        // enum needs no meta type of its own.
        const FontRecord font =
            fixture::WriteFont(dir.filePath("F"), fixture::Picture(rows), 3, 3, charset, kPicFont,
                               fixture::kKey, static_cast<Comparison>(compareMode));
        const QStringList problems = Reason::EnglishOf(FontCheck::Problems(font));
        // Must come before the loop: QCOMPARE leaves the test on a mismatch, so problems[i] stays
        // in range below.
        QCOMPARE(problems.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QVERIFY2(problems[i].contains(expected[i]), qPrintable(problems.join(" | ")));
        }
    }

    // With metrics, a glyph that advances and has no ink is the font's own
    // blank; one that neither advances nor draws is still a fault.
    void anEmptyCellWithMetrics_data() {
        QTest::addColumn<bool>("metrics");
        QTest::addColumn<int>("commonAdvance");
        QTest::addColumn<int>("advanceOfB");  // -1: B spaced like the common glyph
        QTest::addColumn<bool>("reported");
        QTest::newRow("no metrics") << false << 0 << -1 << true;
        QTest::newRow("an advance of its own") << true << 0 << 3 << false;
        // B has no entry of its own and takes the common advance of 4, so its blank cell counts as
        // intended.
        QTest::newRow("the common advance") << true << 4 << -1 << false;
        // B's own advance of 0 overrides the common 4, so the blank cell is reported again.
        QTest::newRow("no advance") << true << 4 << 0 << true;
    }
    void anEmptyCellWithMetrics() {
        QFETCH(bool, metrics);
        QFETCH(int, commonAdvance);
        QFETCH(int, advanceOfB);
        QFETCH(bool, reported);
        QTemporaryDir dir;
        FontRecord font = fixture::WriteFont(
            dir.filePath("F"), fixture::Picture({"xxxxxxx", "rrr....", "r.r....", "rrr...."}), 3, 3,
            "AB", kPicFont, fixture::kKey, kBinaryCompare);
        if (metrics) {
            font.Shape = FontShape::CellMetrics(commonAdvance, 3);
            // Zero is a real advance and must be entered; -1 alone stands for no entry.
            if (advanceOfB >= 0) font.Shape.Glyphs.insert(U'B', {advanceOfB, 0, 3});
        }
        const QStringList problems = Reason::EnglishOf(FontCheck::Problems(font));
        QCOMPARE(problems, reported ? QStringList{"cells entirely in the key colour: B (cell 2)"}
                                    : QStringList());
    }

    void aStripThatCannotBeReadIsOneProblem_data() {
        QTest::addColumn<QByteArray>("bytes");  // empty: no file at all
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QByteArray() << "file not found";
        QTest::newRow("not a picture")
            << QByteArray("no picture here") << "it is no BMP, PNG or GIF picture";
    }

    void aStripThatCannotBeReadIsOneProblem() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // Filled in by hand, because WriteFont would write a readable strip.
        FontRecord font;
        font.BitmapPath = dir.filePath("font.bmp");
        font.Charset = QStringLiteral("AB");
        font.GlyphWidth = 3;
        font.GlyphHeight = 3;
        if (!bytes.isEmpty()) {
            // Declared inside the block so that its destructor closes the file, and writes out
            // what is buffered, before Problems reads it.
            QFile file(font.BitmapPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        const QStringList problems = Reason::EnglishOf(FontCheck::Problems(font));
        // An unreadable strip gives one problem in total, with no follow-up complaints about size
        // or cells.
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems[0].startsWith("the strip cannot be read") && problems[0].contains(reason),
                 qPrintable(problems[0]));
    }

    void aLongListIsCounted() {
        QString charset;
        // The first A is the one that counts, so cells 2 to 15 are 14 repeats. Ten are named, up
        // to cell 11, and the other 4 are counted.
        for (int i = 0; i < 15; ++i) charset += u'A';
        FontRecord font;
        font.Charset = charset;
        // CharsetProblems looks at the characters without the strip, so this font needs no file.
        const QStringList problems = Reason::EnglishOf(FontCheck::CharsetProblems(font));
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems[0].endsWith("A (cell 11), and 4 more"), qPrintable(problems[0]));
    }

    void theShippedFontsAreSound() {
        SharedState state;
        QVERIFY(!LoadFonts(QStringLiteral(GLYPHORIA_SHIPPED_FONTS), state));
        // Without this check an empty font folder would pass, as the loop would have nothing to
        // look at.
        QVERIFY(state.FontCount() > 0);
        for (const FontRecord& font : state.Fonts) {
            const QStringList problems = Reason::EnglishOf(FontCheck::Problems(font));
            QVERIFY2(problems.isEmpty(), qPrintable(font.Name + ": " + problems.join(" | ")));
        }
    }
};

GLYPHORIA_REGISTER_TEST(FontCheckTest);
#include "FontCheckTest.moc"
