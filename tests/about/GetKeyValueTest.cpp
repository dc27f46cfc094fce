// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QTest>

#include "RecordingLauncher.h"
#include "RecordingMessages.h"
#include "TestHive.h"
#include "TestRegistry.h"
#include "about/SysInfoLauncher.h"
#include "base/Failure.h"

using namespace glyphoria;
using namespace glyphoria::about;

namespace {

// Stores one value in a fresh in-memory hive, asks SysInfoLauncher::GetKeyValue for it and checks
// the result, the text handed back and the number of keys left open. The table in readsValues_data
// feeds readsValues row by row; a last test reads below a second root. The launcher and message
// recorders are there because the reader needs them, and in the table test they must stay empty.
const QString kStoredKey = QStringLiteral("SOFTWARE\\Glyphoria Test\\Sample");
const QString kStoredValue = QStringLiteral("Item");
// Put into the output before each table read, so that a reader that leaves the text alone can be
// told from one that empties it.
const QString kPassedIn = QStringLiteral("passed in");

// kRead is a result of true and kNotRead a result of false, both without an error; kRaised is a
// result that holds a failure code. In the table, kNotRead goes with an emptied text and kRaised
// with an untouched one.
enum Outcome { kRead, kNotRead, kRaised };

QByteArray Repeated(char c, int count) { return QByteArray(count, c); }

}  // namespace

// Reading one registry value as text, over a table of stored values. The hive
// refuses more than the read rights, so every successful row also shows that
// the reader asks for no more.
class GetKeyValueTest : public QObject {
    Q_OBJECT

private slots:
    void readsValues_data() {
        QTest::addColumn<quint32>("type");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("askedKey");
        QTest::addColumn<QString>("askedValue");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("failureCode");
        QTest::addColumn<QString>("keyVal");

        // Asks for the very key and value that were stored; rows that ask for something else are
        // written out further down. The failure code counts only for kRaised.
        const auto row = [](const char* name, quint32 type, const QByteArray& stored, int outcome,
                            const QString& keyVal, int failureCode = 0) {
            // The values must be streamed in the order and with the types of the columns above.
            QTest::newRow(name) << type << stored << kStoredKey << kStoredValue << outcome
                                << failureCode << keyVal;
        };
        const quint32 sz = Registry::kRegSz;
        const quint32 dword = Registry::kRegDword;

        // Sizes are given outright because a QByteArray made from a bare literal would stop at its
        // first zero. With or without the closing zero the text has 8 characters.
        row("text of 8 with its zero (size 9)", sz, QByteArray("ABCDEFGH\0", 9), kRead, "ABCDEFGH");
        row("text of 8 without a zero (size 8)", sz, QByteArray("ABCDEFGH", 8), kRead, "ABCDEFGH");
        row("empty text (size 1)", sz, QByteArray("\0", 1), kRead, "");
        // Four bytes give three characters: one closing zero goes, the one before it stays part of
        // the text.
        row("only the last zero is cut", sz, QByteArray("AB\0\0", 4), kRead,
            QString::fromLatin1("AB\0", 3));
        row("UTF-8 text", sz, QByteArray("Caf\xC3\xA9\0", 6), kRead, QString::fromUtf8("Café"));
        // A lone E9 byte is not valid UTF-8, so each byte becomes the character of the same
        // number; the result equals that of the row above, where the letter takes two bytes.
        row("other 8-bit text, one character per byte", sz, QByteArray("Caf\xE9\0", 5), kRead,
            QString::fromUtf8("Café"));
        // The limit is 1024 stored bytes, zero included: 1023 characters and a zero fit, and so do
        // 1024 characters without one.
        row("text filling the buffer with its zero", sz, Repeated('x', 1023) + '\0', kRead,
            QString(1023, 'x'));
        row("text filling the buffer without a zero", sz, Repeated('x', 1024), kRead,
            QString(1024, 'x'));
        // The same 1024 characters as in the row above, but the zero makes 1025 bytes, so nothing
        // is read and the output is emptied.
        row("text one byte too long", sz, Repeated('x', 1024) + '\0', kNotRead, "");
        row("text far too long", sz, Repeated('x', 5000), kNotRead, "");

        // The lowest byte comes first: 05 01 00 00 is 0x105, which is 256 + 5 = 261.
        row("DWORD 0x105", dword, QByteArray("\x05\x01\x00\x00", 4), kRead, "261");
        row("DWORD 0", dword, QByteArray("\x00\x00\x00\x00", 4), kRead, "0");
        row("DWORD 0xFFFFFFFF as unsigned", dword, QByteArray("\xFF\xFF\xFF\xFF", 4), kRead,
            "4294967295");
        row("DWORD 0x80000000 as unsigned", dword, QByteArray("\x00\x00\x00\x80", 4), kRead,
            "2147483648");
        row("DWORD with a non-zero top byte", dword, QByteArray("\x00\x00\x00\x01", 4), kRead,
            "16777216");
        // The stored size decides how many bytes make the number, not the four a DWORD normally
        // has.
        row("DWORD of one zero byte", dword, QByteArray("\x00", 1), kRead, "0");
        row("number of 8 bytes", dword, QByteArray("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8), kRead,
            "18446744073709551615");
        // The ninth byte stands for 2 to the power of 64, one more than the largest number of the
        // row above, so the read fails and leaves the output alone.
        row("number wider than 64 bits", dword,
            QByteArray("\x00\x00\x00\x00\x00\x00\x00\x00\x01", 9), kRaised, kPassedIn, kOverflow);

        // Types other than text and DWORD count as read, yet the output is not written.
        row("expandable text keeps what was passed in", Registry::kRegExpandSz,
            QByteArray("%SystemRoot%\0", 13), kRead, kPassedIn);
        row("binary keeps what was passed in", 3, QByteArray("\x01\x02", 2), kRead, kPassedIn);

        // Size 0 is a failure for every type tried here, unlike the empty text of size 1 above,
        // which reads as "".
        row("text of size 0", sz, QByteArray(), kRaised, kPassedIn, kInvalidArgument);
        row("DWORD of size 0", dword, QByteArray(), kRaised, kPassedIn, kInvalidArgument);
        row("other type of size 0", Registry::kRegExpandSz, QByteArray(), kRaised, kPassedIn,
            kInvalidArgument);

        const QByteArray path("/usr/bin/tool\0", 14);
        // readsValues always stores under kStoredKey and kStoredValue, so in these rows only the
        // names asked for differ. The outcome is cast because its column is an int.
        QTest::newRow("key names ignore case")
            << sz << path << kStoredKey.toLower() << kStoredValue.toUpper() << int(kRead) << 0
            << "/usr/bin/tool";
        QTest::newRow("missing key") << sz << path << "SOFTWARE\\Glyphoria Test\\Other"
                                     << kStoredValue << int(kNotRead) << 0 << "";
        QTest::newRow("missing value")
            << sz << path << kStoredKey << "Other" << int(kNotRead) << 0 << "";
        // The parent key holds the value, but the read must not fall back to it.
        QTest::newRow("key path with a trailing part missing")
            << sz << path << kStoredKey + "\\Deeper" << kStoredValue << int(kNotRead) << 0 << "";
    }
    void readsValues() {
        QFETCH(quint32, type);
        QFETCH(QByteArray, stored);
        QFETCH(QString, askedKey);
        QFETCH(QString, askedValue);
        QFETCH(int, outcome);
        QFETCH(int, failureCode);
        QFETCH(QString, keyVal);

        TestHive hive;
        hive.Set(kStoredKey, kStoredValue, type, stored);
        RecordingLauncher launcher;
        fixture::RecordingMessages messages;
        SysInfoLauncher reader(hive.Hive, launcher, messages);

        QString value = kPassedIn;
        const Result<bool> result =
            reader.GetKeyValue(Registry::kLocalMachine, askedKey, askedValue, value);

        // Checked first, since only then is it known whether the result holds a value or an error.
        QCOMPARE(result.Ok(), outcome != kRaised);
        if (result.Ok()) {
            QCOMPARE(result.Value(), outcome == kRead);
        } else {
            QCOMPARE(result.Error().Code, failureCode);
        }
        QCOMPARE(value, keyVal);
        // Every key opened was closed again, whatever the way out.
        QCOMPARE(hive.Hive.OpenKeyCount(), 0);
        // Reading alone starts no program and shows no message, even when it fails.
        QVERIFY(launcher.Programs.isEmpty());
        QVERIFY(messages.messages.isEmpty());
    }

    // The same path and value name are asked for under both roots; only the one the value was
    // stored under may find it.
    void readsBelowAnotherRoot() {
        TestHive hive;
        const Registry::Handle currentUser = 0x80000001;
        hive.Hive.SetValue(currentUser, "Software\\Sample", "Item", Registry::kRegSz,
                           {'u', 's', 'e', 'r', 0});
        RecordingLauncher launcher;
        fixture::RecordingMessages messages;
        SysInfoLauncher reader(hive.Hive, launcher, messages);
        QString value;
        QVERIFY(reader.GetKeyValue(currentUser, "Software\\Sample", "Item", value).Value());
        QCOMPARE(value, QStringLiteral("user"));
        QVERIFY(!reader.GetKeyValue(Registry::kLocalMachine, "Software\\Sample", "Item", value)
                     .Value());
        QCOMPARE(hive.Hive.OpenKeyCount(), 0);
    }
};

GLYPHORIA_REGISTER_TEST(GetKeyValueTest);
#include "GetKeyValueTest.moc"
