// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

// Whole pictures: Fit to text sizes the picture to the text as the command
// line's --fit does, shows it in a scroll area, and Save and Copy take all of
// it; the note while the normal picture cuts the text off; the window that
// grows; proportional spacing from its check box.

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "FixtureFonts.h"
#include "QtPictures.h"
#include "TestRegistry.h"
#include "WindowHarness.h"
#include "picturefiles/PictureFormat.h"
#include "render/PictureJob.h"
#include "render/TransparencyMask.h"
#include "ui/QtPicture.h"

using namespace glyphoria;
using namespace glyphoria::mainwindow;

namespace {

// Thirty lines of capitals and digits: far more than the window's picture holds at zoom 3.
QString LongText() {
    QString text;
    for (int line = 0; line < 30; ++line) {
        text +=
            QStringLiteral("LINE %1 OF THE LONG TEXT 0123456789\r\n").arg(line, 2, 10, QChar(u'0'));
    }
    return text;
}

// A file that cannot be opened gives an empty array, and two empty arrays compare equal. The
// callers therefore check the renderer's exit code before they compare what was written.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The name is fixed, so a second call with the same folder replaces the first text. The file is
// opened without the Text flag, which keeps line ends as they are on every platform, and it is
// closed on return, before the renderer is started to read it.
QString WriteText(const QTemporaryDir& dir, const QString& text) {
    const QString path = dir.filePath("text.txt");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(text.toUtf8());
    return path;
}

// Runs the command-line renderer; its exit code.
int RunRender(const QStringList& arguments) {
    QProcess render;
    render.start(QStringLiteral(GLYPHORIA_RENDER_PROGRAM), arguments);
    // -1 stands for a renderer that did not start or did not end within a minute. The tests
    // compare with 0, so both show up as a failure and not as a hang.
    if (!render.waitForFinished(60000)) return -1;
    return render.exitCode();
}

bool RenderKnows(const QString& option) {
    QProcess render;
    render.start(QStringLiteral(GLYPHORIA_RENDER_PROGRAM), {"--help"});
    // The result of the wait is not looked at: a program that cannot run leaves its output empty,
    // the option is not found, and the caller takes it as not supported.
    render.waitForFinished(30000);
    return render.readAllStandardOutput().contains(option.toLatin1());
}

// A window showing the long text at zoom 3, its panel open.
void ShowLongText(frmMain& window) {
    // This button toggles the panel, so the helper is meant for a fresh window whose panel is
    // still closed; a second call would close it again.
    Find<QPushButton>(window, "Command2")->click();
    Find<QScrollBar>(window, "HScroll1")->setValue(3);
    Find<QPlainTextEdit>(window, "Text1")->setPlainText(LongText());
}

}  // namespace

// Each test slot builds its own WindowHarness, so no window state passes from one to the next, and
// works the window through its widgets, found by object name. Command2 opens and closes the panel,
// Command3 saves and Command5 opens the modal About box. A slot ending in _data fills the table
// for the slot of the same name, which Qt Test then runs once per row.
class FitToTextTest : public QObject {
    Q_OBJECT

private slots:
    void theWholeTextIsShownAtTheFittedSize() {
        WindowHarness harness;
        frmMain& window = harness.Shown();
        ShowLongText(window);
        QCOMPARE(window.PictureAsShown().size(), QSize(453, 293));  // cut off
        // What is copied states the resolution of the files.
        QCOMPARE(window.PictureAsShown().dotsPerMeterX(), PictureFormat::kPixelsPerMetre);
        QCOMPARE(window.PictureAsShown().dotsPerMeterY(), PictureFormat::kPixelsPerMetre);

        // The spy starts only after the text and the zoom are set, so their renders are not
        // counted and the tick alone must account for exactly one.
        QSignalSpy renders(&window, &frmMain::rendered);
        // Alt+F goes through the check box's own shortcut. Qt may carry that out as a short
        // animated click, so the tick can arrive after keyClick returns; hence the QTRY below.
        QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(Find<QCheckBox>(window, "FitToTextBox")->isChecked());
        QCOMPARE(renders.count(), 1);
        // The expected picture is made apart from the window's own drawing, from the same text,
        // font and settings but with the fitted frame. The height check further down makes sure
        // that this picture really is larger than the normal one.
        const PictureJob fitted(window.DocumentText(), window.State().CurrentFont,
                                window.State().Settings, PictureFrame::Fitted());
        const Result<QImage> expected = fixture::ToQt(fitted.Picture());
        QVERIFY(expected.Ok());
        QVERIFY(expected.Value().height() > 293);
        QCOMPARE(window.PictureAsShown(), expected.Value());
        // Larger than the box: it scrolls, and the wheel scrolls it.
        QVERIFY(Find<PictureBox>(window, "Picture2")->verticalScrollBar()->maximum() > 0);
        QWidget* viewport = Find<PictureBox>(window, "Picture2")->viewport();
        const QPointF at(viewport->rect().center());
        // One wheel notch towards the user is -120 in the angle delta; the pixel delta stays
        // empty, as with an ordinary mouse. sendEvent delivers at once, so the scroll position can
        // be read straight after it.
        QWheelEvent back(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &back);
        QVERIFY(Find<PictureBox>(window, "Picture2")->verticalScrollBar()->value() > 0);
        QCOMPARE(int(window.State().Settings.Zoom), 3);  // the plain wheel does not zoom

        // Off again: the window's picture as before.
        Find<QCheckBox>(window, "FitToTextBox")->click();
        QCOMPARE(window.PictureAsShown().size(), QSize(453, 293));
        // Equal size alone would also pass with stale contents, so the pixels are compared with
        // the output surface too.
        QCOMPARE(window.PictureAsShown(), ui::ToQImage(window.Surfaces().Output.Image()));
    }

    void aNoteTellsWhileTheTextRunsPastThePicture() {
        WindowHarness harness;
        frmMain& window = harness.Shown();
        const QString note = QStringLiteral("The text runs past the picture");
        // Checked before any text is set, so that the note found later is known to come from the
        // long text.
        QVERIFY(!Find<QLabel>(window, "FontNotesLabel")->toolTip().contains(note));
        ShowLongText(window);
        QVERIFY(Find<QLabel>(window, "FontNotesLabel")->isVisible());
        QVERIFY2(Find<QLabel>(window, "FontNotesLabel")
                     ->toolTip()
                     .contains(note + ": tick Fit to text to save all of it"),
                 qPrintable(Find<QLabel>(window, "FontNotesLabel")->toolTip()));
        Find<QCheckBox>(window, "FitToTextBox")->click();
        // Only the tool tip is checked here, not whether the label shows, since the label may
        // still carry other notes.
        QVERIFY(!Find<QLabel>(window, "FontNotesLabel")->toolTip().contains(note));
        Find<QCheckBox>(window, "FitToTextBox")->click();
        QVERIFY(Find<QLabel>(window, "FontNotesLabel")->toolTip().contains(note));
        // With a short text at zoom 1 nothing runs past the picture and no other note is left, so
        // the label itself must go, not just its sentence.
        Find<QScrollBar>(window, "HScroll1")->setValue(1);
        Find<QPlainTextEdit>(window, "Text1")->setPlainText(QStringLiteral("SHORT"));
        QVERIFY(!Find<QLabel>(window, "FontNotesLabel")->isVisible());
    }

    // Save with Fit to text writes the file glyphoria-render --fit writes.
    void saveWritesWhatTheCommandLineFitWrites_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("transparent");
        // The command line gets no format option, only the output name, so the suffix is what
        // tells it BMP from PNG. Two rows can share whole.png because each run has its own
        // temporary folder.
        QTest::newRow("BMP") << "whole.bmp" << false;
        QTest::newRow("PNG") << "whole.png" << false;
        QTest::newRow("PNG, transparent") << "whole.png" << true;
    }
    void saveWritesWhatTheCommandLineFitWrites() {
        QFETCH(QString, name);
        QFETCH(bool, transparent);
        WindowHarness harness;
        QTemporaryDir files;
        frmMain& window = harness.Shown();
        ShowLongText(window);
        Find<QCheckBox>(window, "FitToTextBox")->click();
        if (transparent) Find<QCheckBox>(window, "TransparentBox")->click();
        const QString fromWindow = files.filePath("window-" + name);
        // The answer must be in place before the click, as the save asks for the file name while
        // the click is still being handled.
        harness.dialog.Script({true, fromWindow, 0, 0});
        Find<QPushButton>(window, "Command3")->click();
        QVERIFY(harness.messages.events.isEmpty());

        const QString fromCommandLine = files.filePath("cli-" + name);
        // The text is taken from the window and not from LongText(), because the editor may hold
        // line ends in its own form; both programs must start from the same characters. Font
        // folder and zoom 3 repeat what the window was given.
        QStringList arguments{"--fonts",       harness.Fonts().Path(),
                              "--zoom",        "3",
                              "--fit",         "-o",
                              fromCommandLine, WriteText(files, window.DocumentText())};
        if (transparent) arguments.prepend("--transparent");
        QCOMPARE(RunRender(arguments), 0);
        QCOMPARE(Bytes(fromWindow), Bytes(fromCommandLine));
        // Two equally cut-off pictures would also match byte for byte. More than 586 rows, twice
        // the normal height, shows that the saved file holds the fitted picture.
        QVERIFY(QImage(fromWindow).height() > 293 * 2);
    }

    void copyTakesTheWholePicture() {
        WindowHarness harness;
        frmMain& window = harness.Shown();
        ShowLongText(window);
        Find<QCheckBox>(window, "FitToTextBox")->click();
        // Ctrl+C means the picture only while the picture box has the focus; in the text field it
        // would copy text.
        Find<PictureBox>(window, "Picture2")->setFocus();
        // The clipboard outlives the window, so a picture left there earlier could pass for this
        // copy.
        QApplication::clipboard()->clear();
        QTest::keyClick(Find<PictureBox>(window, "Picture2"), Qt::Key_C, Qt::ControlModifier);
        const QImage copied = QApplication::clipboard()->image();
        QCOMPARE(copied.size(), window.PictureAsShown().size());
        QVERIFY(copied.height() > 293);
    }

    void aboutUnticksTheNewBoxes() {
        WindowHarness harness;
        frmMain& window = harness.Shown();
        ShowLongText(window);
        Find<QCheckBox>(window, "FitToTextBox")->click();
        Find<QCheckBox>(window, "ProportionalBox")->click();
        QVERIFY(window.State().Settings.Proportional);
        // The click below does not return until the About box is closed. The timer is queued first
        // and fires inside the dialog's own event loop, where it closes the box; with no modal
        // dialog up it does nothing.
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        Find<QPushButton>(window, "Command5")->click();
        QVERIFY(!Find<QCheckBox>(window, "FitToTextBox")->isChecked());
        QVERIFY(!Find<QCheckBox>(window, "ProportionalBox")->isChecked());
        // The setting is checked besides the box, since a cleared tick over a setting still on
        // would keep drawing proportionally.
        QVERIFY(!window.State().Settings.Proportional);
        QCOMPARE(window.PictureAsShown().size(), QSize(453, 293));
    }

    void proportionalSpacingComesFromItsBox() {
        WindowHarness harness;
        QTemporaryDir files;
        frmMain& window = harness.Shown();
        Find<QPushButton>(window, "Command2")->click();
        Find<QPlainTextEdit>(window, "Text1")->setPlainText(QStringLiteral("IMI 1W1\r\n"));
        // Taken before the box is ticked, to be compared at the end with a job whose Proportional
        // is switched off.
        const QImage monospace = window.PictureAsShown();
        QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(Find<QCheckBox>(window, "ProportionalBox")->isChecked());
        QVERIFY(window.State().Settings.Proportional);
        // A copy, so that clearing Proportional further down changes only the expected picture and
        // leaves the window's state alone.
        RenderSettings settings = window.State().Settings;
        const PictureJob job(window.DocumentText(), window.State().CurrentFont, settings);
        QCOMPARE(window.PictureAsShown(), ui::ToQImage(job.Picture().Value()));
        settings.Proportional = false;
        QCOMPARE(monospace, ui::ToQImage(PictureJob(window.DocumentText(),
                                                    window.State().CurrentFont, settings)
                                             .Picture()
                                             .Value()));
    }

    void proportionalPicturesAreTheCommandLines() {
        // Without the option the renderer could not draw the picture to compare with, so the test
        // is skipped and not failed.
        if (!RenderKnows("--proportional")) QSKIP("glyphoria-render has no --proportional yet");
        WindowHarness harness;
        QTemporaryDir files;
        frmMain& window = harness.Shown();
        Find<QPushButton>(window, "Command2")->click();
        Find<QPlainTextEdit>(window, "Text1")->setPlainText(QStringLiteral("IMI 1W1\r\n"));
        Find<QCheckBox>(window, "ProportionalBox")->click();
        const QString fromWindow = files.filePath("window.bmp");
        harness.dialog.Script({true, fromWindow, 0, 0});
        Find<QPushButton>(window, "Command3")->click();
        const QString fromCommandLine = files.filePath("cli.bmp");
        QCOMPARE(RunRender({"--fonts", harness.Fonts().Path(), "--proportional", "-o",
                            fromCommandLine, WriteText(files, window.DocumentText())}),
                 0);
        QCOMPARE(Bytes(fromWindow), Bytes(fromCommandLine));
    }

    // The canvas box sizes the picture as --size does on the command line.
    void theCanvasIsTheCommandLinesSize_data() {
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("zoom");
        QTest::newRow("larger") << "640x480" << 1;
        QTest::newRow("small, zoomed") << "100x40" << 3;
        QTest::newRow("the start size, zoomed") << "453x293" << 2;
        QTest::newRow("one pixel") << "1x1" << 1;
        // The box gets the blanks and the capital X as typed. The command line gets the size
        // trimmed but still with its capital X, so both have to accept "200X300".
        QTest::newRow("capital X, blanks around") << " 200X300 " << 1;
    }
    void theCanvasIsTheCommandLinesSize() {
        QFETCH(QString, size);
        QFETCH(int, zoom);
        WindowHarness harness;
        QTemporaryDir files;
        frmMain& window = harness.Shown();
        Find<QPushButton>(window, "Command2")->click();
        Find<QScrollBar>(window, "HScroll1")->setValue(zoom);
        Find<QPlainTextEdit>(window, "Text1")->setPlainText(LongText());
        harness.EnterInBox(Find(window, "CanvasBox"), size);
        QVERIFY(!Find<SettingBox>(window, "CanvasBox")->IsMarkedInvalid());
        // For " 200X300 " trimming and lower case give "200x300", which splits into 200 and 300.
        // Only the expected value is normalised this way; the box has to manage by itself.
        const QStringList wh = size.trimmed().toLower().split('x');
        const QSize expected(wh[0].toInt(), wh[1].toInt());
        // The output surface, the picture as shown and the size the picture box works with are
        // read separately, since one could lag behind the others after a change of size.
        QCOMPARE(window.Surfaces().Output.Image().Size(), expected);
        QCOMPARE(window.PictureAsShown().size(), expected);
        QCOMPARE(Find<PictureBox>(window, "Picture2")->PictureSize(), expected);
        const QString fromWindow = files.filePath("window.bmp");
        harness.dialog.Script({true, fromWindow, 0, 0});
        Find<QPushButton>(window, "Command3")->click();
        const QString fromCommandLine = files.filePath("cli.bmp");
        QCOMPARE(RunRender({"--fonts", harness.Fonts().Path(), "--zoom", QString::number(zoom),
                            "--size", size.trimmed(), "-o", fromCommandLine,
                            WriteText(files, window.DocumentText())}),
                 0);
        QCOMPARE(Bytes(fromWindow), Bytes(fromCommandLine));
    }

    void refusedCanvasSizesChangeNothing_data() {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("reason");
        const QString notASize = "not a size WxH";
        QTest::newRow("empty") << "" << notASize;
        QTest::newRow("one number") << "640" << notASize;
        QTest::newRow("no width") << "0x10" << notASize;
        QTest::newRow("no height") << "10x0" << notASize;
        QTest::newRow("negative") << "-5x10" << notASize;
        QTest::newRow("letters") << "axb" << notASize;
        // 1234567890 still fits a 32-bit int, whose largest value is 2147483647, so it must be
        // turned down for more than overflow.
        QTest::newRow("ten digits") << "1234567890x1" << notASize;
        // Well formed, yet 400 million pixels. It has to fail with its own reason, so the memory
        // limit is told apart from a typing error.
        QTest::newRow("over the window's memory") << "20000x20000"
                                                  << "more than the window keeps";
    }
    void refusedCanvasSizesChangeNothing() {
        QFETCH(QString, size);
        QFETCH(QString, reason);
        WindowHarness harness;
        frmMain& window = harness.Shown();
        Find<QPushButton>(window, "Command2")->click();
        // A size other than the start size, so that a refused entry falling back to 453 x 293
        // would be noticed as a change.
        harness.EnterInBox(Find(window, "CanvasBox"), "300x200");
        const QImage before = ui::ToQImage(window.Surfaces().Output.Image());
        const QSize windowSize = window.size();
        // Set up after the good size was entered, so any render counted belongs to the refused
        // one.
        QSignalSpy renders(&window, &frmMain::rendered);
        harness.EnterInBox(Find(window, "CanvasBox"), size);
        auto* box = Find<SettingBox>(window, "CanvasBox");
        QVERIFY(box->IsMarkedInvalid());
        QVERIFY2(box->toolTip().contains(reason), qPrintable(box->toolTip()));
        QCOMPARE(renders.count(), 0);
        QCOMPARE(ui::ToQImage(window.Surfaces().Output.Image()), before);
        QCOMPARE(window.size(), windowSize);
        // A good size again clears the mark.
        harness.EnterInBox(box, "453x293");
        // Checked in every row, so no kind of refusal may leave the box stuck in its invalid
        // state.
        QVERIFY(!box->IsMarkedInvalid());
        QCOMPARE(window.Surfaces().Output.Image().Size(), QSize(453, 293));
    }

    void aLargerCanvasGrowsTheWindowWithinItsScreen() {
        WindowHarness harness;
        frmMain& window = harness.Shown();
        Find<QPushButton>(window, "Command2")->click();
        const QSize start = window.size();
        const QRect exitButton = Find<QPushButton>(window, "Command1")->geometry();
        const QRect aboutButton = Find<QPushButton>(window, "Command5")->geometry();
        // Extra height is shared equally between the document and the picture, so 20 more rows of
        // picture need 40 more of window, while the 100 columns are needed just once.
        harness.EnterInBox(Find(window, "CanvasBox"), "553x313");  // 100 x 20 more
        // All the growth across goes to the picture, half of it down.
        QTRY_COMPARE(window.size(), start + QSize(100, 40));
        // maximumViewportSize leaves scroll bars out of account, so equality means the new canvas
        // fits the box exactly, with no room missing or left over.
        QCOMPARE(Find<PictureBox>(window, "Picture2")->maximumViewportSize(), QSize(553, 313));
        // The first button keeps its distance from the right and bottom edges, the second from the
        // left and bottom ones, so only the first moves across.
        QCOMPARE(Find<QPushButton>(window, "Command1")->geometry(), exitButton.translated(100, 40));
        QCOMPARE(Find<QPushButton>(window, "Command5")->geometry(), aboutButton.translated(0, 40));
        // A smaller one leaves the window as the user has it; a huge one stops at the screen.
        harness.EnterInBox(Find(window, "CanvasBox"), "100x100");
        QCOMPARE(window.size(), start + QSize(100, 40));
        harness.EnterInBox(Find(window, "CanvasBox"), "8000x8000");
        const QSize screen = window.screen()->availableGeometry().size();
        // The window must grow past the 100 columns it already gained, which takes a screen with
        // room for that. The checks after it use frameGeometry because title bar and borders have
        // to fit on the screen too.
        QTRY_VERIFY(window.width() > start.width() + 100);
        QVERIFY(window.frameGeometry().width() <= screen.width());
        QVERIFY(window.frameGeometry().height() <= screen.height());
    }

    void fitToTextWinsOverTheCanvas() {
        WindowHarness harness;
        frmMain& window = harness.Shown();
        Find<QPushButton>(window, "Command2")->click();
        harness.EnterInBox(Find(window, "CanvasBox"), "300x100");
        QCOMPARE(window.PictureAsShown().size(), QSize(300, 100));
        Find<QCheckBox>(window, "FitToTextBox")->click();
        const PictureJob fitted(window.DocumentText(), window.State().CurrentFont,
                                window.State().Settings, PictureFrame::Fitted());
        // Guards the next check: if the fitted size happened to be 300 x 100, it could not tell
        // which of the two had won.
        QVERIFY(fitted.Size() != QSize(300, 100));
        QCOMPARE(window.PictureAsShown().size(), fitted.Size());
        Find<QCheckBox>(window, "FitToTextBox")->click();
        // The canvas size is not entered again, so it must have been kept while Fit to text was
        // on.
        QCOMPARE(window.PictureAsShown().size(), QSize(300, 100));
    }

    // Where the screen is smaller than the layout (as a 1080-pixel screen at
    // 200 %), the document and the picture give up rows; the rest keeps its
    // place from the nearer edges.
    void onASmallScreenTheDocumentAndThePictureShrink_data() {
        QTest::addColumn<int>("shorter");
        QTest::newRow("a little") << 40;
        QTest::newRow("an odd number of rows") << 33;
        QTest::newRow("as far as it goes") << frmMain::kShrinkableHeight;
    }
    void onASmallScreenTheDocumentAndThePictureShrink() {
        QFETCH(int, shorter);
        WindowHarness harness;
        frmMain& window = harness.Shown();
        const QSize start = window.size();
        const QRect text = Find<QPlainTextEdit>(window, "Text1")->geometry();
        const QRect picture = Find<PictureBox>(window, "Picture2")->geometry();
        const QRect exitButton = Find<QPushButton>(window, "Command1")->geometry();
        const QRect label = Find<QLabel>(window, "Label1")->geometry();
        // The minimum has to come down before the resize; otherwise Qt would hold the window at
        // its start size and the wait below would run out.
        window.setMinimumSize(start - QSize(0, frmMain::kShrinkableHeight));
        window.resize(start - QSize(0, shorter));
        QTRY_COMPARE(window.size(), start - QSize(0, shorter));
        // Halving rounds down and the picture takes the odd row: of 33 rows the document gives up
        // 16 and the picture 17.
        const int fromText = shorter / 2;
        QCOMPARE(Find<QPlainTextEdit>(window, "Text1")->geometry(),
                 text.adjusted(0, 0, 0, -fromText));
        // The top edge follows the document up and the bottom edge follows the window. For 33 rows
        // they move by 16 and 33, which makes the box 17 rows lower.
        QCOMPARE(Find<PictureBox>(window, "Picture2")->geometry(),
                 picture.adjusted(0, -fromText, 0, -shorter));
        QCOMPARE(Find<QPushButton>(window, "Command1")->geometry(),
                 exitButton.translated(0, -shorter));
        QCOMPARE(Find<QLabel>(window, "Label1")->geometry(), label);
        // Even at the full kShrinkableHeight both must keep 50 rows, so raising that constant can
        // make this fail.
        QVERIFY(Find<QPlainTextEdit>(window, "Text1")->height() >= 50);
        QVERIFY(Find<PictureBox>(window, "Picture2")->height() >= 50);
        // The picture itself stays what it is; the box scrolls.
        QCOMPARE(window.PictureAsShown().size(), QSize(453, 293));
        QCOMPARE(Find<PictureBox>(window, "Picture2")->verticalScrollBar()->maximum() > 0,
                 shorter > 0);
    }

    void theDocumentAndThePictureGrowWithTheWindow() {
        WindowHarness harness;
        frmMain& window = harness.Shown();
        const QSize start = window.size();
        const QRect text = Find<QPlainTextEdit>(window, "Text1")->geometry();
        const QRect picture = Find<PictureBox>(window, "Picture2")->geometry();
        const QRect selector = Find<QScrollBar>(window, "VScroll1")->geometry();
        const QRect exitButton = Find<QPushButton>(window, "Command1")->geometry();
        const QRect openButton = Find<QPushButton>(window, "Command4")->geometry();

        window.resize(start + QSize(100, 80));
        QTRY_COMPARE(window.size(), start + QSize(100, 80));
        // Of the 80 added rows 40 go to the document. The picture box starts 40 lower and ends 80
        // lower, so it gets the other 40; the full 100 columns go to both.
        QCOMPARE(Find<QPlainTextEdit>(window, "Text1")->geometry(), text.adjusted(0, 0, 100, 40));
        QCOMPARE(Find<PictureBox>(window, "Picture2")->geometry(),
                 picture.adjusted(0, 40, 100, 80));
        // The font bar runs beside both, so it takes all 80 rows itself and moves right without
        // getting wider.
        QCOMPARE(Find<QScrollBar>(window, "VScroll1")->geometry(),
                 selector.adjusted(100, 0, 100, 80));
        QCOMPARE(Find<QPushButton>(window, "Command1")->geometry(), exitButton.translated(100, 80));
        QCOMPARE(Find<QPushButton>(window, "Command4")->geometry(), openButton.translated(0, 80));
        // The normal picture keeps its size; the box shows it whole.
        QCOMPARE(window.PictureAsShown().size(), QSize(453, 293));
        QCOMPARE(Find<PictureBox>(window, "Picture2")->verticalScrollBar()->maximum(), 0);

        // The panel opens below, the growth stays.
        Find<QPushButton>(window, "Command2")->click();
        // 506 x 727 is the window with its panel open and no growth, so 606 x 807 is expected
        // here. The panel's zoom bar moves down by the same 80 rows, from 632 to 712.
        QTRY_COMPARE(window.size(), QSize(506 + 100, 727 + 80));
        QCOMPARE(Find<QScrollBar>(window, "HScroll1")->y(), 632 + 80);
        Find<QPushButton>(window, "Command2")->click();
        QTRY_COMPARE(window.size(), start + QSize(100, 80));

        // Never below the start size.
        window.resize(200, 200);
        QTRY_COMPARE(window.size(), start);
        QCOMPARE(Find<QPlainTextEdit>(window, "Text1")->geometry(), text);
    }
};

// The include that follows brings in the generated meta-object code, needed because the Q_OBJECT
// class is declared in a source file and not in a header.
GLYPHORIA_REGISTER_TEST(FitToTextTest);
#include "FitToTextTest.moc"
