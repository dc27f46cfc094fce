// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include <QTest>

#include "TestRegistry.h"
#include "fontio/LineCursor.h"

using glyphoria::LineCursor;

// Reads byte arrays held in memory through a LineCursor, first as raw lines and then trimmed. The
// table-driven test steps a cursor through the expected lines, compares text, line number and
// place in the buffer, then asks once more past the end. The byte array is a local that outlives
// the cursor, because the lines given out are views into it.
class LineCursorTest : public QObject {
    Q_OBJECT

private slots:
    void givesEachLineInPlace_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QByteArray>>("raw");
        QTest::newRow("empty") << QByteArray() << QList<QByteArray>{};
        QTest::newRow("one line feed") << QByteArray("\n") << QList<QByteArray>{""};
        QTest::newRow("last line without LF")
            << QByteArray("a\nbc") << QList<QByteArray>{"a", "bc"};
        QTest::newRow("final LF") << QByteArray("a\nbc\n") << QList<QByteArray>{"a", "bc"};
        // A line feed ends a line and does not separate two, so the four line feeds here give four
        // lines, not five.
        QTest::newRow("blank lines")
            << QByteArray("\n\na\n\n") << QList<QByteArray>{"", "", "a", ""};
        QTest::newRow("CR LF") << QByteArray("a\r\n b \r\n") << QList<QByteArray>{"a\r", " b \r"};
    }
    void givesEachLineInPlace() {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QByteArray>, raw);
        LineCursor lines(bytes);
        for (qsizetype i = 0; i < raw.size(); ++i) {
            QVERIFY(!lines.AtEnd());
            const QByteArrayView line = lines.NextRaw();
            QCOMPARE(line.toByteArray(), raw[i]);
            QCOMPARE(lines.Number(), i + 1);
            // A view into the file's bytes, not a copy.
            QVERIFY(line.isEmpty() ||
                    (line.data() >= bytes.constData() &&
                     line.data() + line.size() <= bytes.constData() + bytes.size()));
        }
        QVERIFY(lines.AtEnd());
        // Reading past the end gives an empty line and leaves the count alone: after "a\nbc"
        // Number() is still 2.
        QVERIFY(lines.NextRaw().isEmpty());
        QCOMPARE(lines.Number(), raw.size());
    }

    void trimsBlanksAndCarriageReturns() {
        const QByteArray bytes("  STARTFONT 2.1 \r\n\tBITMAP\r\n");
        LineCursor lines(bytes);
        QCOMPARE(lines.Next().toByteArray(), QByteArray("STARTFONT 2.1"));
        QCOMPARE(lines.Next().toByteArray(), QByteArray("BITMAP"));
        QVERIFY(lines.AtEnd());
    }
};

GLYPHORIA_REGISTER_TEST(LineCursorTest);
#include "LineCursorTest.moc"
