// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QTest>

#include "TestRegistry.h"
#include "base/NativePath.h"

using namespace glyphoria;

// Checks that a file name survives the trip from bytes to QString and back, whether or not it is
// valid UTF-8. FromBytes makes the string, and the other calls work from that string alone:
// ToBytes restores the bytes, HoldsRawBytes tells whether they were invalid UTF-8, and Shown gives
// readable text.
class NativePathTest : public QObject {
    Q_OBJECT

private slots:
    // Bytes -> the name as it opens -> the same bytes; and as people read it.
    void keepsEveryByte_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("raw");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ASCII") << QByteArray("Basic 5x7") << false << "Basic 5x7";
        QTest::newRow("UTF-8 Cyrillic")
            << QByteArray("\xD0\x9A\xD0\xB8\xD1\x80") << false << QStringLiteral("Кир");
        QTest::newRow("Windows-1251 Cyrillic")
            << QByteArray("\xCA\xE8\xF0") << true << QStringLiteral("Кир");
        QTest::newRow("a path with a Windows-1251 part")
            << QByteArray("/fonts/\xCA\xE8\xF0/font.bmp") << true
            << QStringLiteral("/fonts/Кир/font.bmp");
        // One stray byte makes Shown read the whole name as Windows-1251: 0xD0 0x9A, a valid "К",
        // comes out as "Рљ".
        QTest::newRow("valid UTF-8 beside a stray byte")
            << QByteArray("\xD0\x9A-\xFF") << true << QStringLiteral("Рљ-я");
        // A lenient decoder would turn 0xC0 0xAF into "/" and so change the path.
        QTest::newRow("overlong slash") << QByteArray("a\xC0\xAF") << true << QStringLiteral("aАЇ");
        QTest::newRow("encoded surrogate")
            << QByteArray("\xED\xA0\x80") << true << QStringLiteral("н\u00A0Ђ");
        QTest::newRow("empty") << QByteArray() << false << QString();
        // Its low surrogate (U+DCA9) lies among the held bytes, but is none.
        QTest::newRow("character outside the basic plane")
            << QByteArray("\xF0\x9F\x92\xA9") << false << QString::fromUtf8("\xF0\x9F\x92\xA9");
        QTest::newRow("a cut sequence at the end")
            << QByteArray("ab\xD0") << true << QStringLiteral("abР");
    }
    void keepsEveryByte() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, raw);
        QFETCH(QString, shown);
        const QString path = NativePath::FromBytes(bytes);
        QCOMPARE(NativePath::ToBytes(path), bytes);
        QCOMPARE(NativePath::HoldsRawBytes(path), raw);
        QCOMPARE(NativePath::Shown(path), shown);
        // Valid names must equal Qt's own decoding, so they compare equal to ordinary paths.
        if (!raw) QCOMPARE(path, QString::fromUtf8(bytes));
    }
};

GLYPHORIA_REGISTER_TEST(NativePathTest);
#include "NativePathTest.moc"
