// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "FixtureFonts.h"
#include "HostileFiles.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "WindowHarness.h"
#include "mainwindow/DocumentLoader.h"

using namespace glyphoria;
using namespace glyphoria::mainwindow;

namespace {

const QString kOldDocument = QStringLiteral("OLD\r\nDOCUMENT\r\n");

}  // namespace

// Open against documents the document box cannot show at a usable speed,
// files that are larger than they say, and a reader stopped by Cancel.
class OpenLimitsTest : public QObject {
    Q_OBJECT

private slots:
    // Each row: how the file is made, and what the message says about it.
    void refusedDocumentsKeepTheOldOne_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("more lines than the box shows at speed")
            << "lines"
            << "more than 250,000 lines, more than the document box can show at a "
               "usable speed";
        QTest::newRow("a line too long")
            << "long line"
            << "line 2 has 100,001 characters, more than the 100,000 the "
               "document box can show at a usable speed";
        QTest::newRow("larger than the box holds")
            << "large"
            << "larger than 16 MB, more than the document box can show at a usable "
               "speed";
#ifdef Q_OS_LINUX
        // Its first block already shows it is no text: nothing more is read.
        QTest::newRow("a link to /proc/self/pagemap") << "pagemap"
                                                      << "not a text file (it holds zero bytes)";
        QTest::newRow("a link to /dev/zero") << "device"
                                             << "is not an ordinary file";
#endif
    }
    void refusedDocumentsKeepTheOldOne() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir files;
        const QString path = files.filePath("document.txt");
        if (kind == "lines") {
            QVERIFY(WriteFile(path, QByteArray(DocumentLoader::kMaxLines + 1, '\n')));
        } else if (kind == "long line") {
            QVERIFY(WriteFile(path, "short\n" + QByteArray(100001, 'A') + "\n"));
        } else if (kind == "large") {
            QVERIFY(WriteFile(path, QByteArray((16 << 20) + 1, 'A')));
        } else if (kind == "pagemap") {
            QVERIFY(QFile::link("/proc/self/pagemap", path));
        } else {
            QVERIFY(QFile::link("/dev/zero", path));
        }
        WindowHarness harness;  // on fixture fonts of its own
        frmMain& window = harness.Shown();
        Find<QPlainTextEdit>(window, "Text1")->setPlainText(kOldDocument);
        harness.dialog.Script({true, path});
        QSignalSpy renders(&window, &frmMain::rendered);

        Find<QPushButton>(window, "Command4")->click();

        QCOMPARE(window.DocumentText(), kOldDocument);
        QCOMPARE(renders.count(), 0);
        QCOMPARE(harness.messages.messages.size(), 1);
        const QString text = harness.messages.messages.first().text;
        QVERIFY2(text.contains(path), qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
        QCOMPARE(harness.messages.Ends(), 0);
    }

    // Right at the limits the document opens, in one render.
    void theLargestDocumentOfLinesOpens() {
        QTemporaryDir files;
        const QString path = files.filePath("document.txt");
        QByteArray bytes(DocumentLoader::kMaxLines - 1, '\n');
        bytes += QByteArray(DocumentLoader::kMaxLineLength, 'A');
        QVERIFY(WriteFile(path, bytes));
        WindowHarness harness;  // on fixture fonts of its own
        frmMain& window = harness.Shown();
        harness.dialog.Script({true, path});
        QSignalSpy renders(&window, &frmMain::rendered);

        Find<QPushButton>(window, "Command4")->click();

        QVERIFY(harness.messages.messages.isEmpty());
        QCOMPARE(renders.count(), 1);
        QCOMPARE(Find<QPlainTextEdit>(window, "Text1")->document()->blockCount(),
                 int(DocumentLoader::kMaxLines) + 1);
        QCOMPARE(window.DocumentText().size(),
                 qsizetype(2 * DocumentLoader::kMaxLines + DocumentLoader::kMaxLineLength));
    }

    // A read that takes a while shows its progress; Cancel stops it.
    void cancelStopsTheRead() {
        QTemporaryDir files;
        const QString path = files.filePath("document.txt");
        QVERIFY(WriteFile(path, QByteArray(4 << 20, 'A')));
        QWidget parent;
        parent.show();
        DocumentLoader loader(&parent, 0);
        bool shown = false;
        QString label;
        // Runs while the read is under way, from the dialog's own event processing.
        QTimer::singleShot(0, &parent, [&] {
            auto* progress = parent.findChild<QProgressDialog*>("OpenProgress");
            if (progress == nullptr) return;
            shown = progress->isVisible();
            label = progress->labelText();
            progress->cancel();
        });

        const Result<QString> document = loader.Load(path);

        QVERIFY(shown);
        QVERIFY2(label.contains(path), qPrintable(label));
        QVERIFY(!document.Ok());
        QCOMPARE(document.Error().Code, int(kCancelled));
    }

    // A quick read shows nothing and gives the document.
    void aQuickReadShowsNoDialog() {
        QTemporaryDir files;
        const QString path = files.filePath("document.txt");
        QVERIFY(WriteFile(path, "A\nB"));
        QWidget parent;
        DocumentLoader loader(&parent);
        const Result<QString> document = loader.Load(path);
        QVERIFY(document.Ok());
        QCOMPARE(document.Value(), QStringLiteral("A\r\nB\r\n"));
        auto* progress = parent.findChild<QProgressDialog*>("OpenProgress");
        QVERIFY(progress == nullptr || !progress->isVisible());
    }

    // The note counts characters, one for each, also outside the basic plane.
    void theMissingNoteCountsCharacters() {
        WindowHarness harness;  // on fixture fonts of its own
        frmMain& window = harness.Shown();
        Find<QPlainTextEdit>(window, "Text1")
            ->setPlainText(QString::fromUtf8("A\xF0\x9D\x94\xB8\xF0\x9D\x94\xB9"));
        QCOMPARE(window.MissingCharacters().size(), 2);
        const auto* note = Find<QLabel>(window, "FontNotesLabel");
        QVERIFY2(note->text().startsWith(QStringLiteral("2 characters not in this font")),
                 qPrintable(note->text()));
    }
};

GLYPHORIA_REGISTER_TEST(OpenLimitsTest);
#include "OpenLimitsTest.moc"
