// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "FixtureFonts.h"
#include "PictureDifference.h"
#include "TestRegistry.h"
#include "WindowHarness.h"
#include "picturefiles/PictureFormat.h"
#include "render/TransparencyMask.h"
#include "ui/QtPicture.h"

using namespace glyphoria;
using namespace glyphoria::mainwindow;

namespace {

// The window's picture at zoom 1, with its background found without the
// window's mask: the pixels that follow the back colour when it changes.
QImage UnzoomedBackground(frmMain& window) {
    // A copy, so setting the zoom to 1 leaves the window's own settings alone. At zoom 1 one pixel
    // of the result stands for a whole block of the zoomed picture, which is why callers divide
    // their coordinates by the zoom.
    RenderSettings settings = window.State().Settings;
    settings.Zoom = 1;
    const FontRecord& font = window.State().CurrentFont;
    // The two renders differ in nothing but the back colour, so a pixel that differs between them
    // took its colour from the background. The two colours differ in every channel. A glyph pixel
    // that happens to be (1, 2, 3) itself is the same in both renders and still counts as opaque.
    RenderSettings one = settings, other = settings;
    one.BackColor = RgbColour(1, 2, 3);
    other.BackColor = RgbColour(250, 251, 252);
    const QImage a = WindowHarness::Expected(window.DocumentText(), font, one, one.BackColor);
    const QImage b = WindowHarness::Expected(window.DocumentText(), font, other, other.BackColor);
    // QImage reads RGB32 pixels back with alpha 255, and callers compare them with kClear by ==,
    // so the comparison relies on the constant carrying that alpha too.
    QImage mask(a.size(), QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            mask.setPixel(x, y,
                          a.pixel(x, y) != b.pixel(x, y) ? TransparencyMask::kClear
                                                         : TransparencyMask::kOpaque);
    return mask;
}

// Whether the picture is transparent exactly where the unzoomed background
// lies, block for block, and shows the window's colours everywhere.
bool TransparentWhereBackground(const QImage& picture, frmMain& window, int zoom, QString& why) {
    // The reference for the colours is the picture as the window drew it, already zoomed; the mask
    // beside it is unzoomed and says only which blocks must be clear.
    const QImage shown = ui::ToQImage(window.Surfaces().Output.Image());
    const QImage background = UnzoomedBackground(window);
    // Checked before the loops, which read both images at the same coordinates: with different
    // sizes they would run outside the smaller one.
    if (picture.size() != shown.size()) {
        why = QStringLiteral("size %1x%2").arg(picture.width()).arg(picture.height());
        return false;
    }
    int clear = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // Integer division maps a block to its mask pixel: at zoom 3 the columns 3, 4 and 5
            // all read mask column 1. A block that is clear only in part therefore fails.
            const bool wantClear = background.pixel(x / zoom, y / zoom) == TransparencyMask::kClear;
            const int wantAlpha = wantClear ? 0 : 255;
            // Alpha must be exactly 0 or 255, with nothing in between. The colour is compared
            // without its alpha byte, so a clear pixel must still hold the colour the window shows
            // there.
            if (qAlpha(pixel) != wantAlpha ||
                (pixel & 0xFFFFFF) != (shown.pixel(x, y) & 0xFFFFFF)) {
                // The first pixel that fails is reported and ends the comparison. Both colours are
                // written as eight hex digits, so the alpha byte can be read in the first two.
                why = QStringLiteral("pixel (%1, %2): %3, shown %4, clear %5")
                          .arg(x)
                          .arg(y)
                          .arg(pixel, 8, 16)
                          .arg(shown.pixel(x, y), 8, 16)
                          .arg(wantClear);
                return false;
            }
            clear += wantClear ? 1 : 0;
        }
    }
    // Both kinds must occur, or the comparison proves nothing.
    if (clear == 0 || clear == picture.width() * picture.height()) {
        why = QStringLiteral("%1 clear pixels").arg(clear);
        return false;
    }
    return true;
}

// Gives the first four bytes, as many as the PNG signature here has. A file that can't be opened
// gives an empty array, so a missing file fails the comparison with a signature.
QByteArray Head(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(4) : QByteArray();
}

// Gives the whole file, or an empty array when it can't be opened. Two unreadable files would
// compare equal, so a test should know from elsewhere that one of them was written.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The window's document set by glyphoria-render with the window's fonts and
// the arguments, into `name` in `files`; the picture file, or empty when the
// program failed.
QString FromTheCommandLine(frmMain& window, WindowHarness& harness, const QTemporaryDir& files,
                           const QString& name, QStringList arguments) {
    const QString document = files.filePath("document.txt");
    QFile text(document);
    if (!text.open(QIODevice::WriteOnly)) return {};
    text.write(window.DocumentText().toUtf8());
    // Closing flushes the text to the file before the other process opens it by name.
    text.close();
    // The prefix keeps this file apart from the window's own, which the tests save as "window-"
    // plus the same name in the same directory. The extension stays at the end, because no
    // argument passed here names the picture type.
    const QString picture = files.filePath("cli-" + name);
    QProcess render;
    // The fixed options come first, then the caller's, and the document last. The fonts are those
    // in the harness's directory, so both programs draw from the same files.
    render.start(
        QStringLiteral(GLYPHORIA_RENDER_PROGRAM),
        QStringList{"--fonts", harness.Fonts().Path(), "-o", picture} << arguments << document);
    // waitForFinished is also false when the program could not be started, so the exit code is
    // looked at only once the process has really ended.
    if (!render.waitForFinished(30000) || render.exitCode() != 0) return {};
    return picture;
}

// The hex escape ends at the P, which is no hex digit. The length matches what Head reads, so the
// two can be compared whole; the two-byte BMP signature needs the head cut to its size first.
const QByteArray kPngHead("\x89PNG", 4);
const QByteArray kBmpHead("BM");
// 72 dots an inch over 0.0254 metres an inch is 2834.6, rounded to 2835. Written out here, so a
// change of the program's own constant makes the test fail instead of moving along with it.
constexpr int kSeventyTwoDpi = 2835;  // in dots a metre, as picture files state it

}  // namespace

// Drives the window through its named widgets and checks what comes out of it: the saved file, the
// clipboard and the grabbed screen. Each test builds its own harness, so windows and fonts are not
// shared, but the clipboard belongs to the application and is set or cleared before a test relies
// on it. Answers for the save dialog are queued before the click or action that opens it. Qt Test
// feeds the rows of a function ending in _data to the function of the same name without that
// ending.
class PictureExportTest : public QObject {
    Q_OBJECT

private slots:
    // Both fonts run at zoom 1, where a block is a single pixel, and at a larger zoom, where an
    // error in the block edges would show.
    void transparentPngHasClearBackgroundBlockForBlock_data() {
        QTest::addColumn<int>("font");
        QTest::addColumn<int>("zoom");
        QTest::newRow("FNT, zoom 1") << 1 << 1;
        QTest::newRow("FNT, zoom 3") << 1 << 3;
        QTest::newRow("PIC with a black key, zoom 1") << 2 << 1;
        QTest::newRow("PIC with a black key, zoom 4") << 2 << 4;
    }

    // Font, zoom and transparency are set before the save, then the file is read back from disk
    // and compared with the window's own picture.
    void transparentPngHasClearBackgroundBlockForBlock() {
        QFETCH(int, font);
        QFETCH(int, zoom);
        WindowHarness harness;  // on fixture fonts of its own
        QTemporaryDir files;
        frmMain& window = harness.Shown();
        Find<QScrollBar>(window, "VScroll1")->setValue(font);
        Find<QScrollBar>(window, "HScroll1")->setValue(zoom);
        Find<QCheckBox>(window, "TransparentBox")->click();
        const QString path = files.filePath("out.png");
        // Queued before the click, since the click opens the dialog that takes this answer.
        harness.dialog.Script({true, path});

        Find<QPushButton>(window, "Command3")->click();

        QCOMPARE(Head(path), kPngHead);
        const QImage saved(path);
        // An image without an alpha channel reads as alpha 255 everywhere, so this gives a clearer
        // failure than the pixel comparison would.
        QVERIFY(saved.hasAlphaChannel());
        QString why;
        QVERIFY2(TransparentWhereBackground(saved, window, zoom, why), qPrintable(why));
        QVERIFY(harness.messages.events.isEmpty());
    }

    // Filter 1 is Bitmap and filter 2 is PNG. A known extension decides the type whatever its case
    // and whatever the filter, so "out.BMP" under the PNG filter is a BMP. Without an extension
    // the filter decides and its extension is added.
    void opaquePngAndBmpIgnoreNothingAndChangeNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<QString>("savedAs");  // a name typed without extension gets the type's
        QTest::addColumn<QByteArray>("head");
        QTest::newRow("bmp") << "out.bmp" << 1 << "out.bmp" << kBmpHead;
        QTest::newRow("bmp by its name under the PNG filter")
            << "out.BMP" << 2 << "out.BMP" << kBmpHead;
        QTest::newRow("png by its name under the Bitmap filter")
            << "out.Png" << 1 << "out.Png" << kPngHead;
        QTest::newRow("no extension, Bitmap filter") << "out" << 1 << "out.bmp" << kBmpHead;
        QTest::newRow("no extension, PNG filter") << "out" << 2 << "out.png" << kPngHead;
        // An extension that names no picture type stays in the file name as typed, and the filter
        // decides the content.
        QTest::newRow("another extension, PNG filter")
            << "out.picture" << 2 << "out.picture" << kPngHead;
    }

    // Without Transparent every type holds the picture as shown; a BMP file
    // is the very same file with Transparent ticked.
    void opaquePngAndBmpIgnoreNothingAndChangeNothing() {
        QFETCH(QString, name);
        QFETCH(int, filterIndex);
        QFETCH(QString, savedAs);
        QFETCH(QByteArray, head);
        WindowHarness harness;  // on fixture fonts of its own
        QTemporaryDir files;
        frmMain& window = harness.Shown();
        Find<QScrollBar>(window, "HScroll1")->setValue(2);
        // Two directories, so that both saves can use the same file name without one replacing the
        // other, and so that the listing below shows what a single save left behind.
        const QString plain = files.filePath("plain/" + savedAs);
        const QString ticked = files.filePath("ticked/" + savedAs);
        QVERIFY(QDir(files.path()).mkpath("plain") && QDir(files.path()).mkpath("ticked"));

        harness.dialog.Script({true, files.filePath("plain/" + name), 0, filterIndex});
        Find<QPushButton>(window, "Command3")->click();
        Find<QCheckBox>(window, "TransparentBox")->click();
        // The first answer was used up by the first save; this one serves the save made with
        // Transparent ticked.
        harness.dialog.Script({true, files.filePath("ticked/" + name), 0, filterIndex});
        Find<QPushButton>(window, "Command3")->click();

        // BMP is proposed while Transparent is off, PNG, which keeps it, while it is on.
        QCOMPARE(harness.dialog.shown.at(0).filterIndex, 1);
        QCOMPARE(harness.dialog.shown.at(0).fileName, QStringLiteral("pic1.bmp"));
        QCOMPARE(harness.dialog.shown.at(1).filterIndex, 2);
        QCOMPARE(harness.dialog.shown.at(1).fileName, QStringLiteral("pic1.png"));
        // Compares the full listing: the name must keep its case and have the expected extension,
        // and no second file, such as one without the extension, may lie beside it.
        QCOMPARE(QDir(files.filePath("plain")).entryList(QDir::Files), QStringList{savedAs});
        QCOMPARE(Head(plain).left(head.size()), head);
        const QImage saved(plain);
        QVERIFY(!saved.hasAlphaChannel());
        // QImage's == also compares the pixel format, and a loaded file may come in another one,
        // so both sides are brought to RGB32.
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
                 ui::ToQImage(window.Surfaces().Output.Image()));
        if (head == kBmpHead) {
            // The signature check above has shown that the plain file exists, so equal bytes can't
            // come from two files that failed to open.
            QCOMPARE(Bytes(ticked), Bytes(plain));
        } else {
            QString why;
            QVERIFY2(TransparentWhereBackground(QImage(ticked), window, 2, why), qPrintable(why));
        }
    }

    // Ticks the box and compares the widget's pixels one by one with the checkerboard or the
    // picture, then unticks it and expects the plain picture back.
    void screenShowsTheBackgroundAsACheckerboard() {
        WindowHarness harness;  // on fixture fonts of its own
        frmMain& window = harness.Shown();
        Find<QScrollBar>(window, "HScroll1")->setValue(2);
        const QImage background = UnzoomedBackground(window);
        auto* picture = Find<PictureBox>(window, "Picture2");
        // The grab below includes the widget's frame, so picture pixel (x, y) lies at this offset
        // plus (x, y). That holds at one device pixel per widget pixel, as pixel() counts device
        // pixels.
        const QPoint origin = picture->contentsRect().topLeft();
        const QImage shown = ui::ToQImage(window.Surfaces().Output.Image());

        Find<QCheckBox>(window, "TransparentBox")->click();
        const QImage screen = picture->grab().toImage();
        int clear = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                // The alpha byte is forced to 255, so the comparisons below are about colour and
                // don't depend on the format of the grab.
                const QRgb onScreen = screen.pixel(origin + QPoint(x, y)) | 0xFF000000u;
                if (background.pixel(x / 2, y / 2) == TransparencyMask::kClear) {
                    // The squares are counted from the picture's corner, not the widget's. The
                    // top-left square has the sum 0 and is dark, its neighbours to the right and
                    // below have 1 and are light.
                    const bool dark =
                        (x / PictureBox::kCheckerSquare + y / PictureBox::kCheckerSquare) % 2 == 0;
                    QCOMPARE(onScreen, dark ? PictureBox::kCheckerDark : PictureBox::kCheckerLight);
                    ++clear;
                } else {
                    QCOMPARE(onScreen, shown.pixel(x, y) | 0xFF000000u);
                }
            }
        }
        // Without a single background pixel the checkerboard branch would never have run, and the
        // test would pass without testing it.
        QVERIFY(clear > 0);

        Find<QCheckBox>(window, "TransparentBox")->click();
        QCOMPARE(picture->grab()
                     .toImage()
                     .copy(QRect(origin, shown.size()))
                     .convertToFormat(QImage::Format_RGB32),
                 shown);
    }

    void ctrlCOnThePictureCopiesItAsShown_data() {
        QTest::addColumn<bool>("transparent");
        QTest::newRow("opaque") << false;
        QTest::newRow("transparent") << true;
    }

    // Sends the shortcut to the picture box and checks the image on the clipboard for its
    // resolution, its colours and, when transparent, its clear blocks.
    void ctrlCOnThePictureCopiesItAsShown() {
        QFETCH(bool, transparent);
        WindowHarness harness;  // on fixture fonts of its own
        frmMain& window = harness.Shown();
        Find<QScrollBar>(window, "HScroll1")->setValue(3);
        if (transparent) Find<QCheckBox>(window, "TransparentBox")->click();
        // Replaces whatever an earlier test left there. If the shortcut did nothing, the clipboard
        // would still hold text and give a null image.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        auto* picture = Find<PictureBox>(window, "Picture2");
        picture->setFocus(Qt::TabFocusReason);
        // A widget has the focus only while its window is active, so a window that was not
        // activated is reported here and not as a failed copy.
        QVERIFY(picture->hasFocus());

        QTest::keyClick(picture, Qt::Key_C, Qt::ControlModifier);

        const QImage copied = QApplication::clipboard()->image();
        QVERIFY(!copied.isNull());
        // The resolution of the saved files (72 dpi), whatever the screen's.
        QCOMPARE(copied.dotsPerMeterX(), PictureFormat::kPixelsPerMetre);
        QCOMPARE(copied.dotsPerMeterY(), PictureFormat::kPixelsPerMetre);
        if (transparent) {
            QString why;
            QVERIFY2(TransparentWhereBackground(copied, window, 3, why), qPrintable(why));
        } else {
            QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
                     ui::ToQImage(window.Surfaces().Output.Image()));
        }
        QVERIFY(harness.messages.events.isEmpty());
    }

    // The counterpart of the test above: the picture's Ctrl+C must not take the shortcut away from
    // the text box, which copies its selection as text and no image.
    void ctrlCInTheDocumentStillCopiesText() {
        WindowHarness harness;  // on fixture fonts of its own
        frmMain& window = harness.Shown();
        QApplication::clipboard()->clear();
        auto* text1 = Find<QPlainTextEdit>(window, "Text1");
        text1->setFocus();
        text1->selectAll();
        QTest::keyClick(text1, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QApplication::clipboard()->text().startsWith("This text"));
        QVERIFY(!QApplication::clipboard()->mimeData()->hasImage());
    }

    void contextMenuCopiesAndSaves() {
        WindowHarness harness;  // on fixture fonts of its own
        QTemporaryDir files;
        frmMain& window = harness.Shown();
        auto* picture = Find<PictureBox>(window, "Picture2");
        // With this policy Qt builds the menu from the widget's actions in their order, so the
        // captions can be checked without opening a menu, which would block the test.
        QCOMPARE(picture->contextMenuPolicy(), Qt::ActionsContextMenu);
        QStringList captions;
        for (const QAction* action : picture->actions()) captions << action->text();
        QCOMPARE(captions, QStringList({"Copy picture", "Save picture...", "&Fonts and characters",
                                        "&Edit font…", "&New font…"}));

        QApplication::clipboard()->clear();
        picture->CopyAction->trigger();
        QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 ui::ToQImage(window.Surfaces().Output.Image()));

        const QString path = files.filePath("menu.bmp");
        harness.dialog.Script({true, path});
        picture->SaveAction->trigger();
        // One dialog, of the Save kind and with the same proposed name as the button's, shows that
        // the menu takes the same way as Command3.
        QCOMPARE(harness.dialog.shown.size(), 1);
        QCOMPARE(harness.dialog.shown.at(0).kind, ScriptedDialog::Kind::Save);
        QCOMPARE(harness.dialog.shown.at(0).fileName, QStringLiteral("pic1.bmp"));
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32),
                 ui::ToQImage(window.Surfaces().Output.Image()));
    }

    // Removes a font's strip file under the running window, then checks that Copy leaves the
    // clipboard alone.
    void aFontThatCannotBeDrawnIsNotCopied() {
        WindowHarness harness;  // on fixture fonts of its own
        frmMain& window = harness.Shown();
        QVERIFY(QFile::remove(harness.Fonts().StripPath("Alpha")));
        // The edit makes the window draw again, now without the strip file.
        QTest::keyClick(Find(window, "Text1"), Qt::Key_X);
        QApplication::clipboard()->setText(QStringLiteral("before"));

        Find<PictureBox>(window, "Picture2")->CopyAction->trigger();

        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
        // The count covers both the typing and the Copy: together they may report the failure
        // once.
        QCOMPARE(harness.messages.messages.size(), 1);
        QVERIFY(harness.messages.messages.at(0).text.contains("font.bmp"));
    }

    void transparentIsOffAgainAfterTheAboutBox() {
        WindowHarness harness;  // on fixture fonts of its own
        frmMain& window = harness.Shown();
        auto* transparentBox = Find<QCheckBox>(window, "TransparentBox");
        transparentBox->click();
        QVERIFY(window.PictureAsShown().hasAlphaChannel());
        // The click below does not return while the modal box is open, so the closing has to be
        // scheduled first; the timer fires in the box's own event loop.
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        Find<QPushButton>(window, "Command5")->click();
        QVERIFY(!transparentBox->isChecked());
        QVERIFY(!window.PictureAsShown().hasAlphaChannel());
    }

    void checkBoxSitsOnTheZoomRowAndIsShownWithThePanel() {
        WindowHarness harness;  // on fixture fonts of its own
        frmMain& window = harness.Shown();
        auto* transparentBox = Find<QCheckBox>(window, "TransparentBox");
        const QWidget* zoom = Find(window, "HScroll1");
        // QRect's right edge is x + width - 1, here 336 + 161 - 1 = 496, which is the value the
        // comparison with the window's width uses.
        QCOMPARE(transparentBox->geometry(), QRect(336, 632, 161, 17));  // after the zoom value
        QVERIFY(transparentBox->x() > zoom->geometry().right());
        QVERIFY(transparentBox->geometry().right() < window.width());
        // The box exists from the start but is hidden until Command2 opens the panel it belongs
        // to.
        QVERIFY(!transparentBox->isVisible());
        Find<QPushButton>(window, "Command2")->click();
        QVERIFY(transparentBox->isVisible());
        QVERIFY(transparentBox->toolTip().contains("BMP"));
    }

    // The window's Save and the command line write the very same file for
    // the same settings, header fields included.
    void theWindowAndTheCommandLineWriteTheSameFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("font");
        QTest::addColumn<int>("zoom");
        QTest::newRow("BMP, start settings") << "pic.bmp" << 1 << 1;
        QTest::newRow("BMP, second font, zoom 3") << "pic.bmp" << 2 << 3;
        QTest::newRow("PNG, zoom 2") << "pic.png" << 1 << 2;
    }
    void theWindowAndTheCommandLineWriteTheSameFile() {
        QFETCH(QString, name);
        QFETCH(int, font);
        QFETCH(int, zoom);
        WindowHarness harness;  // on fixture fonts of its own
        QTemporaryDir files;
        frmMain& window = harness.Shown();
        Find<QScrollBar>(window, "VScroll1")->setValue(font);
        Find<QScrollBar>(window, "HScroll1")->setValue(zoom);
        const QString fromWindow = files.filePath("window-" + name);
        // No filter is chosen here, so the type follows from the extension in the name.
        harness.dialog.Script({true, fromWindow, 0, 0});
        Find<QPushButton>(window, "Command3")->click();

        // The scroll bar's value and the --font argument count the fonts in the same way, so the
        // same number selects the same font.
        const QString fromCommandLine =
            FromTheCommandLine(window, harness, files, name,
                               {"--font", QString::number(font), "--zoom", QString::number(zoom)});
        QVERIFY(!fromCommandLine.isEmpty());
        QCOMPARE(Bytes(fromWindow), Bytes(fromCommandLine));
    }

    // Every way a picture leaves the program (the window's Save and Copy, the
    // command line drawing it whole or, fitted, in bands) gives the same
    // pixels and states the same resolution, 72 dots an inch.
    void everyWayOutGivesTheSamePixelsAndResolution_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fitted");
        QTest::addColumn<bool>("transparent");
        QTest::newRow("BMP, window frame, whole") << "pic.bmp" << false << false;
        QTest::newRow("PNG, window frame, whole") << "pic.png" << false << false;
        QTest::newRow("PNG, transparent, whole") << "pic.png" << false << true;
        QTest::newRow("BMP, fitted, in bands") << "pic.bmp" << true << false;
        QTest::newRow("PNG, fitted, in bands") << "pic.png" << true << false;
        QTest::newRow("PNG, transparent, fitted, in bands") << "pic.png" << true << true;
    }
    // Makes the picture three ways with the same settings and compares each with the clipboard's
    // image.
    void everyWayOutGivesTheSamePixelsAndResolution() {
        QFETCH(QString, name);
        QFETCH(bool, fitted);
        QFETCH(bool, transparent);
        constexpr int kZoom = 2;
        WindowHarness harness;  // on fixture fonts of its own
        QTemporaryDir files;
        frmMain& window = harness.Shown();
        Find<QScrollBar>(window, "HScroll1")->setValue(kZoom);
        if (fitted) Find<QCheckBox>(window, "FitToTextBox")->click();
        if (transparent) Find<QCheckBox>(window, "TransparentBox")->click();
        const QString fromWindow = files.filePath("window-" + name);
        harness.dialog.Script({true, fromWindow});
        Find<QPushButton>(window, "Command3")->click();
        QVERIFY(harness.messages.events.isEmpty());
        // Emptied so that an image left by an earlier test can't pass for this one.
        QApplication::clipboard()->clear();
        Find<PictureBox>(window, "Picture2")->CopyAction->trigger();
        const QImage copied = QApplication::clipboard()->image();

        QStringList arguments{"--zoom", QString::number(kZoom)};
        if (fitted) arguments << "--fit";
        if (transparent) arguments << "--transparent";
        const QString fromCommandLine = FromTheCommandLine(window, harness, files, name, arguments);
        QVERIFY(!fromCommandLine.isEmpty());

        const QImage expected = copied.convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!expected.isNull());
        // The copy is the reference for the pixels; it is in the list as well so that its
        // resolution is checked along with the files'.
        for (const QImage& picture : {QImage(fromWindow), QImage(fromCommandLine), copied}) {
            QVERIFY(!picture.isNull());
            // In ARGB32 an opaque picture has alpha 255 throughout, so differences in transparency
            // count as much as differences in colour.
            const QString difference =
                FirstDifference(picture.convertToFormat(QImage::Format_ARGB32), expected);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
            QCOMPARE(picture.dotsPerMeterX(), kSeventyTwoDpi);
            QCOMPARE(picture.dotsPerMeterY(), kSeventyTwoDpi);
        }
        // Transparent pictures keep clear pixels; the picture is the fitted one when asked.
        bool anyClear = false;
        for (int y = 0; y < expected.height() && !anyClear; ++y) {
            for (int x = 0; x < expected.width() && !anyClear; ++x)
                anyClear = qAlpha(expected.pixel(x, y)) == 0;
        }
        // Works in both directions: a transparent row needs at least one clear pixel, an opaque
        // row may have none.
        QCOMPARE(anyClear, transparent);
        // Agreement alone would not show that fitting took place, as every way out could ignore
        // it. A fitted picture must therefore differ in size from the window's own, and an
        // unfitted one must match it.
        QCOMPARE(expected.size() == window.Surfaces().Output.Image().Size(), !fitted);
    }
};

GLYPHORIA_REGISTER_TEST(PictureExportTest);
#include "PictureExportTest.moc"
