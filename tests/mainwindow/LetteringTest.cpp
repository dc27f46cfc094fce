// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// The lettering row of the settings panel: the wrap width and the
// alignment, the same settings and the same picture as the command line's.

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "FixtureFonts.h"
#include "TestRegistry.h"
#include "WindowHarness.h"
#include "mainwindow/SettingBox.h"
#include "render/PictureJob.h"
#include "ui/QtPicture.h"

using namespace glyphoria;
using namespace glyphoria::mainwindow;

namespace {

// Works the lettering controls of the main window as a user would and checks that the window and
// the command line agree on the result. A typical test shows a window through WindowHarness, opens
// the settings panel with Command2, sets a document, fills in boxes, then looks at the window's
// state and picture. SavedPictures does the end-to-end half: it saves the window's picture and
// runs glyphoria-render on the same text and fonts, so the two files can be compared byte for
// byte. The tests of wrong entries check instead that the box is marked and the setting left
// alone.
const QString kParagraph = QStringLiteral("AB BA AAB-BAB A\r\nB\r\n");
// Columns of numbers: a tab stop apart from the cell before it, and right on one.
const QString kTable = QStringLiteral("A\tB\tAB\r\nAAAA\tB\r\n\tBA\r\n");

// A file that can't be opened gives the same empty array as an empty file. Callers of
// SavedPictures therefore check that the window's bytes aren't empty before they compare, or two
// missing files would pass as equal.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives -1 when the program doesn't finish within 60 seconds, which includes a program that
// couldn't be started at all. SavedPictures takes any result but 0 as a failure.
int RunRender(const QStringList& arguments) {
    QProcess render;
    render.start(QStringLiteral(GLYPHORIA_RENDER_PROGRAM), arguments);
    if (!render.waitForFinished(60000)) return -1;
    return render.exitCode();
}

// Saves the window's picture with Save..., and has glyphoria-render make the
// picture of the same document with `options` on the fonts of `fonts`: the
// bytes of the two files, the window's first.
std::pair<QByteArray, QByteArray> SavedPictures(WindowHarness& harness, frmMain& window,
                                                const QString& fonts, const QStringList& options) {
    // The directory and both pictures go away when this function returns, so the bytes are read
    // here and handed back by value, not as paths.
    QTemporaryDir files;
    const QString fromWindow = files.filePath("window.bmp");
    // The dialog's answer has to be in place before the click, because the click asks for the file
    // name straight away.
    harness.dialog.Script({true, fromWindow, 0, 0});
    Find<QPushButton>(window, "Command3")->click();
    const QString text = files.filePath("text.txt");
    QFile file(text);
    if (!file.open(QIODevice::WriteOnly)) return {};
    // Written without QIODevice::Text, so the CR LF breaks of DocumentText reach the command line
    // as they are, with no translation by the platform.
    file.write(window.DocumentText().toUtf8());
    // Closing flushes the text to disk before the other process reads it.
    file.close();
    const QString fromCommandLine = files.filePath("cli.bmp");
    const int code = RunRender(QStringList{"--fonts", fonts} + options +
                               QStringList{"-o", fromCommandLine, text});
    // A failed run gives the word "failed" instead of nothing, so it can't match the window's file
    // and is easy to tell in the test's output.
    return {Bytes(fromWindow), code == 0 ? Bytes(fromCommandLine) : QByteArray("failed")};
}

// The panel open, the paragraph in the document.
void ShowParagraph(frmMain& window) {
    // Command2 opens the panel on one click and closes it on the next, so call this once for each
    // window. The panel must be open before its boxes can take keys or clicks.
    Find<QPushButton>(window, "Command2")->click();
    Find<QPlainTextEdit>(window, "Text1")->setPlainText(kParagraph);
}

// Chooses an alignment as a user does: Alt+G, then the arrow keys.
void ChooseAlignment(frmMain& window, int index) {
    QTest::keyClick(&window, Qt::Key_G, Qt::AltModifier);
    // The index must be one that the box holds. The loops below press one arrow key for each step,
    // so going from 0 to 2 takes two Down keys; past the last entry Down moves nothing and the
    // loop would not end.
    auto* box = Find<QComboBox>(window, "AlignBox");
    QTRY_VERIFY(box->hasFocus());
    while (box->currentIndex() < index) QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > index) QTest::keyClick(box, Qt::Key_Up);
}

}  // namespace

// Qt Test runs each private slot as a test, once for each row that the slot of the same name
// ending in _data adds. The tests build their own WindowHarness, so no setting carries over from
// one row or test to the next.
class LetteringTest : public QObject {
    Q_OBJECT

private slots:
    void thePanelSetsTheLettering_data() {
        QTest::addColumn<QString>("wrap");
        // The number is both the index in AlignBox and the value of Alignment: 1 goes with --align
        // centre and 2 with --align right. Rows that keep 0 need no --align, and a wrap of 0 needs
        // no --wrap.
        QTest::addColumn<int>("align");
        QTest::addColumn<bool>("fit");
        QTest::addColumn<QStringList>("options");  // glyphoria-render's for the same picture
        QTest::newRow("wrap") << "20" << 0 << false << QStringList{"--wrap", "20"};
        QTest::newRow("wrap, centred, fitted")
            << "20" << 1 << true << QStringList{"--wrap", "20", "--align", "centre", "--fit"};
        QTest::newRow("right, no wrap") << "0" << 2 << false << QStringList{"--align", "right"};
        QTest::newRow("the picture's width, right")
            << "picture" << 2 << false << QStringList{"--wrap", "picture", "--align", "right"};
    }
    void thePanelSetsTheLettering() {
        QFETCH(QString, wrap);
        QFETCH(int, align);
        QFETCH(bool, fit);
        QFETCH(QStringList, options);
        WindowHarness harness;
        QTemporaryDir files;
        frmMain& window = harness.Shown();
        ShowParagraph(window);
        // Kept from before any setting changes. The later check against it proves that the
        // settings reach the picture; without it, a setting ignored everywhere would still compare
        // equal.
        const QImage plain = window.PictureAsShown();
        if (fit) Find<QCheckBox>(window, "FitToTextBox")->click();
        harness.EnterInBox(Find(window, "WrapBox"), wrap);
        ChooseAlignment(window, align);
        // The cast ties the order of the entries in AlignBox to the order of the Alignment values,
        // so reordering either one alone fails here.
        QCOMPARE(window.State().Settings.Align, static_cast<Alignment>(align));
        // The word "picture" is stored as the special value kWrapAtPicture, while a number is
        // stored as typed: "20" gives 20.
        QCOMPARE(window.State().Settings.WrapWidth,
                 wrap == "picture" ? RenderSettings::kWrapAtPicture : wrap.toInt());
        QVERIFY(window.PictureAsShown() != plain);
        // Draws the picture straight from the window's state, without the window. The frame is
        // passed apart from the settings, so it has to follow the fit column by hand.
        const PictureJob job(window.DocumentText(), window.State().CurrentFont,
                             window.State().Settings,
                             fit ? PictureFrame::Fitted() : PictureFrame::Window());
        QCOMPARE(window.PictureAsShown(), ui::ToQImage(job.Picture().Value()));

        const auto [fromWindow, fromCommandLine] =
            SavedPictures(harness, window, harness.Fonts().Path(), options);
        QVERIFY(!fromWindow.isEmpty());
        QCOMPARE(fromWindow, fromCommandLine);
    }

    // The outline and shadow boxes take what --outline and --shadow take.
    void theEffectsBoxesAreTheCommandLines_data() {
        // An empty outline or shadow leaves that effect off, and its row then has no option for
        // it. Every row passes --back white because the test turns the window's background white;
        // on the black start background a black outline could not be seen.
        QTest::addColumn<QString>("outline");
        QTest::addColumn<QString>("shadow");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("outline") << "black,1,8"
                                 << "" << QStringList{"--outline", "black,1,8", "--back", "white"};
        QTest::newRow("4 neighbours, shadow")
            << "#FF0000,2,4"
            << "gray,1,2"
            << QStringList{"--outline", "#FF0000,2,4", "--shadow", "gray,1,2", "--back", "white"};
        QTest::newRow("shadow, fitted")
            << ""
            << "navy,-2,1" << QStringList{"--shadow", "navy,-2,1", "--back", "white", "--fit"};
    }
    void theEffectsBoxesAreTheCommandLines() {
        QFETCH(QString, outline);
        QFETCH(QString, shadow);
        QFETCH(QStringList, options);
        WindowHarness harness;
        QTemporaryDir files;
        frmMain& window = harness.Shown();
        ShowParagraph(window);
        // Answers the colour dialog that the click on Picture4 opens, so it must come before the
        // click.
        harness.dialog.Script({true, {}, RgbColour(255, 255, 255)});
        QTest::mouseClick(Find(window, "Picture4"), Qt::LeftButton);
        QCOMPARE(window.State().Settings.BackColor, RgbColour(255, 255, 255));
        // The row's own options decide whether the box is ticked, so the window and the command
        // line can't disagree about fitting.
        if (options.contains("--fit")) Find<QCheckBox>(window, "FitToTextBox")->click();
        // Taken after the background and the fitting are set, so that a difference from it can
        // come only from the outline or the shadow.
        const QImage plain = window.PictureAsShown();
        harness.EnterInBox(Find(window, "OutlineBox"), outline);
        harness.EnterInBox(Find(window, "ShadowBox"), shadow);
        QVERIFY(window.PictureAsShown() != plain);
        // Neither box may be marked, and that covers the rows that leave one empty: here an empty
        // entry is a valid way to say no effect.
        QVERIFY(!Find<SettingBox>(window, "OutlineBox")->IsMarkedInvalid());
        QVERIFY(!Find<SettingBox>(window, "ShadowBox")->IsMarkedInvalid());
        const auto [fromWindow, fromCommandLine] =
            SavedPictures(harness, window, harness.Fonts().Path(), options);
        QVERIFY(!fromWindow.isEmpty());
        QCOMPARE(fromWindow, fromCommandLine);
    }

    // On a font whose pairs close up: an L and a T, the bar over the foot.
    void kerningComesFromItsBox() {
        QTemporaryDir files;
        // The picture is 11 columns wide: a 5-column L, a dividing column and a 5-column T. In the
        // top row the L has ink in its first column only, under which the T's bar can slide left;
        // in the bottom row the L's foot runs the whole width while the T has just its stem. Equal
        // cells thus leave a gap that kerning can close.
        fixture::WriteDescriptor(fixture::WriteFont(
            files.filePath("fonts/Kern"),
            fixture::Picture({"xxxxxxxxxxx", "r....xrrrrr", "r....x..r..", "rrrrrx..r.."}), 5, 3,
            QStringLiteral("LT"), kPicFont, fixture::kKey, kBinaryCompare));
        // The font is written before the window is made, since the window loads its fonts as it
        // starts. The directory is declared first so that it outlives the window.
        WindowHarness harness(FontFolders(files.filePath("fonts")));
        frmMain& window = harness.Shown();
        Find<QPushButton>(window, "Command2")->click();
        Find<QPlainTextEdit>(window, "Text1")->setPlainText(QStringLiteral("LTLT\r\n"));
        // Proportional spacing goes on before the first picture is taken, so the change seen later
        // is due to kerning alone.
        Find<QCheckBox>(window, "ProportionalBox")->click();
        const QImage apart = window.PictureAsShown();
        QTest::keyClick(&window, Qt::Key_K, Qt::AltModifier);
        // A button's shortcut runs an animated click, which ticks the box after a short delay, so
        // the test waits for the tick instead of reading it at once.
        QTRY_VERIFY(Find<QCheckBox>(window, "KernBox")->isChecked());
        QVERIFY(window.State().Settings.AutoKern);
        QVERIFY(window.PictureAsShown() != apart);
        const auto [fromWindow, fromCommandLine] =
            SavedPictures(harness, window, files.filePath("fonts"),
                          QStringList{"--proportional", "--kern", "auto"});
        QVERIFY(!fromWindow.isEmpty());
        QCOMPARE(fromWindow, fromCommandLine);
    }

    // Entries that lack parts or have one out of range, such as "red,0" and "red", must mark their
    // box and leave both effects unset, with no message box.
    void aWrongEffectIsMarked() {
        WindowHarness harness;
        frmMain& window = harness.Shown();
        ShowParagraph(window);
        harness.EnterInBox(Find(window, "OutlineBox"), "red,0");
        QVERIFY(Find<SettingBox>(window, "OutlineBox")->IsMarkedInvalid());
        harness.EnterInBox(Find(window, "ShadowBox"), "red");
        QVERIFY(Find<SettingBox>(window, "ShadowBox")->IsMarkedInvalid());
        QVERIFY(!window.State().Settings.Outline && !window.State().Settings.Shadow);
        QVERIFY(harness.messages.events.isEmpty());
    }

    void aWrongWidthIsMarkedAndChangesNothing_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("negative") << "-4";
        QTest::newRow("a word") << "wide";
        QTest::newRow("too large") << "40000";
    }
    void aWrongWidthIsMarkedAndChangesNothing() {
        QFETCH(QString, text);
        WindowHarness harness;
        frmMain& window = harness.Shown();
        ShowParagraph(window);
        // A valid width other than the start value goes in first. With the start value 0 still in
        // place, a wrong entry that reset the width would look the same as one that was ignored.
        harness.EnterInBox(Find(window, "WrapBox"), "12");
        harness.EnterInBox(Find(window, "WrapBox"), text);
        QVERIFY(Find<SettingBox>(window, "WrapBox")->IsMarkedInvalid());
        QCOMPARE(window.State().Settings.WrapWidth, 12);
        QVERIFY(harness.messages.events.isEmpty());
    }

    void aboutStartsTheLetteringAfresh() {
        WindowHarness harness;
        frmMain& window = harness.Shown();
        ShowParagraph(window);
        harness.EnterInBox(Find(window, "WrapBox"), "12");
        ChooseAlignment(window, 2);
        // Queued before the click, because the click doesn't return until the About box is closed.
        // The timer fires inside the dialog's own event loop and rejects it from there.
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        Find<QPushButton>(window, "Command5")->click();
        // The controls and the state are checked separately, as either could be reset without the
        // other.
        QCOMPARE(Find<SettingBox>(window, "WrapBox")->text(), QStringLiteral("0"));
        QCOMPARE(Find<QComboBox>(window, "AlignBox")->currentIndex(), 0);
        QCOMPARE(window.State().Settings.WrapWidth, 0);
        QCOMPARE(window.State().Settings.Align, Alignment::Left);
    }

    // The window's tab stops are the command line's, in fixed and proportional spacing.
    void theTabSizeBoxSetsTheTabStops_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("proportional");
        QTest::addColumn<bool>("fit");
        // What the typed text must be read as: blanks around a number are dropped, so " 3 " gives
        // 3. No row uses 8, because that is the start value and the picture has to change.
        QTest::addColumn<int>("tabSize");
        QTest::newRow("every cell") << "1" << false << false << 1;
        QTest::newRow("every 4") << "4" << false << false << 4;
        QTest::newRow("blanks around") << " 3 " << false << true << 3;
        QTest::newRow("every 4, proportional") << "4" << true << false << 4;
        QTest::newRow("every 2, proportional, fitted") << "2" << true << true << 2;
        QTest::newRow("the largest, fitted") << "256" << false << true << 256;
    }
    void theTabSizeBoxSetsTheTabStops() {
        QFETCH(QString, text);
        QFETCH(bool, proportional);
        QFETCH(bool, fit);
        QFETCH(int, tabSize);
        WindowHarness harness;
        frmMain& window = harness.Shown();
        Find<QPushButton>(window, "Command2")->click();
        Find<QPlainTextEdit>(window, "Text1")->setPlainText(kTable);
        // The options grow along with the clicks below, so each box ticked in the window has its
        // counterpart on the command line.
        QStringList options{"--tab-size", QString::number(tabSize)};
        if (proportional) {
            Find<QCheckBox>(window, "ProportionalBox")->click();
            options << "--proportional";
        }
        if (fit) {
            Find<QCheckBox>(window, "FitToTextBox")->click();
            options << "--fit";
        }
        // The picture with the start value of 8, taken after the spacing and fitting are chosen.
        // In the first line of kTable the B after the first tab starts at cell 8 here, and at cell
        // 4 once the size is 4.
        const QImage everyEight = window.PictureAsShown();
        harness.EnterInBox(Find(window, "TabSizeBox"), text);
        QVERIFY(!Find<SettingBox>(window, "TabSizeBox")->IsMarkedInvalid());
        QCOMPARE(window.State().Settings.TabSize, tabSize);
        QVERIFY(window.PictureAsShown() != everyEight);
        const auto [fromWindow, fromCommandLine] =
            SavedPictures(harness, window, harness.Fonts().Path(), options);
        QVERIFY(!fromWindow.isEmpty());
        QCOMPARE(fromWindow, fromCommandLine);
    }

    // The rows sit just outside the valid range of 1 to 256 where they can: 0 and 257 are refused.
    // An empty box is refused too, unlike an empty outline or shadow box.
    void aWrongTabSizeIsMarkedAndChangesNothing_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-2";
        QTest::newRow("above the largest") << "257";
        QTest::newRow("a word") << "eight";
        QTest::newRow("empty") << "";
    }
    void aWrongTabSizeIsMarkedAndChangesNothing() {
        QFETCH(QString, text);
        WindowHarness harness;
        frmMain& window = harness.Shown();
        Find<QPushButton>(window, "Command2")->click();
        Find<QPlainTextEdit>(window, "Text1")->setPlainText(kTable);
        auto* box = Find<SettingBox>(window, "TabSizeBox");
        // Starts from 4, not the start value 8, so that a wrong entry falling back to 8 would be
        // noticed in both the setting and the picture.
        harness.EnterInBox(box, "4");
        const QImage everyFour = window.PictureAsShown();
        harness.EnterInBox(box, text);
        QVERIFY(box->IsMarkedInvalid());
        QVERIFY(!box->toolTip().startsWith(box->accessibleName() + ": "));  // the reason
        QCOMPARE(window.State().Settings.TabSize, 4);
        QCOMPARE(window.PictureAsShown(), everyFour);
        QVERIFY(harness.messages.events.isEmpty());
        // The mark isn't permanent: the next valid entry in the same box clears it.
        harness.EnterInBox(box, "5");
        QVERIFY(!box->IsMarkedInvalid());
    }

    // Every load starts from tab stops every 8 cells, and the box says so.
    void aboutStartsTheTabStopsAfresh() {
        WindowHarness harness;
        frmMain& window = harness.Shown();
        Find<QPushButton>(window, "Command2")->click();
        // The same pointer is read again after the About box closes, so the reload has to refill
        // this box and not put a new one in its place.
        auto* box = Find<SettingBox>(window, "TabSizeBox");
        QCOMPARE(box->text(), QStringLiteral("8"));
        harness.EnterInBox(box, "3");
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        Find<QPushButton>(window, "Command5")->click();
        QCOMPARE(box->text(), QStringLiteral("8"));
        QCOMPARE(window.State().Settings.TabSize, 8);
    }

    void theRowHasNamesAndLetters() {
        WindowHarness harness;
        frmMain& window = harness.Shown();
        Find<QPushButton>(window, "Command2")->click();
        // The name is passed to each check so that a failure says which control it was about.
        // Accessible names and descriptions are what screen readers announce.
        for (const char* name :
             {"WrapBox", "AlignBox", "OutlineBox", "ShadowBox", "KernBox", "TabSizeBox"}) {
            QWidget* control = Find(window, name);
            QVERIFY2(control->isVisible(), name);
            QVERIFY2(!control->accessibleName().isEmpty(), name);
            QVERIFY2(!control->accessibleDescription().isEmpty(), name);
        }
        // Alt+W and Alt+B must lead to their boxes while the panel is open. Alt+G and Alt+K are
        // pressed in the alignment and kerning tests.
        QTest::keyClick(&window, Qt::Key_W, Qt::AltModifier);
        QTRY_VERIFY(Find(window, "WrapBox")->hasFocus());
        QTest::keyClick(&window, Qt::Key_B, Qt::AltModifier);
        QTRY_VERIFY(Find(window, "TabSizeBox")->hasFocus());
    }
};

GLYPHORIA_REGISTER_TEST(LetteringTest);
#include "LetteringTest.moc"
