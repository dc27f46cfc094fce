// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "TestRegistry.h"
#include "base/TextFile.h"

using namespace glyphoria;

// Follows text from bytes to lines and back: decoding a byte array, splitting the text at its line
// ends, joining lines into a document, and reading a file, which decodes and splits in one call.
// The decoding and line checks work on values in memory, the reading ones on paths in a temporary
// folder. A slot with rows takes them from the slot of the same name ending in _data, and its
// columns are fetched by name, so a column is renamed in both places. Failed reads are judged by
// the error code and by the path in the message.
class TextFileTest : public QObject {
    Q_OBJECT

private slots:
    void decodes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QByteArray("plain") << QStringLiteral("plain");
        QTest::newRow("UTF-8 Cyrillic")
            << QByteArray("\xD0\x9F\xD1\x80\xD0\xB8") << QStringLiteral("При");
        QTest::newRow("UTF-8 with byte-order mark")
            << QByteArray("\xEF\xBB\xBFok") << QStringLiteral("ok");
        // 0xCF opens a two-byte UTF-8 sequence, but 0xF0 cannot continue one, so the text is read
        // as Windows-1251 instead.
        QTest::newRow("Windows-1251 Cyrillic")
            << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2 \xA8\xB8") << QStringLiteral("Привет Ёё");
        // 0xD0 announces a second byte that never comes. The whole text then counts as
        // Windows-1251, where 0xD0 is the Cyrillic letter Р; the byte is not dropped.
        QTest::newRow("cut UTF-8 sequence is not UTF-8")
            << QByteArray("ab\xD0") << QStringLiteral("abР");
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void decodes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(TextFile::Decode(bytes), text);
    }

    void splitsLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // No text is no line at all, while a lone line end, further down, is one empty line.
        QTest::newRow("empty") << "" << QStringList();
        QTest::newRow("one line without end") << "a" << QStringList{"a"};
        QTest::newRow("one line with end") << "a\r\n" << QStringList{"a"};
        QTest::newRow("CR LF") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("last line without end") << "a\r\nb" << QStringList{"a", "b"};
        QTest::newRow("LF only") << "a\nb\n" << QStringList{"a", "b"};
        QTest::newRow("CR only") << "a\rb\r" << QStringList{"a", "b"};
        QTest::newRow("empty lines kept") << "a\r\n\r\nb" << QStringList{"a", "", "b"};
        // The first CR ends "a"; the second belongs to the LF after it and ends an empty line.
        QTest::newRow("CR then CR LF") << "a\r\r\nb" << QStringList{"a", "", "b"};
        QTest::newRow("LF CR is two ends") << "a\n\rb" << QStringList{"a", "", "b"};
        QTest::newRow("just a line end") << "\r\n" << QStringList{""};
        QTest::newRow("trailing blanks kept") << "a  \r\n" << QStringList{"a  "};
    }
    void splitsLines() {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(TextFile::SplitLines(text), lines);
    }

    void joinsAsDocument() {
        QCOMPARE(TextFile::JoinAsDocument({"a", "", "b"}), QStringLiteral("a\r\n\r\nb\r\n"));
        // No lines give no text, not a lone CR LF.
        QCOMPARE(TextFile::JoinAsDocument({}), QString());
    }

    void readsFiles() {
        QTemporaryDir dir;
        const QString path = dir.filePath("doc.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Three lines with LF, CR LF and no end; the last is Windows-1251, so the whole file is
        // decoded as such.
        file.write("one\ntwo\r\n\xD2\xF0\xE8");
        file.close();
        const Result<QStringList> lines = TextFile::ReadLines(path);
        QVERIFY(lines.Ok());
        QCOMPARE(lines.Value(), (QStringList{"one", "two", QStringLiteral("Три")}));
    }

    void reportsFilesThatCannotBeRead_data() {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<int>("code");
        QTest::newRow("missing file") << "missing.txt" << int(kFileNotFound);
        QTest::newRow("missing folder") << "nowhere/missing.txt" << int(kPathNotFound);
        QTest::newRow("a folder") << "." << int(kFileNotFound);
    }
    void reportsFilesThatCannotBeRead() {
        QFETCH(QString, relativePath);
        QFETCH(int, code);
        QTemporaryDir dir;
        const QString path = dir.filePath(relativePath);
        const Result<QStringList> lines = TextFile::ReadLines(path);
        QVERIFY(!lines.Ok());
        QCOMPARE(lines.Error().Code, code);
        QVERIFY2(lines.Error().WithPath().contains(path), qPrintable(lines.Error().WithPath()));
    }

    // A device or a pipe could hand out bytes without end, or never answer.
    void refusesWhatIsNoOrdinaryFile() {
#ifdef Q_OS_UNIX
        QTemporaryDir dir;
        const QString zeros = dir.filePath("zeros.txt");
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), zeros));
        const QString pipe = dir.filePath("pipe.txt");
        // Opening a pipe that has no writer normally blocks, so the kind of file has to be found
        // out before a plain open for reading.
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        for (const QString& path : {zeros, pipe}) {
            const Result<QStringList> lines = TextFile::ReadLines(path);
            QVERIFY(!lines.Ok());
            QCOMPARE(lines.Error().Code, int(kBadFileName));
            QVERIFY2(lines.Error().WithPath().startsWith(path),
                     qPrintable(lines.Error().WithPath()));
        }
#else
        QSKIP("devices and pipes are a Unix matter");
#endif
    }
};

GLYPHORIA_REGISTER_TEST(TextFileTest);
#include "TextFileTest.moc"
