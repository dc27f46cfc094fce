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
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "FixtureFonts.h"
#include "TestRegistry.h"
#include "WindowHarness.h"
#include "render/PictureJob.h"
#include "render/TransparencyMask.h"

using namespace glyphoria;
using namespace glyphoria::ui;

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

// A file that cannot be opened gives an empty array, the same as an empty file, so callers need
// another check that there is a picture at all.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opened without the Text flag, so the CR LF pairs reach the disk unchanged. The file object is
// closed on return, which puts the text on disk before the renderer starts. A second call for the
// same folder overwrites the first text.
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
    // Gives -1 both when the program could not be started and when it runs longer than a minute;
    // either way it differs from the 0 the tests expect.
    if (!render.waitForFinished(60000)) return -1;
    return render.exitCode();
}

// Searches the help text for the option's name, which lets a test skip itself when the renderer
// was built without that option.
bool RenderKnows(const QString& option) {
    QProcess render;
    render.start(QStringLiteral(GLYPHORIA_RENDER_PROGRAM), {"--help"});
    render.waitForFinished(30000);
    return render.readAllStandardOutput().contains(option.toLatin1());
}

// A window showing the long text at zoom 3, its panel open.
void ShowLongText(frmMain& window) {
    // The panel is opened first, then HScroll1 sets the zoom and the text goes in. The settings
    // and the text change the picture, so callers that count renders make their spy after this
    // call.
    window.Command2->click();
    window.HScroll1->setValue(3);
    window.Text1->setPlainText(LongText());
}

}  // namespace

// Holds the window's picture against independent results: a PictureJob built from the window's own
// state, and the file the command-line renderer writes. The normal picture measures 453 by 293
// both at zoom 3 and at the starting settings, so these numbers tell the cut-off picture from the
// fitted one throughout.
class FitToTextTest : public QObject {
    Q_OBJECT

private slots:
    void theWholeTextIsShownAtTheFittedSize() {
        WindowHarness harness;
        frmMain& window = harness.Shown();
        ShowLongText(window);
        QCOMPARE(window.PictureAsShown().size(), QSize(453, 293));  // cut off

        QSignalSpy renders(&window, &frmMain::rendered);
        QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
        // A check box reached by its Alt key is clicked with a short animation and changes state a
        // moment later, so the test has to wait for it.
        QTRY_VERIFY(window.FitToTextBox->isChecked());
        QCOMPARE(renders.count(), 1);
        const PictureJob fitted(window.DocumentText(), window.State().CurrentFont,
                                window.State().Settings, PictureFrame::Fitted());
        const Result<QImage> expected = fitted.Picture();
        QVERIFY(expected.Ok());
        // Makes sure that the text really needs more than the normal height; otherwise the fitted
        // picture would prove nothing.
        QVERIFY(expected.Value().height() > 293);
        QCOMPARE(window.PictureAsShown(), expected.Value());
        // Larger than the box: it scrolls, and the wheel scrolls it.
        QVERIFY(window.Picture2->verticalScrollBar()->maximum() > 0);
        QWidget* viewport = window.Picture2->viewport();
        const QPointF at(viewport->rect().center());
        // An angle delta of -120 is one notch towards the user, which scrolls down. The event goes
        // straight to the viewport, where a scroll area receives its wheel events.
        QWheelEvent back(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &back);
        QVERIFY(window.Picture2->verticalScrollBar()->value() > 0);
        QCOMPARE(int(window.State().Settings.Zoom), 3);  // the plain wheel does not zoom

        // Off again: the window's picture as before.
        window.FitToTextBox->click();
        QCOMPARE(window.PictureAsShown().size(), QSize(453, 293));
        // With the box off, the picture as shown is the drawing surface itself again, not a
        // separately fitted image.
        QCOMPARE(window.PictureAsShown(), window.Surfaces().Picture2.Image());
    }

    void aNoteTellsWhileTheTextRunsPastThePicture() {
        WindowHarness harness;
        frmMain& window = harness.Shown();
        const QString note = QStringLiteral("The text runs past the picture");
        // The starting document fits, so the note found later comes from the long text and was not
        // there all along.
        QVERIFY(!window.FontNotesLabel->toolTip().contains(note));
        ShowLongText(window);
        QVERIFY(window.FontNotesLabel->isVisible());
        QVERIFY2(window.FontNotesLabel->toolTip().contains(note +
                                                           ": tick Fit to text to save all of it"),
                 qPrintable(window.FontNotesLabel->toolTip()));
        window.FitToTextBox->click();
        QVERIFY(!window.FontNotesLabel->toolTip().contains(note));
        // Switching back brings the note again, so it follows the current mode and is not dropped
        // once the user has seen it.
        window.FitToTextBox->click();
        QVERIFY(window.FontNotesLabel->toolTip().contains(note));
        window.HScroll1->setValue(1);
        window.Text1->setPlainText(QStringLiteral("SHORT"));
        // The label itself is hidden here, not just this note: with one short line at zoom 1 it
        // has nothing left to tell.
        QVERIFY(!window.FontNotesLabel->isVisible());
    }

    // Save with Fit to text writes the file glyphoria-render --fit writes.
    void saveWritesWhatTheCommandLineFitWrites_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("transparent");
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
        window.FitToTextBox->click();
        if (transparent) window.TransparentBox->click();
        // The prefix keeps the two files apart in one folder and leaves the suffix last, so both
        // still end in .bmp or .png.
        const QString fromWindow = files.filePath("window-" + name);
        harness.dialog.Script({true, fromWindow, 0, 0});
        window.Command3->click();
        QVERIFY(harness.messages.events.isEmpty());

        const QString fromCommandLine = files.filePath("cli-" + name);
        // The input text comes from DocumentText, not LongText, so the renderer draws exactly what
        // the window holds. The zoom of 3 matches the one ShowLongText sets.
        QStringList arguments{"--fonts",       harness.Fonts().Path(),
                              "--zoom",        "3",
                              "--fit",         "-o",
                              fromCommandLine, WriteText(files, window.DocumentText())};
        // Put in front because the list ends with the input file, and -o must stay next to its
        // path.
        if (transparent) arguments.prepend("--transparent");
        QCOMPARE(RunRender(arguments), 0);
        // Compares whole files, so headers and compression have to agree as well as the pixels.
        QCOMPARE(Bytes(fromWindow), Bytes(fromCommandLine));
        // Taller than 586 pixels, twice the normal picture. This also rules out two empty results
        // that merely equal each other.
        QVERIFY(QImage(fromWindow).height() > 293 * 2);
    }

    void copyTakesTheWholePicture() {
        WindowHarness harness;
        frmMain& window = harness.Shown();
        ShowLongText(window);
        window.FitToTextBox->click();
        // The text box has a copy command on the same keys, so the picture needs the focus for
        // Ctrl+C to mean the picture. The clipboard is cleared next, so that an image left by an
        // earlier test cannot pass for this one.
        window.Picture2->setFocus();
        QApplication::clipboard()->clear();
        QTest::keyClick(window.Picture2, Qt::Key_C, Qt::ControlModifier);
        const QImage copied = QApplication::clipboard()->image();
        QCOMPARE(copied.size(), window.PictureAsShown().size());
        QVERIFY(copied.height() > 293);
    }

    void aboutUnticksTheNewBoxes() {
        WindowHarness harness;
        frmMain& window = harness.Shown();
        ShowLongText(window);
        window.FitToTextBox->click();
        window.ProportionalBox->click();
        QVERIFY(window.State().Settings.Proportional);
        // The click on Command5 returns only when the modal dialog closes, so closing it must be
        // queued beforehand. The timer fires inside the dialog's own event loop; if no dialog is
        // active then, the cast gives null and nothing is rejected.
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        window.Command5->click();
        QVERIFY(!window.FitToTextBox->isChecked());
        QVERIFY(!window.ProportionalBox->isChecked());
        // The setting has to follow its box: clearing the tick alone would leave the picture
        // proportional.
        QVERIFY(!window.State().Settings.Proportional);
        QCOMPARE(window.PictureAsShown().size(), QSize(453, 293));
    }

    void proportionalSpacingComesFromItsBox() {
        WindowHarness harness;
        QTemporaryDir files;
        frmMain& window = harness.Shown();
        window.Command2->click();
        window.Text1->setPlainText(QStringLiteral("IMI 1W1\r\n"));
        // Kept from before the tick, to be compared at the end with a job that has the setting
        // switched off.
        const QImage monospace = window.PictureAsShown();
        QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(window.ProportionalBox->isChecked());
        QVERIFY(window.State().Settings.Proportional);
        // A copy, so the change to Proportional further down does not reach the window's own
        // settings.
        RenderSettings settings = window.State().Settings;
        const PictureJob job(window.DocumentText(), window.State().CurrentFont, settings);
        QCOMPARE(window.PictureAsShown(), job.Picture().Value());
        settings.Proportional = false;
        QCOMPARE(monospace, PictureJob(window.DocumentText(), window.State().CurrentFont, settings)
                                .Picture()
                                .Value());
    }

    void proportionalPicturesAreTheCommandLines() {
        // QSKIP leaves the test function at once, so nothing below runs without the option.
        if (!RenderKnows("--proportional")) QSKIP("glyphoria-render has no --proportional yet");
        WindowHarness harness;
        QTemporaryDir files;
        frmMain& window = harness.Shown();
        window.Command2->click();
        window.Text1->setPlainText(QStringLiteral("IMI 1W1\r\n"));
        window.ProportionalBox->click();
        const QString fromWindow = files.filePath("window.bmp");
        harness.dialog.Script({true, fromWindow, 0, 0});
        window.Command3->click();
        const QString fromCommandLine = files.filePath("cli.bmp");
        // No zoom is passed and none was set in the window, so the comparison also needs both
        // programs to start from the same zoom.
        QCOMPARE(RunRender({"--fonts", harness.Fonts().Path(), "--proportional", "-o",
                            fromCommandLine, WriteText(files, window.DocumentText())}),
                 0);
        QCOMPARE(Bytes(fromWindow), Bytes(fromCommandLine));
    }

    void theDocumentAndThePictureGrowWithTheWindow() {
        WindowHarness harness;
        frmMain& window = harness.Shown();
        const QSize start = window.size();
        // The start geometry is taken before any resize; the expected places below are all offsets
        // from it.
        const QRect text = window.Text1->geometry();
        const QRect picture = window.Picture2->geometry();
        const QRect selector = window.VScroll1->geometry();
        const QRect exitButton = window.Command1->geometry();
        const QRect openButton = window.Command4->geometry();

        window.resize(start + QSize(100, 80));
        QTRY_COMPARE(window.size(), start + QSize(100, 80));
        // The 80 extra pixels of height are shared: the text box grows by 40, and the picture
        // moves down by 40 and grows by 40. Both take the full 100 in width.
        QCOMPARE(window.Text1->geometry(), text.adjusted(0, 0, 100, 40));
        QCOMPARE(window.Picture2->geometry(), picture.adjusted(0, 40, 100, 80));
        // The selector keeps its width and moves right by 100, while its bottom edge alone moves
        // down, so it grows by the whole 80.
        QCOMPARE(window.VScroll1->geometry(), selector.adjusted(100, 0, 100, 80));
        // The exit button keeps to the bottom right corner and moves both ways; the open button
        // keeps to the left and moves just down.
        QCOMPARE(window.Command1->geometry(), exitButton.translated(100, 80));
        QCOMPARE(window.Command4->geometry(), openButton.translated(0, 80));
        // The normal picture keeps its size; the box shows it whole.
        QCOMPARE(window.PictureAsShown().size(), QSize(453, 293));
        QCOMPARE(window.Picture2->verticalScrollBar()->maximum(), 0);

        // The panel opens below, the growth stays.
        window.Command2->click();
        // With the panel open the ungrown window is 506 by 655, so after growing by 100 and 80 it
        // must be 606 by 735. Losing the growth when the panel opens would show here.
        QTRY_COMPARE(window.size(), QSize(506 + 100, 655 + 80));
        QCOMPARE(window.HScroll1->y(), 632 + 80);
        window.Command2->click();
        QTRY_COMPARE(window.size(), start + QSize(100, 80));

        // Never below the start size.
        window.resize(200, 200);
        QTRY_COMPARE(window.size(), start);
        // The text box is back at its very first place, so growing and shrinking leave no offset
        // behind.
        QCOMPARE(window.Text1->geometry(), text);
    }
};

GLYPHORIA_REGISTER_TEST(FitToTextTest);
#include "FitToTextTest.moc"
