// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <optional>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "FixtureFonts.h"
#include "TestRegistry.h"
#include "WindowHarness.h"
#include "ui/QtPicture.h"

using namespace glyphoria;
using namespace glyphoria::mainwindow;

namespace {

// Follows the main window through its life: the layout and values it starts with, typing and
// rendering, the reload after the About box, the folding settings panel, font failures and the
// ways to end the program. Tests act on the real widgets through WindowHarness, whose scripted
// dialogs and recorded messages stand in for the user's answers. Pictures are compared with one
// that WindowHarness::Expected makes from a document, a font and settings. Where the number of
// renders matters, a test reads RenderCount or starts a signal spy just before the action it
// measures, so earlier renders don't count.
const QString kInitialDocument =
    QStringLiteral("This text was written with \r\nmultifont \r\nmethod\r\n0123456789\r\n");

// Compares whole pixel values, alpha included, so the background has to be given as an opaque
// colour, as qRgb does. A result of 0 means that nothing but the background is in the picture.
int PixelsUnlike(const QImage& image, QRgb background) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) != background ? 1 : 0;
    return count;
}

// Closes the About box as soon as its modal loop runs.
void CloseModalSoon() {
    // Call this before the click that opens the dialog, since that click blocks until the dialog
    // closes. If no dialog is active when the timer fires, nothing is closed.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
}

}  // namespace

// The tests don't share a window: each one, and each data row, makes its own harness, so they can
// run in any order.
class MainWindowStartTest : public QObject {
    Q_OBJECT

private slots:
    void controlsSitWhereTheLayoutPutsThem_data() {
        QTest::addColumn<QString>("name");
        // Left, top, width and height in pixels, within the control's parent. Picture2 and
        // VScroll1 end level: 240 + 297 and 8 + 529 are both 537. The rows from 584 down lie below
        // the start height of 576, so they come into view only when the window is extended.
        QTest::addColumn<QRect>("pixels");
        QTest::newRow("Label1") << "Label1" << QRect(8, 8, 457, 25);
        QTest::newRow("Text1") << "Text1" << QRect(8, 32, 457, 201);
        QTest::newRow("Picture2") << "Picture2" << QRect(8, 240, 457, 297);
        QTest::newRow("VScroll1") << "VScroll1" << QRect(472, 8, 25, 529);
        QTest::newRow("Command5") << "Command5" << QRect(8, 544, 65, 25);
        QTest::newRow("Command4") << "Command4" << QRect(176, 544, 73, 25);
        QTest::newRow("Command3") << "Command3" << QRect(256, 544, 73, 25);
        QTest::newRow("Command2") << "Command2" << QRect(336, 544, 73, 25);
        QTest::newRow("Command1") << "Command1" << QRect(416, 544, 81, 25);
        QTest::newRow("Option1") << "Option1" << QRect(16, 584, 57, 17);
        QTest::newRow("Text3") << "Text3" << QRect(72, 584, 33, 19);
        QTest::newRow("Option2") << "Option2" << QRect(112, 584, 73, 17);
        QTest::newRow("Picture3") << "Picture3" << QRect(208, 584, 41, 17);
        QTest::newRow("Picture4") << "Picture4" << QRect(256, 584, 41, 17);
        QTest::newRow("Label3") << "Label3" << QRect(16, 608, 49, 17);
        QTest::newRow("Text4") << "Text4" << QRect(72, 608, 49, 19);
        QTest::newRow("Label4") << "Label4" << QRect(128, 608, 65, 17);
        QTest::newRow("Text5") << "Text5" << QRect(200, 608, 49, 19);
        QTest::newRow("Label2") << "Label2" << QRect(16, 632, 49, 17);
        QTest::newRow("HScroll1") << "HScroll1" << QRect(72, 632, 225, 17);
    }

    void controlsSitWhereTheLayoutPutsThem() {
        QFETCH(QString, name);
        QFETCH(QRect, pixels);
        // Declared before the harness so that the font files are still there for as long as the
        // window exists.
        fixture::FixtureFonts fonts;
        WindowHarness harness(fonts.Path());
        // Looks the control up by its object name, so renaming a widget breaks its row. The window
        // isn't shown here: the places must be right before that.
        QWidget* control = harness.Window().findChild<QWidget*>(name);
        QVERIFY(control != nullptr);
        QCOMPARE(control->geometry(), pixels);
    }

    void startsWithTheFirstFontAndTheInitialDocument() {
        WindowHarness harness;  // on fixture fonts of its own
        frmMain& window = harness.Shown();

        QCOMPARE(window.windowTitle(), QStringLiteral("Glyphoria Library Demo"));
        QCOMPARE(window.size(), QSize(506, 576));
        // The start size is the smallest; the window may grow from it.
        QCOMPARE(window.minimumSize(), QSize(506, 576));
        // Both limits are needed: the minimum equals the start size, while the maximum must leave
        // room to grow even though the window has no maximize button.
        QVERIFY(window.maximumSize().width() > 506 && window.maximumSize().height() > 576);
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!window.windowIcon().isNull());

        QCOMPARE(Find<QLabel>(window, "Label1")->text(), QStringLiteral("Font name: Alpha"));
        auto* selector = Find<QScrollBar>(window, "VScroll1");
        // The scroll bar counts fonts from 1 and the list in the state from 0, so value 1 stands
        // for Fonts.at(0), the font checked further down.
        QCOMPARE(selector->minimum(), 1);
        QCOMPARE(selector->maximum(), 2);
        QCOMPARE(selector->value(), 1);
        QCOMPARE(QApplication::focusWidget(), Find(window, "Text1"));
        // The caption as written, its Alt letter marked.
        QCOMPARE(Find<QPushButton>(window, "Command2")->text(), QStringLiteral("&More >>"));
        // These controls belong to the settings panel, which is closed at the start. They exist
        // already and hold their values, but must not be visible.
        for (const char* name :
             {"Option1", "Option2", "Text3", "Text4", "Text5", "Picture3", "Picture4", "HScroll1"})
            QVERIFY2(!Find(window, name)->isVisible(), name);

        // Loading the font and filling in the document and the controls must add up to a single
        // render, not one for each value set.
        QCOMPARE(window.RenderCount(), 1);
        QCOMPARE(window.DocumentText(), kInitialDocument);
        const FontRecord& first = window.State().Fonts.at(0);
        QCOMPARE(window.State().CurrentFont, first);
        const QImage expected =
            WindowHarness::Expected(kInitialDocument, first, WindowHarness::StartSettings(first));
        QCOMPARE(ui::ToQImage(window.Surfaces().Output.Image()), expected);
        // Guards the comparison above: if both pictures were blank they would be equal too. Black
        // is the start background, so each pixel counted belongs to the text.
        QVERIFY(PixelsUnlike(expected, qRgb(0, 0, 0)) > 100);  // the text is really drawn
        QVERIFY(harness.messages.events.isEmpty());
    }

    // Reads the controls without opening the panel, so their values must be filled in at the start
    // and not on the first click of Command2.
    void showsTheStartValuesInTheSettingControls() {
        WindowHarness harness;  // on fixture fonts of its own
        frmMain& window = harness.Shown();
        QCOMPARE(Find<QLineEdit>(window, "Text3")->text(), QStringLiteral("h,1"));
        QCOMPARE(Find<QLineEdit>(window, "Text4")->text(), QStringLiteral("3"));
        QCOMPARE(Find<QLineEdit>(window, "Text5")->text(), QStringLiteral("3"));
        QCOMPARE(Find<ColourSwatch>(window, "Picture3")->BackColor(), 0xFFFFFF);
        QCOMPARE(Find<ColourSwatch>(window, "Picture4")->BackColor(), 0);
        QCOMPARE(Find<QScrollBar>(window, "HScroll1")->value(), 1);
        QVERIFY(Find<QRadioButton>(window, "Option1")->isChecked());
        QVERIFY(!Find<QRadioButton>(window, "Option2")->isChecked());
    }

    // Tab walks the controls as the window reads, top to bottom and left to
    // right, reaching every one, and comes back to the document.
    void tabWalksTheControlsInTheirOrder() {
        WindowHarness harness;  // on fixture fonts of its own
        frmMain& window = harness.Shown();
        Find<QPushButton>(window, "Command2")->click();  // the panel's controls take part too
        // Tab enters the option group at its chosen button; arrows move inside it.
        QCOMPARE(Find(window, "Text3")->nextInFocusChain(), Find(window, "Option2"));
        // The walk starts in Text1, which has the focus at the start, so the first Tab lands on
        // Picture2 and the last of the 25 returns to Text1. That works only while Text1 lets Tab
        // move the focus instead of typing it.
        const QStringList expected = {
            "Picture2",   "VScroll1",        "Command5",   "Command4",  "Command3",
            "Command2",   "Command1",        "Option1",    "Text3",     "Picture3",
            "Picture4",   "ProportionalBox", "Text4",      "Text5",     "FitToTextBox",
            "HScroll1",   "TransparentBox",  "WrapBox",    "AlignBox",  "KernBox",
            "OutlineBox", "ShadowBox",       "TabSizeBox", "CanvasBox", "Text1"};
        QStringList visited;
        for (int i = 0; i < expected.size(); ++i) {
            // Each key goes to whichever control has the focus now, as on a real keyboard, and the
            // whole walk is compared at the end.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, expected);
    }

    void typingRendersOncePerKeystroke() {
        WindowHarness harness;  // on fixture fonts of its own
        frmMain& window = harness.Shown();
        auto* text1 = Find<QPlainTextEdit>(window, "Text1");
        // The initial document ends with a break, so the letters typed at its end start on a line
        // of their own and the expected text is a plain addition to it.
        text1->moveCursor(QTextCursor::End);
        QSignalSpy renders(&window, &frmMain::rendered);

        QTest::keyClick(text1, 'A');
        QCOMPARE(renders.count(), 1);
        QTest::keyClick(text1, Qt::Key_Return);
        QTest::keyClick(text1, 'B');
        QTest::keyClick(text1, Qt::Key_Return, Qt::ShiftModifier);  // a line separator
        QTest::keyClick(text1, 'C');
        // One render for each of the five keys: A, Return, B, Shift+Return and C. Breaks count
        // just like letters.
        QCOMPARE(renders.count(), 5);

        // Return and Shift+Return put different separators in the text box, but both come out as
        // CR LF in the document.
        const QString document = kInitialDocument + QStringLiteral("A\r\nB\r\nC");
        QCOMPARE(window.DocumentText(), document);
        const FontRecord& first = window.State().Fonts.at(0);
        QCOMPARE(ui::ToQImage(window.Surfaces().Output.Image()),
                 WindowHarness::Expected(document, first, WindowHarness::StartSettings(first)));
    }

    // The renderer is given CR LF for each line or paragraph separator of the
    // text box, wherever the separators fall in the text: first, last, side by
    // side, on either side of every 32nd character, or in a long run without any.
    void documentTextHasCrLfBreaks_data() {
        // A position is the number of letters before the separator, so 0 is the very start and 100
        // the very end of 100 letters. A position given three times makes three separators in a
        // row.
        QTest::addColumn<QList<int>>("breaks");  // where separators go, in 100 letters
        QTest::addColumn<int>("letters");
        QTest::newRow("none") << QList<int>{} << 100;
        QTest::newRow("first and last") << QList<int>{0, 100} << 100;
        QTest::newRow("side by side") << QList<int>{40, 40, 40} << 100;
        QTest::newRow("about 32") << QList<int>{30, 31, 32, 33} << 100;
        QTest::newRow("about 64") << QList<int>{62, 63, 64} << 100;
        QTest::newRow("every 16th") << QList<int>{16, 32, 48, 64, 80, 96} << 100;
        QTest::newRow("after a long run") << QList<int>{5000} << 5010;
    }
    void documentTextHasCrLfBreaks() {
        QFETCH(QList<int>, breaks);
        QFETCH(int, letters);
        QString typed;
        // Runs one step past the last letter so that a separator can also be placed at the end;
        // the check further down keeps that extra step from adding a letter.
        for (int letter = 0; letter <= letters; ++letter) {
            for (const int at : breaks) {
                // Enter makes a paragraph, Shift+Enter a line separator: both.
                if (at == letter) {
                    // The length so far picks the kind, and each separator changes that length, so
                    // neighbours alternate. For three at 40 the lengths are 40, 41 and 42, which
                    // gives paragraph, line, paragraph.
                    typed +=
                        typed.size() % 2 == 0 ? QChar::ParagraphSeparator : QChar::LineSeparator;
                }
            }
            // Repeats the alphabet: letter 25 is Z and letter 26 is A again. A lost or doubled
            // character next to a break therefore shows up in the comparison.
            if (letter < letters) typed += QChar(u'A' + letter % 26);
        }
        WindowHarness harness;  // on fixture fonts of its own
        frmMain& window = harness.Shown();
        auto* text1 = Find<QPlainTextEdit>(window, "Text1");
        text1->clear();
        // Inserted through a cursor so that both kinds of separator arrive in the text box: a
        // paragraph separator starts a new block, a line separator stays inside one.
        text1->textCursor().insertText(typed);
        QString expected = typed;
        expected.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
        expected.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
        QCOMPARE(window.DocumentText(), expected);
        // Checks the number of breaks against the row itself, apart from the expected text, which
        // is derived from the typed one.
        QCOMPARE(window.DocumentText().count(QStringLiteral("\r\n")), breaks.size());
    }

    // Replacing the whole text is one change and must give one render, however many lines it has.
    // A bare LF in the assigned text also comes out as CR LF.
    void assigningTheTextRendersOnce() {
        WindowHarness harness;  // on fixture fonts of its own
        frmMain& window = harness.Shown();
        QSignalSpy renders(&window, &frmMain::rendered);
        Find<QPlainTextEdit>(window, "Text1")->setPlainText(QStringLiteral("AB\nZ"));
        QCOMPARE(renders.count(), 1);
        QCOMPARE(window.DocumentText(), QStringLiteral("AB\r\nZ"));
    }

    void closingTheAboutBoxReloadsAndShowsTheStartValues() {
        WindowHarness harness;  // on fixture fonts of its own
        frmMain& window = harness.Shown();
        Find<QPushButton>(window, "Command2")->click();
        // Every setting is moved away from its start value first, a wrong entry included, so that
        // whatever the reload forgets to reset shows up below.
        harness.EnterInBox(Find(window, "Text3"), "2,2");
        harness.EnterInBox(Find(window, "Text4"), "9");
        harness.EnterInBox(Find(window, "Text5"), "oops");
        Find<QRadioButton>(window, "Option2")->click();
        Find<QScrollBar>(window, "HScroll1")->setValue(4);
        Find<QScrollBar>(window, "VScroll1")->setValue(2);
        // Each colour dialog needs its answer scripted just before the click that opens it: blue
        // for the background, then red for the other swatch.
        harness.dialog.Script({true, {}, RgbColour(0, 0, 255)});
        QTest::mouseClick(Find(window, "Picture4"), Qt::LeftButton);
        harness.dialog.Script({true, {}, RgbColour(255, 0, 0)});
        QTest::mouseClick(Find(window, "Picture3"), Qt::LeftButton);
        // The mark is still there after the font and the colours have changed, so its absence
        // later is the work of the reload.
        QVERIFY(Find<SettingBox>(window, "Text5")->IsMarkedInvalid());

        // Started after all the changes above, so the single render counted is the reload's own,
        // although it resets many controls.
        QSignalSpy renders(&window, &frmMain::rendered);
        CloseModalSoon();
        Find<QPushButton>(window, "Command5")->click();

        QCOMPARE(renders.count(), 1);
        const FontRecord& first = window.State().Fonts.at(0);
        QCOMPARE(window.State().CurrentFont, first);
        // The reload resets the settings but keeps the choice between Option1 and Option2. Option2
        // was clicked, so the expected settings are made with true, and Option2 must still be
        // checked below.
        QCOMPARE(window.State().Settings,
                 WindowHarness::StartSettings(first, true));  // NoIndents kept
        QCOMPARE(Find<QLabel>(window, "Label1")->text(), QStringLiteral("Font name: Alpha"));
        QCOMPARE(Find<QScrollBar>(window, "VScroll1")->value(), 1);
        QCOMPARE(Find<QScrollBar>(window, "HScroll1")->value(), 1);
        QCOMPARE(Find<QLineEdit>(window, "Text3")->text(), QStringLiteral("h,1"));
        QCOMPARE(Find<QLineEdit>(window, "Text4")->text(), QStringLiteral("3"));
        QCOMPARE(Find<QLineEdit>(window, "Text5")->text(), QStringLiteral("3"));
        QVERIFY(!Find<SettingBox>(window, "Text5")->IsMarkedInvalid());
        QCOMPARE(Find<ColourSwatch>(window, "Picture3")->BackColor(), 0xFFFFFF);
        QCOMPARE(Find<ColourSwatch>(window, "Picture4")->BackColor(), 0);
        QVERIFY(Find<QRadioButton>(window, "Option2")->isChecked());
        // The output surface keeps a background of its own, so it is checked besides the swatch
        // and the settings.
        QCOMPARE(window.Surfaces().Output.BackColor(), 0);
        QCOMPARE(ui::ToQImage(window.Surfaces().Output.Image()),
                 WindowHarness::Expected(kInitialDocument, first,
                                         WindowHarness::StartSettings(first, true)));
    }

    void aBrokenFontsDirectoryEndsTheProgramWithItsMessage_data() {
        QTest::addColumn<QByteArray>("descriptor");  // empty: no font at all
        // Only the start of the message is compared, so a row needs to give no more than the part
        // that is fixed.
        QTest::addColumn<QString>("textStart");
        QTest::newRow("no fonts") << QByteArray()
                                  << "No fonts in Fonts directory or file(s) is(are) corrupted";
        // The descriptor stops after two lines, so loading begins and then fails. In the row above
        // nothing is written, and the directory stays empty.
        QTest::newRow("descriptor ends early")
            << QByteArray("sz:3,5\r\nchrs:AB\r\n")
            << "Error #62 during load. Font directory or file(s) maybe corrupted\r\n\r\n";
    }

    void aBrokenFontsDirectoryEndsTheProgramWithItsMessage() {
        QFETCH(QByteArray, descriptor);
        QFETCH(QString, textStart);
        QTemporaryDir directory;
        if (!descriptor.isEmpty()) {
            // The file closes at the end of this block, which puts its bytes on disk before the
            // window loads the directory.
            QDir(directory.path()).mkpath("Broken");
            QFile file(directory.filePath("Broken/font.dat"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(descriptor);
        }
        WindowHarness harness(directory.path());
        harness.Window().show();

        // The order matters: the user is told first, then the program ends, and each happens once.
        // This check also makes sure that there is a message to read on the next line.
        QCOMPARE(harness.messages.events, QStringList({"show", "end"}));
        const fixture::RecordingMessages::Message& message = harness.messages.messages.at(0);
        QVERIFY2(message.text.startsWith(textStart), qPrintable(message.text));
        QCOMPARE(message.style, ui::Messages::kWarning);
        QCOMPARE(message.caption, QStringLiteral("Glyphoria 1.00"));
        // The failure must stop the window before it draws anything.
        QCOMPARE(harness.Window().RenderCount(), 0);
    }

    void exitAndTheCloseBoxEndTheProgram() {
        // Both windows use the same fonts, one after the other: the inner blocks destroy the first
        // harness before the second is made.
        fixture::FixtureFonts fonts;
        {
            WindowHarness harness(fonts.Path());
            QVERIFY(harness.ShowAndActivate());
            Find<QPushButton>(harness.Window(), "Command1")->click();
            // One "end" and no more: leaving through the button must not report the end again as
            // the window goes away.
            QCOMPARE(harness.messages.events, QStringList({"end"}));
        }
        {
            WindowHarness harness(fonts.Path());
            QVERIFY(harness.ShowAndActivate());
            harness.Window().close();
            QCOMPARE(harness.messages.events, QStringList({"end"}));
            QCOMPARE(harness.messages.exitCodes, QList<int>({0}));
        }
    }

    void anUnreadableStripIsToldInTheWindowAndTheProgramGoesOn() {
        WindowHarness harness;  // on fixture fonts of its own
        frmMain& window = harness.Shown();
        const QString strip = harness.Fonts().StripPath("Alpha");
        // The window has already drawn with this strip, so the next keystroke must notice that it
        // is gone and not go on with what was read before.
        QVERIFY(QFile::rename(strip, strip + ".away"));

        QTest::keyClick(Find(window, "Text1"), Qt::Key_X);
        auto* label = Find<QLabel>(window, "Label1");
        QVERIFY2(label->toolTip().contains("font.bmp"), qPrintable(label->toolTip()));
        // Only the start is compared, as the label may say more while the strip can't be read.
        // Once it is back, the text must match exactly.
        QVERIFY(label->text().startsWith("Font name: Alpha"));
        // No pixel of the earlier picture may remain: the output is plain background, not text
        // that no longer fits the document.
        QCOMPARE(PixelsUnlike(ui::ToQImage(window.Surfaces().Output.Image()), qRgb(0, 0, 0)), 0);
        QVERIFY(harness.messages.events.isEmpty());

        // With the strip back in place, the next keystroke alone has to bring the picture back and
        // clear the label's tool tip, without a reload.
        QVERIFY(QFile::rename(strip + ".away", strip));
        QTest::keyClick(Find(window, "Text1"), Qt::Key_Y);
        QCOMPARE(label->text(), QStringLiteral("Font name: Alpha"));
        QVERIFY(label->toolTip().isEmpty());
        QVERIFY(PixelsUnlike(ui::ToQImage(window.Surfaces().Output.Image()), qRgb(0, 0, 0)) > 0);
    }

    // The window grows downwards where the screen has room below it, and
    // moves up, as little as needed, where it would reach past the bottom.
    void moreAndLessAlternateOverThreeClicks_data() {
        QTest::addColumn<bool>("nearTheBottom");
        QTest::newRow("room below") << false;
        QTest::newRow("near the screen's bottom") << true;
    }
    void moreAndLessAlternateOverThreeClicks() {
        QFETCH(bool, nearTheBottom);
        WindowHarness harness;  // on fixture fonts of its own
        frmMain& window = harness.Shown();
        const QRect screen = window.screen()->availableGeometry();
        // Leaves about 600 pixels below the window's top: enough for its start height of 576 but
        // not for the extended 727, so opening the panel has to move it up.
        window.move(window.x(), nearTheBottom ? screen.bottom() - 600 : screen.top());
        auto* command2 = Find<QPushButton>(window, "Command2");
        QSignalSpy renders(&window, &frmMain::rendered);
        // Opening the panel adds 151 pixels to the height, from 576 to 727. The third step repeats
        // the first, to show that closing the panel restores everything that opening it needs.
        const struct {
            const char* caption;
            bool extended;
            int height;
            bool panel;
        } steps[] = {{"Less <<", true, 727, true},
                     {"More >>", false, 576, false},
                     {"Less <<", true, 727, true}};
        const int top = window.geometry().top();
        std::optional<int> movedTo;  // where the first More >> put it
        for (const auto& step : steps) {
            command2->click();
            // The caption carries an & to mark its Alt letter, which is taken out of the copy so
            // that the row can state the words alone.
            QCOMPARE(command2->text().remove(u'&'), QString::fromLatin1(step.caption));
            QCOMPARE(window.IsExtended(), step.extended);
            QCOMPARE(window.size(), QSize(506, step.height));
            // The frame counts here, not just the contents, so the borders have to stay on the
            // screen as well.
            QVERIFY(window.frameGeometry().bottom() <= screen.bottom());
            if (!nearTheBottom) {
                QCOMPARE(window.geometry().top(), top);
            } else if (!movedTo) {
                // Only the first step gets here, where the top has to rise from its old place.
                // Later steps must find the window exactly where this one left it.
                QVERIFY(window.geometry().top() < top);
                movedTo = window.geometry().top();
            } else {
                QCOMPARE(window.geometry().top(), *movedTo);  // never back down by itself
            }
            QCOMPARE(Find(window, "HScroll1")->isVisible(), step.panel);
            QCOMPARE(Find(window, "Text3")->isVisible(), step.panel);
        }
        // Opening and closing the panel changes only the window's size, so the picture must not be
        // drawn again.
        QCOMPARE(renders.count(), 0);
    }
};

GLYPHORIA_REGISTER_TEST(MainWindowStartTest);
#include "MainWindowStartTest.moc"
