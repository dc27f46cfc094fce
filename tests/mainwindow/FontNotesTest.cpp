// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "CodePoints.h"
#include "FixtureFonts.h"
#include "TestRegistry.h"
#include "WindowHarness.h"
#include "mainwindow/FontNameLine.h"

using namespace glyphoria;
using namespace glyphoria::mainwindow;

namespace {

// Paints one separator pixel of the font's strip in a colour other than its key.
void SpoilSeparator(const QString& stripPath, int glyphWidth) {
    // Column glyphWidth is the one right after the first glyph: with a width of 3 the glyph fills
    // columns 0 to 2 and column 3 is its separator. The strip is saved over the same path, so a
    // later read of the font finds the damage.
    QImage strip(stripPath);
    strip.setPixel(glyphWidth, 1, qRgb(1, 2, 3));
    strip.save(stripPath, "BMP");
}

}  // namespace

// The first test checks the wording of the summary alone, without a window; the others check when
// a shown window puts notes beside the font's name and takes them away again. Each window test
// changes its fonts, by adding one or damaging a strip, so none shares a harness with another.
class FontNotesTest : public QObject {
    Q_OBJECT

private slots:
    void theSummaryCountsAndNamesTheFirstFew_data() {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("summary");
        QTest::newRow("one") << QStringLiteral("ы")
                             << QStringLiteral("1 character not in this font: ы");
        QTest::newRow("two") << QStringLiteral("ы€")
                             << QStringLiteral("2 characters not in this font: ы, €");
        // List entries are separated by commas, so a bare comma as an entry could not be told from
        // a separator.
        QTest::newRow("a comma by its name")
            << "," << QStringLiteral("1 character not in this font: comma");
        QTest::newRow("a control character by its code")
            << "\x01" << QStringLiteral("1 character not in this font: U+0001");
        // Ten characters are missing but only eight are named: the ellipsis stands for i and j,
        // while the count still says 10.
        QTest::newRow("more than shown")
            << "abcdefghij"
            << QStringLiteral("10 characters not in this font: a, b, c, d, e, f, g, h, …");
    }
    void theSummaryCountsAndNamesTheFirstFew() {
        QFETCH(QString, missing);
        QFETCH(QString, summary);
        QCOMPARE(FontNameLine::MissingSummary(Points(missing)), summary);
    }

    void charactersTheFontLacksAreNamedBesideItsName() {
        WindowHarness harness;  // on fixture fonts of its own
        // Gamma becomes the third font, which is why the selector is set to 3 below.
        harness.Fonts().AddGamma();
        frmMain& window = harness.Shown();
        auto* label1 = Find<QLabel>(window, "Label1");
        auto* notesLabel = Find<QLabel>(window, "FontNotesLabel");
        // Alpha compares as text: the small letters of the document are found.
        QVERIFY(window.MissingCharacters().isEmpty());
        QVERIFY(!notesLabel->isVisible());

        // Gamma compares exactly and has capitals only.
        Find<QScrollBar>(window, "VScroll1")->setValue(3);
        // The comparison covers the order too. Each letter stands in the list once, 16 in all, and
        // that is the number the label and the tool tip must give.
        QCOMPARE(window.MissingCharacters(), Points("histexwarnmulfod"));
        QCOMPARE(label1->text(), QStringLiteral("Font name: Gamma"));
        QVERIFY(notesLabel->isVisible());
        // Only the beginning is compared here, since the label names the first few; the full list
        // is the tool tip's.
        QVERIFY2(notesLabel->text().startsWith("16 characters not in this font: h, i, s"),
                 qPrintable(notesLabel->text()));
        QCOMPARE(notesLabel->toolTip(),
                 QStringLiteral(
                     "Not in this font (16): h, i, s, t, e, x, w, a, r, n, m, u, l, f, o, d"));
        // Beside the name, within the name's row, never over it.
        const int nameEnd = label1->x() + label1->fontMetrics().horizontalAdvance(label1->text());
        // The end of the name is measured from its text, because the name's label itself reaches
        // as far right as the notes do.
        QVERIFY(notesLabel->x() > nameEnd);
        QCOMPARE(notesLabel->geometry().right(), label1->geometry().right());
        QCOMPARE(notesLabel->y(), label1->y());
        QVERIFY(harness.messages.events.isEmpty());

        // A character outside either font's set, typed into the document.
        Find<QScrollBar>(window, "VScroll1")->setValue(1);
        // Back on Alpha nothing is missing, so the note must go without any edit to the document.
        QVERIFY(!notesLabel->isVisible());
        auto* text1 = Find<QPlainTextEdit>(window, "Text1");
        text1->moveCursor(QTextCursor::End);
        text1->insertPlainText(QStringLiteral("жЖ"));  // as typed, or pasted
        // Both forms of the letter are listed, each as its own character, although Alpha compares
        // as text.
        QCOMPARE(window.MissingCharacters(), Points(QStringLiteral("жЖ")));
        QCOMPARE(notesLabel->toolTip(), QStringLiteral("Not in this font (2): ж, Ж"));
        // One Backspace for each inserted letter; the note may go only when both are gone.
        QTest::keyClick(text1, Qt::Key_Backspace);
        QTest::keyClick(text1, Qt::Key_Backspace);
        QVERIFY(!notesLabel->isVisible());
    }

    void stripProblemsShowInTheFontNamesToolTip() {
        WindowHarness harness;  // on fixture fonts of its own
        frmMain& window = harness.Shown();
        auto* label1 = Find<QLabel>(window, "Label1");
        auto* notesLabel = Find<QLabel>(window, "FontNotesLabel");
        QVERIFY(window.FontProblems().isEmpty());
        QVERIFY(label1->toolTip().isEmpty());

        const QString strip = harness.Fonts().StripPath("Alpha");
        // The undamaged bytes are kept so that the same file can be restored later in the test.
        const QByteArray sound = [&] {
            QFile file(strip);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        SpoilSeparator(strip, 3);
        auto* text1 = Find<QPlainTextEdit>(window, "Text1");
        QTest::keyClick(text1, Qt::Key_A);  // the next render reads the strip afresh

        QCOMPARE(window.FontProblems().size(), 1);
        QVERIFY2(label1->toolTip().contains("separator columns not in the key colour, after A"),
                 qPrintable(label1->toolTip()));
        // The problem goes into the tool tip and the note; the name's own text stays as it was.
        QCOMPARE(label1->text(), QStringLiteral("Font name: Alpha"));
        QVERIFY(notesLabel->isVisible());
        QVERIFY(notesLabel->text().startsWith("strip: 1 problem"));
        QVERIFY(notesLabel->toolTip().contains("separator columns"));
        QVERIFY(harness.messages.events.isEmpty());

        QFile file(strip);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(sound);
        // The file is closed before the key is pressed, because that key makes the window read the
        // strip again and bytes still buffered would not be on disk yet.
        file.close();
        QTest::keyClick(text1, Qt::Key_B);
        // One render from a sound strip must clear all three signs: the problem list, the name's
        // tool tip and the note.
        QVERIFY(window.FontProblems().isEmpty());
        QVERIFY(label1->toolTip().isEmpty());
        QVERIFY(!notesLabel->isVisible());
    }
};

GLYPHORIA_REGISTER_TEST(FontNotesTest);
#include "FontNotesTest.moc"
