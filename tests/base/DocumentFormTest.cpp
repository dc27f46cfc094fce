// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "TestFiles.h"
#include "TestRegistry.h"
#include "base/TextFile.h"

using namespace glyphoria;

namespace {

const QString kCyrillic = QStringLiteral("АБВГД");
// Must stay below kCyrillic: globals of one source file are initialised in the order they are
// written, and this one is computed from the other.
const QByteArray kCyrillicUtf8 = kCyrillic.toUtf8();

}  // namespace

class DocumentFormTest : public QObject {
    Q_OBJECT

private slots:
    // The one-pass form is the form of the lines joined, whatever ends them.
    void makesTheDocumentFormInOnePass_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("document");
        // Empty text has no lines and so gains no line end, while any other text without a last
        // end gets one.
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("one line without end") << "abc"
                                              << "abc\r\n";
        QTest::newRow("LF ends") << "a\nb\n"
                                 << "a\r\nb\r\n";
        QTest::newRow("CR ends") << "a\rb"
                                 << "a\r\nb\r\n";
        QTest::newRow("CR LF ends, unchanged") << "a\r\nb\r\n"
                                               << "a\r\nb\r\n";
        // Read from the left as LF, CR, CR LF, CR: four ends and so four blank lines, then "a",
        // which gets the missing last end. The CR LF pair must count once.
        QTest::newRow("mixed, blank lines") << "\n\r\r\n\ra"
                                            << "\r\n\r\n\r\n\r\na\r\n";
        QTest::newRow("LF CR is two ends") << "a\n\rb"
                                           << "a\r\n\r\nb\r\n";
        // Each LF becomes two characters, so 5 characters in give 10 out, the largest growth a
        // line end can cause.
        QTest::newRow("only line feeds") << QString(5, u'\n') << QStringLiteral("\r\n").repeated(5);
        QTest::newRow("ends with a lone CR") << "x\r"
                                             << "x\r\n";
    }
    void makesTheDocumentFormInOnePass() {
        QFETCH(QString, text);
        QFETCH(QString, document);
        QCOMPARE(TextFile::ToDocument(text), document);
        // Splitting and joining is the slower route to the same text; comparing the two keeps them
        // from drifting apart.
        QCOMPARE(TextFile::ToDocument(text), TextFile::JoinAsDocument(TextFile::SplitLines(text)));
    }

    // Files and standard input: one reader, one limit, one form.
    void readsFilesAndDevicesAlike_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("document");
        QTest::newRow("UTF-8 with LF ends") << QByteArray("one\n\xD0\xB4\xD0\xB2\xD0\xB0") << true
                                            << QStringLiteral("one\r\nдва\r\n");
        // 0xD2 opens a two-byte UTF-8 sequence, but 0xF0 cannot continue it, so the bytes are read
        // as Windows-1251. The lone CR still counts as a line end.
        QTest::newRow("Windows-1251")
            << QByteArray("\xD2\xF0\xE8\r") << true << QStringLiteral("Три\r\n");
        // The limit counts the bytes read, not the result: 100 bytes pass although the document
        // has 102 characters.
        QTest::newRow("at the limit")
            << QByteArray(100, 'a') << true << QString(100, u'a') + QStringLiteral("\r\n");
        QTest::newRow("past the limit") << QByteArray(101, 'a') << false << QString();
    }
    void readsFilesAndDevicesAlike() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, read);
        QFETCH(QString, document);
        QTemporaryDir dir;
        const QString path = WriteFile(dir, "doc.txt", bytes);
        QVERIFY(!path.isEmpty());
        // QBuffer only points at bytes, which must therefore stay alive and unchanged until the
        // read is done.
        QBuffer input(&bytes);
        QVERIFY(input.open(QIODevice::ReadOnly));
        const Result<QString> fromFile = TextFile::ReadDocument(path, 100);
        const Result<QString> fromInput = TextFile::ReadDocument(input, "standard input", 100);
        QCOMPARE(fromFile.Ok(), read);
        QCOMPARE(fromInput.Ok(), read);
        if (read) {
            QCOMPARE(fromFile.Value(), document);
            QCOMPARE(fromInput.Value(), document);
        } else {
            QCOMPARE(fromFile.Error().WithPath(),
                     path + QStringLiteral(": larger than 100 bytes, too large to read"));
            QCOMPARE(fromInput.Error().WithPath(),
                     QStringLiteral("standard input: larger than 100 bytes, too large to read"));
        }
    }

    // The first lines of a descriptor, and what follows them left unread.
    void readsOnlyTheFirstLines_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        const QByteArray five = "sz:5,7\r\nchrs:" + kCyrillicUtf8 + "\r\ntype:PIC\r\nc\r\nd\r\n";
        const QStringList fiveLines{"sz:5,7", "chrs:" + kCyrillic, "type:PIC", "c", "d"};
        QTest::newRow("five lines") << five << fiveLines;
        // A file with fewer lines than asked for is no error, and its last line counts without an
        // end.
        QTest::newRow("three lines, no last end")
            << QByteArray("a\nb\nc") << QStringList{"a", "b", "c"};
        QTest::newRow("more lines than five") << five + "six\r\nseven\r\n" << fiveLines;
        // Decided by the five lines: a Windows-1251 byte later changes nothing.
        QTest::newRow("a Windows-1251 comment after the fifth line")
            << five + "; \xEA\xEE\xEC\xEC\xE5\xED\xF2\xE0\xF0\xE8\xE9\r\n"
            << fiveLines;
        // 0xC0 to 0xC4 are the same five letters that take ten bytes in UTF-8, so the expected
        // line is the same in both encodings.
        QTest::newRow("Windows-1251 within the five lines")
            << QByteArray("sz:5,7\r\nchrs:\xC0\xC1\xC2\xC3\xC4\r\ntype:PIC\r\n")
            << QStringList{"sz:5,7", "chrs:" + kCyrillic, "type:PIC"};
        // Zero bytes mark a file as no text only when they lie within the lines asked for; compare
        // the refusal in refusesFirstLinesThatAreNoText.
        QTest::newRow("zero bytes after the fifth line")
            << five + QByteArray(100000, '\0') << fiveLines;
        QTest::newRow("line feeds after the fifth line")
            << five + QByteArray(300000, '\n') << fiveLines;
        // 4095 letters and the CR fill 4096 bytes, so a reader taking blocks of 4096 meets the LF
        // at the start of the next one. If it forgot the CR, it would count a blank line and lose
        // "e".
        QTest::newRow("a CR LF split across the read")
            << QByteArray(4095, 'x') + "\r\nb\nc\nd\ne\n"
            << QStringList{QString(4095, u'x'), "b", "c", "d", "e"};
    }
    void readsOnlyTheFirstLines() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        const QString path = WriteFile(dir, "font.dat", bytes);
        const Result<QStringList> read = TextFile::ReadFirstLines(path, 5);
        QVERIFY2(read.Ok(), qPrintable(read.Ok() ? QString() : read.Error().Description));
        QCOMPARE(read.Value(), lines);
    }

    void refusesFirstLinesThatAreNoText_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // The length is given because a plain C string would end at the zero byte: 18 bytes are
        // kept instead of the first 10.
        QTest::newRow("a zero byte in the second line")
            << QByteArray("sz:5,7\r\nch\0rs:AB\r\n", 18) << "not a text file (it holds zero bytes)";
        // The second line alone is 6 MB and has no end, so the reader must give up at 5 MB instead
        // of searching on for it.
        QTest::newRow("lines longer than the limit") << "sz:5,7\r\nchrs:" + QByteArray(6 << 20, 'a')
                                                     << "its first 5 lines are longer than 5 MB";
    }
    void refusesFirstLinesThatAreNoText() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = WriteFile(dir, "font.dat", bytes);
        const Result<QStringList> read = TextFile::ReadFirstLines(path, 5);
        QVERIFY(!read.Ok());
        QCOMPARE(read.Error().Description, reason);
        QCOMPARE(read.Error().Path, path);
    }

    // A descriptor linked to the environment: the message names the file
    // and quotes nothing of what it holds.
    void aLinkToTheEnvironmentIsNotQuoted() {
#ifdef Q_OS_LINUX
        const QByteArray marker = "glyphoria-secret-4711";
        qputenv("GLYPHORIA_TEST_SECRET", marker);
        QTemporaryDir dir;
        const QString path = dir.filePath("font.dat");
        QVERIFY(QFile::link("/proc/self/environ", path));
        const Result<QStringList> read = TextFile::ReadFirstLines(path, 5);
        // Unset before the checks, since a failing QVERIFY returns at once and would leave the
        // variable to later tests.
        qunsetenv("GLYPHORIA_TEST_SECRET");
        QVERIFY(!read.Ok());
        QVERIFY2(!read.Error().WithPath().contains(QString::fromLatin1(marker)),
                 qPrintable(read.Error().WithPath()));
        // The failure names the link that was asked for, not the file it leads to.
        QCOMPARE(read.Error().Path, path);
#else
        QSKIP("/proc/self/environ is Linux's");
#endif
    }
};

GLYPHORIA_REGISTER_TEST(DocumentFormTest);
#include "DocumentFormTest.moc"
