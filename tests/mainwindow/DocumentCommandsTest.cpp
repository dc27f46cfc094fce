// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "FixtureFonts.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "WindowHarness.h"
#include "ui/QtPicture.h"

using namespace glyphoria;
using namespace glyphoria::mainwindow;

// Presses the window's Open button (Command4) and Save button (Command3) and checks the document,
// the picture, the dialog and the messages that result. The answer of the file dialog has to be
// scripted before the click that shows it; afterwards the harness holds what the dialog was given
// and which messages appeared. Where redraws are counted, the spy on frmMain::rendered is attached
// once the window is shown, so the drawing done at start stays out of the count. Documents are
// expected with CR LF after each line, whatever line ends the file had.
class DocumentCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void openReadsTheFileAsTheDocument_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("document");
        QTest::newRow("CR LF") << QByteArray("AB\r\nC D\r\n12\r\n") << "AB\r\nC D\r\n12\r\n";
        // An open last line is closed: the document gains the CR LF the file lacks.
        QTest::newRow("CR LF, last line open")
            << QByteArray("AB\r\nC D\r\n12") << "AB\r\nC D\r\n12\r\n";
        QTest::newRow("LF only") << QByteArray("AB\nC D\n12\n") << "AB\r\nC D\r\n12\r\n";
        QTest::newRow("CR only") << QByteArray("AB\rC D\r12") << "AB\r\nC D\r\n12\r\n";
        // No line end is added to an empty file, so the document is empty too.
        QTest::newRow("empty") << QByteArray() << "";
        // These bytes are not valid UTF-8, as \xcf would need a continuation byte after it and
        // \xf0 is none, so they are read as Windows-1251.
        QTest::newRow("Windows-1251")
            << QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2 A\r\n") << QString::fromUtf8("Привет A\r\n");
        // Bytes that form valid UTF-8 are taken as such, even without a mark. As Windows-1251 the
        // same two would give two letters instead of one.
        QTest::newRow("UTF-8") << QByteArray("\xd0\x9f A\n") << QString::fromUtf8("П A\r\n");
        QTest::newRow("UTF-8 with its mark")
            << QByteArray("\xef\xbb\xbf\xd0\x9f A\n") << QString::fromUtf8("П A\r\n");
        // The length is passed because the literal holds zero bytes, at the first of which the
        // array would otherwise end. It is 2 bytes of mark and 4 characters of 2 bytes.
        QTest::newRow("UTF-16 LE with its mark")
            << QByteArray("\xff\xfe\x1f\x04 \0A\0\n\0", 10) << QString::fromUtf8("П A\r\n");
        QTest::newRow("UTF-16 BE with its mark")
            << QByteArray("\xfe\xff\x04\x1f\0 \0A\0\n", 10) << QString::fromUtf8("П A\r\n");
        // This mark begins with the same two bytes as the UTF-16 LE one, so the longer mark has to
        // be recognised first; otherwise zero characters would surround the A. The lone CR that
        // follows becomes CR LF.
        QTest::newRow("UTF-32 LE with its mark")
            << QByteArray("\xff\xfe\0\0A\0\0\0\r\0\0\0", 12) << QStringLiteral("A\r\n");
        // Without a mark, bytes that read as UTF-16 stay what they always were.
        QTest::newRow("a mark further on is text")
            << QByteArray("A\xff\xfe") << QString::fromUtf8("Aяю\r\n");
    }

    void openReadsTheFileAsTheDocument() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, document);
        WindowHarness harness;  // on fixture fonts of its own
        QTemporaryDir files;
        frmMain& window = harness.Shown();
        const QString path = WriteFile(files, "document.txt", bytes);
        harness.dialog.Script({true, path});
        QSignalSpy renders(&window, &frmMain::rendered);

        Find<QPushButton>(window, "Command4")->click();

        // Opening a file draws the picture exactly once.
        QCOMPARE(renders.count(), 1);
        QCOMPARE(window.DocumentText(), document);
        const ScriptedDialog::Shown& shown = harness.dialog.shown.at(0);
        QCOMPARE(shown.kind, ScriptedDialog::Kind::Open);
        QCOMPARE(shown.title, QStringLiteral("Open document"));
        QCOMPARE(shown.filter, QStringLiteral("Text Files(*.txt)|*.txt|All files(*)|*"));
        QCOMPARE(shown.filterIndex, 1);
        const FontRecord& first = window.State().Fonts.at(0);
        // The picture is compared with a drawing made separately from the expected text, so a
        // document that was read but not shown would fail here.
        QCOMPARE(ui::ToQImage(window.Surfaces().Output.Image()),
                 WindowHarness::Expected(document, first, WindowHarness::StartSettings(first)));
        QVERIFY(harness.messages.events.isEmpty());
    }

    void openLeavesTheDocumentWhenCancelledOrUnreadable_data() {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("message");
        QTest::newRow("cancelled") << false << false;
        QTest::newRow("missing file") << true << true;
    }

    void openLeavesTheDocumentWhenCancelledOrUnreadable() {
        QFETCH(bool, accept);
        QFETCH(bool, message);
        WindowHarness harness;  // on fixture fonts of its own
        QTemporaryDir files;
        frmMain& window = harness.Shown();
        const QString before = window.DocumentText();
        const QString missing = files.filePath("nowhere.txt");
        // The cancelled row hands over a path as well, so it is the refusal that must stop the
        // command, not an empty name.
        harness.dialog.Script({accept, missing});
        QSignalSpy renders(&window, &frmMain::rendered);

        Find<QPushButton>(window, "Command4")->click();

        QCOMPARE(window.DocumentText(), before);
        QCOMPARE(renders.count(), 0);
        QCOMPARE(harness.messages.messages.size(), message ? 1 : 0);
        QCOMPARE(harness.messages.Ends(), 0);
        if (message) {
            const fixture::RecordingMessages::Message& shown = harness.messages.messages.at(0);
            // The file is named once, and the reason follows it.
            QCOMPARE(shown.text.count(QDir::toNativeSeparators(missing)), 1);
            QVERIFY2(
                shown.text.startsWith(QStringLiteral("The document %1 could not be opened.\n\n")
                                          .arg(QDir::toNativeSeparators(missing))),
                qPrintable(shown.text));
            // The first line break and the one after it take two characters, so the reason starts
            // at that index plus 2. The text must be longer than that for a reason to be present
            // at all.
            QVERIFY2(shown.text.size() > shown.text.indexOf(u'\n') + 2, qPrintable(shown.text));
            QCOMPARE(shown.style, ui::Messages::kCritical);
        }
    }

    void saveWritesThePictureAsShown() {
        WindowHarness harness;  // on fixture fonts of its own
        QTemporaryDir files;
        frmMain& window = harness.Shown();
        // Sets the magnification to 3. It happens before the spy is attached, so the redraw it
        // causes is not counted as the one made by Save.
        Find<QScrollBar>(window, "HScroll1")->setValue(3);
        const QString path = files.filePath("out.bmp");
        harness.dialog.Script({true, path});
        QSignalSpy renders(&window, &frmMain::rendered);

        Find<QPushButton>(window, "Command3")->click();

        QCOMPARE(renders.count(), 1);
        const ScriptedDialog::Shown& shown = harness.dialog.shown.at(0);
        QCOMPARE(shown.kind, ScriptedDialog::Kind::Save);
        QCOMPARE(shown.fileName, QStringLiteral("pic1.bmp"));
        QCOMPARE(shown.title, QStringLiteral("Save picture"));
        // BMP first, the type of the proposed name; PNG second.
        QCOMPARE(shown.filter, QStringLiteral("Bitmap(*.bmp)|*.bmp|PNG image(*.png)|*.png"));
        QCOMPARE(shown.filterIndex, 1);
        const QImage saved(path, "BMP");
        QCOMPARE(saved.size(), QSize(453, 293));
        // Images of different pixel formats compare as unequal, so the one read back is converted
        // first.
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
                 ui::ToQImage(window.Surfaces().Output.Image()));

        // Three times the unmagnified drawing, block for block.
        const FontRecord& first = window.State().Fonts.at(0);
        // Drawn with the start settings, which do not magnify, to serve as the source of the
        // blocks checked below.
        const QImage plain = WindowHarness::Expected(window.DocumentText(), first,
                                                     WindowHarness::StartSettings(first));
        // Integer division maps columns 0, 1 and 2 to column 0 of the plain drawing, 3 to 5 to
        // column 1, and so on. The width of 453 holds 151 whole blocks; the height of 293 holds 97
        // and a last one cut to 2 rows.
        for (int y = 0; y < saved.height(); ++y)
            for (int x = 0; x < saved.width(); ++x)
                QCOMPARE(saved.pixel(x, y), plain.pixel(x / 3, y / 3));
        QVERIFY(harness.messages.events.isEmpty());
    }

    // Save always proposes pic1.bmp; Open starts from the last document
    // opened, never from a picture just saved.
    void saveProposesTheSameNameAndOpenStartsFromTheLastDocument() {
        WindowHarness harness;  // on fixture fonts of its own
        QTemporaryDir files;
        frmMain& window = harness.Shown();
        const QString document = WriteFile(files, "notes.txt", "AB\n");
        // Answered with a cancel, as only the name the dialog starts from is of interest. No
        // document has been opened yet, so that name must be empty.
        harness.dialog.Script({false, {}, 0});
        Find<QPushButton>(window, "Command4")->click();
        harness.dialog.Script({true, files.filePath("first.bmp")});
        Find<QPushButton>(window, "Command3")->click();
        harness.dialog.Script({true, document});
        Find<QPushButton>(window, "Command4")->click();
        harness.dialog.Script({true, files.filePath("second.bmp")});
        Find<QPushButton>(window, "Command3")->click();
        harness.dialog.Script({false, {}, 0});
        Find<QPushButton>(window, "Command4")->click();

        QCOMPARE(harness.dialog.shown.size(), 5);
        QCOMPARE(harness.dialog.shown.at(0).fileName, QString());
        QCOMPARE(harness.dialog.shown.at(1).fileName, QStringLiteral("pic1.bmp"));
        // Still empty, although first.bmp was saved in between.
        QCOMPARE(harness.dialog.shown.at(2).fileName, QString());
        QCOMPARE(harness.dialog.shown.at(3).fileName, QStringLiteral("pic1.bmp"));
        // The document opened two dialogs earlier is proposed, and second.bmp, saved after it, has
        // not taken its place.
        QCOMPARE(harness.dialog.shown.at(4).fileName, document);
        // The picture goes to the path the dialog returned, not to the proposed pic1.bmp.
        QVERIFY(QFileInfo::exists(files.filePath("second.bmp")));
    }

    // The file named on the command line opens as Open does, and Open's
    // dialog starts from it.
    void aFileNamedAtStartOpens() {
        WindowHarness harness;  // on fixture fonts of its own
        QTemporaryDir files;
        frmMain& window = harness.Shown();
        // A bare LF and an open last line, so the result shows that the text goes through the same
        // conversion as one chosen in the dialog.
        const QString path = WriteFile(files, "start.txt", "BA\nAB");
        QSignalSpy renders(&window, &frmMain::rendered);
        window.OpenFile(path);
        QCOMPARE(window.DocumentText(), QStringLiteral("BA\r\nAB\r\n"));
        QCOMPARE(renders.count(), 1);
        // The path is already known, so no dialog may appear.
        QVERIFY(harness.dialog.shown.isEmpty());
        harness.dialog.Script({false, {}, 0});
        Find<QPushButton>(window, "Command4")->click();
        QCOMPARE(harness.dialog.shown.at(0).fileName, path);
    }

    // A file whose start shows it is no text is refused, with the reason;
    // the document stays.
    void openRefusesWhatIsNoText_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // The length is given because the literal contains zero bytes. Those would also fit the
        // zero byte reason further down, so the expected text shows that a known signature is
        // named in preference to it; the BMP row does the same.
        QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        QByteArray bmp("BM\x46\0\0\0\0\0\0\0\x36\0\0\0", 14);
        QTest::newRow("PNG") << png << "not a text file (it is a PNG picture)";
        QTest::newRow("BMP") << bmp << "not a text file (it is a BMP picture)";
        QTest::newRow("GIF") << QByteArray("GIF89a\x01\x01\x01\x01")
                             << "not a text file (it is a GIF picture)";
        QTest::newRow("JPEG") << QByteArray("\xff\xd8\xff\xe0")
                              << "not a text file (it is a JPEG picture)";
        // The literal is split after \x7f because E is a hexadecimal digit and would be read as
        // part of the escape.
        QTest::newRow("ELF program") << QByteArray(
                                            "\x7f"
                                            "ELF\x02\x01\x01")
                                     << "not a text file (it is a program)";
        // The zero byte stands at offset 4000, after 1000 lines of 4 bytes, and is still found. In
        // aZeroByteFarOnIsRead it stands at offset 8000 and is let through, so the end of the
        // searched block lies between the two.
        QTest::newRow("a zero byte in the first block")
            << QByteArray("AB\r\n").repeated(1000) + QByteArray(1, '\0')
            << "not a text file (it holds zero bytes)";
        // The encoding is not guessed from the pattern of zeros: without a mark they count as a
        // sign that the file is no text.
        QTest::newRow("UTF-16 without its mark")
            << QByteArray("A\0B\0", 4) << "not a text file (it holds zero bytes)";
    }
    void openRefusesWhatIsNoText() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        WindowHarness harness;  // on fixture fonts of its own
        QTemporaryDir files;
        frmMain& window = harness.Shown();
        const QString before = window.DocumentText();
        // The name ends in .txt for every row, so the refusal can come only from the bytes.
        const QString path = WriteFile(files, "looks.txt", bytes);
        harness.dialog.Script({true, path});
        QSignalSpy renders(&window, &frmMain::rendered);

        Find<QPushButton>(window, "Command4")->click();

        QCOMPARE(window.DocumentText(), before);
        QCOMPARE(renders.count(), 0);
        QCOMPARE(harness.messages.messages.size(), 1);
        QCOMPARE(harness.messages.messages.at(0).text,
                 QStringLiteral("The document %1 could not be opened.\n\n%2")
                     .arg(QDir::toNativeSeparators(path), reason));
    }

    // Zero bytes beyond the first block are the text's own business.
    void aZeroByteFarOnIsRead() {
        WindowHarness harness;  // on fixture fonts of its own
        QTemporaryDir files;
        frmMain& window = harness.Shown();
        // Makes 8000 bytes that already use CR LF, so the document can be compared with them
        // directly.
        const QByteArray text = QByteArray("AB\r\n").repeated(2000);
        harness.dialog.Script({true, WriteFile(files, "late.txt", text + QByteArray(1, '\0'))});
        Find<QPushButton>(window, "Command4")->click();
        QVERIFY(harness.messages.messages.isEmpty());
        // Only the start is compared, which leaves open what becomes of the zero byte at the end.
        QVERIFY(window.DocumentText().startsWith(QString::fromLatin1(text)));
    }

    void saveWritesNothingWhenCancelledOrUnwritable_data() {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("name");  // inside the temporary folder
        QTest::addColumn<int>("renders");
        QTest::addColumn<bool>("message");
        QTest::newRow("cancelled") << false << "out.bmp" << 0 << false;
        // One render is expected despite the failure, because Save draws the picture before it
        // tries to write the file. A cancelled dialog ends the command before that drawing.
        QTest::newRow("folder missing") << true << "no/such/folder/out.bmp" << 1 << true;
    }

    void saveWritesNothingWhenCancelledOrUnwritable() {
        QFETCH(bool, accept);
        QFETCH(QString, name);
        QFETCH(int, renders);
        QFETCH(bool, message);
        WindowHarness harness;  // on fixture fonts of its own
        QTemporaryDir files;
        frmMain& window = harness.Shown();
        const QString path = files.filePath(name);
        harness.dialog.Script({accept, path});
        QSignalSpy rendered(&window, &frmMain::rendered);

        Find<QPushButton>(window, "Command3")->click();

        QCOMPARE(rendered.count(), renders);
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(harness.messages.messages.size(), message ? 1 : 0);
        QCOMPARE(harness.messages.Ends(), 0);
        if (message) {
            // The message must name the file, so the user can tell which path could not be
            // written.
            QVERIFY2(harness.messages.messages.at(0).text.contains("out.bmp"),
                     qPrintable(harness.messages.messages.at(0).text));
        }
    }

    void saveRefusesAPictureItCouldNotDraw() {
        WindowHarness harness;  // on fixture fonts of its own
        QTemporaryDir files;
        frmMain& window = harness.Shown();
        // The strip is deleted after the window has drawn with it. Save draws again and needs the
        // file, so the picture shown earlier cannot stand in for the one that fails.
        QVERIFY(QFile::remove(harness.Fonts().StripPath("Alpha")));
        const QString path = files.filePath("out.bmp");
        harness.dialog.Script({true, path});

        Find<QPushButton>(window, "Command3")->click();

        // The failed drawing must stop the command before a file is created, and the one message
        // names the strip rather than the picture.
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(harness.messages.messages.size(), 1);
        QVERIFY(harness.messages.messages.at(0).text.contains("font.bmp"));
        QCOMPARE(harness.messages.Ends(), 0);
    }
};

GLYPHORIA_REGISTER_TEST(DocumentCommandsTest);
#include "DocumentCommandsTest.moc"
