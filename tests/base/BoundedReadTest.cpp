// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "TestFiles.h"
#include "TestRegistry.h"
#include "base/BoundedRead.h"
#include "base/NativePath.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace glyphoria;

namespace {

// Checks that BoundedRead::ReadAtMost stops close to its limit whatever a device claims about its
// size, and that BoundedRead::OpenForReading accepts ordinary files and refuses the rest without
// waiting. Two in-memory devices play the awkward inputs, one without an end and one with a
// made-up size, and keep count of the reading so the tests can see how far it went. Other tests
// repeat the point on real paths. Qt Test runs a slot once per row of the _data slot named after
// it, and QFETCH picks up that row's columns.
constexpr qint64 kChunk = 64 * 1024;  // what a read may take beyond the limit

// Standard input that never ends, such as /dev/zero: counts what it hands out.
class EndlessDevice : public QIODevice {
public:
    EndlessDevice() { open(QIODevice::ReadOnly); }
    // A sequential device has no size to announce, so a reader cannot refuse it up front and has
    // to find out by reading.
    bool isSequential() const override { return true; }
    qint64 handedOut = 0;

protected:
    qint64 readData(char* data, qint64 size) override {
        std::fill(data, data + size, 'z');
        // Counted below QIODevice's own buffer, so bytes fetched ahead count as well as those the
        // reader received.
        handedOut += size;
        return size;
    }
    qint64 writeData(const char*, qint64) override { return -1; }
};

// A file whose size says one thing and whose bytes another.
class ClaimingBuffer : public QBuffer {
public:
    // The data goes in before open(), because QBuffer refuses setData() while it is open.
    ClaimingBuffer(const QByteArray& bytes, qint64 claim) : claim_(claim) {
        setData(bytes);
        open(QIODevice::ReadOnly);
    }
    qint64 size() const override { return claim_; }
    // QIODevice works out the end from size(), which here returns the claim: with a claim of 0 the
    // device would seem finished at once. Comparing with the real buffer keeps the held bytes
    // readable.
    bool atEnd() const override { return pos() >= buffer().size(); }
    qint64 readCount = 0;

protected:
    qint64 readData(char* data, qint64 size) override {
        // Counts calls, not bytes, so a count of 0 shows that the data was not touched at all.
        ++readCount;
        return QBuffer::readData(data, size);
    }

private:
    qint64 claim_;
};

}  // namespace

class BoundedReadTest : public QObject {
    Q_OBJECT

private slots:
    // Bytes held and size claimed, against a limit of 1000 bytes.
    void readsAtMostTheLimit_data() {
        QTest::addColumn<qint64>("held");
        QTest::addColumn<qint64>("claimed");
        QTest::addColumn<bool>("read");
        QTest::newRow("under the limit") << qint64(999) << qint64(999) << true;
        // The limit is inclusive: 1000 bytes pass, 1001 fail.
        QTest::newRow("at the limit") << qint64(1000) << qint64(1000) << true;
        QTest::newRow("one byte more") << qint64(1001) << qint64(1001) << false;
        QTest::newRow("claims nothing, holds little") << qint64(10) << qint64(0) << true;
        QTest::newRow("claims nothing, holds much") << qint64(200000) << qint64(0) << false;
        QTest::newRow("claims little, holds much") << qint64(200000) << qint64(10) << false;
        // Finding fewer bytes than claimed is no error; the result is what was there, here an
        // empty array.
        QTest::newRow("claims a byte, holds nothing") << qint64(0) << qint64(1) << true;
        QTest::newRow("empty") << qint64(0) << qint64(0) << true;
    }
    void readsAtMostTheLimit() {
        QFETCH(qint64, held);
        QFETCH(qint64, claimed);
        QFETCH(bool, read);
        const QByteArray bytes(held, 'x');
        ClaimingBuffer device(bytes, claimed);
        const Result<QByteArray> result = BoundedRead::ReadAtMost(device, 1000, "doc.txt");
        QCOMPARE(result.Ok(), read);
        if (read) {
            QCOMPARE(result.Value(), bytes);
        } else {
            QCOMPARE(result.Error().Code, int(kOutOfMemory));
            QCOMPARE(result.Error().WithPath(),
                     QStringLiteral("doc.txt: larger than 1000 bytes, too large to read"));
            // A claim of 0 or 10 passes a size check, so the excess shows up only while reading.
            // The position may then reach 1000 + 65536 = 66536, far short of the 200000 bytes
            // held.
            QVERIFY(device.pos() <= 1000 + kChunk);
        }
    }

    // A file that says it is larger than allowed is refused unread.
    void aClaimAboveTheLimitIsTakenAtItsWord() {
        // The 10 bytes held would fit the limit of 2^20, so only the claim of 2^40 can cause the
        // refusal.
        ClaimingBuffer device(QByteArray(10, 'x'), qint64(1) << 40);
        const Result<QByteArray> result = BoundedRead::ReadAtMost(device, 1 << 20, "big");
        QVERIFY(!result.Ok());
        QCOMPARE(result.Error().WithPath(),
                 QStringLiteral("big: larger than 1 MB, too large to read"));
        QCOMPARE(device.readCount, 0);
    }

    void endlessInputStopsJustPastTheLimit() {
        EndlessDevice zeros;
        const qint64 limit = qint64(3) << 20;
        const Result<QByteArray> result =
            BoundedRead::ReadAtMost(zeros, limit, QStringLiteral("standard input"));
        QVERIFY(!result.Ok());
        QCOMPARE(result.Error().WithPath(),
                 QStringLiteral("standard input: larger than 3 MB, too large to read"));
        // With no size to go by, the reader must take something beyond 3145728 bytes before it can
        // call the input too large. The upper bound is 3145728 + 65536 = 3211264.
        QVERIFY(zeros.handedOut > limit);
        QVERIFY2(zeros.handedOut <= limit + kChunk, qPrintable(QString::number(zeros.handedOut)));
    }

    void progressSeesTheReadAndCanStopIt() {
        ClaimingBuffer device(QByteArray(300000, 'x'), 300000);
        QList<qint64> seen;
        const Result<QByteArray> whole =
            BoundedRead::ReadAtMost(device, 1 << 20, "doc", [&](qint64 done, qint64 claimed) {
                seen << done;
                // Returning false cancels the read, so a report with another claim would make
                // whole.Ok() fail below.
                return claimed == 300000;
            });
        QVERIFY(whole.Ok());
        // 300000 bytes are more than four chunks of 65536, so a single report would mean the
        // caller hears nothing along the way.
        QVERIFY(seen.size() >= 2);
        QVERIFY(std::is_sorted(seen.cbegin(), seen.cend()));
        QCOMPARE(seen.last(), qint64(300000));

        ClaimingBuffer again(QByteArray(300000, 'x'), 300000);
        const Result<QByteArray> stopped =
            BoundedRead::ReadAtMost(again, 1 << 20, "doc", [](qint64, qint64) { return false; });
        QVERIFY(!stopped.Ok());
        QCOMPARE(stopped.Error().Code, int(kCancelled));
        // Cancelled at the first report, the read may have consumed one chunk at most.
        QVERIFY(again.pos() <= kChunk);
    }

    // What OpenForReading refuses, and with which code; nothing blocks.
    void opensOrdinaryFilesOnly_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("reason");
        QTest::newRow("ordinary file") << "file" << 0 << QString();
        QTest::newRow("missing file") << "missing" << int(kFileNotFound) << "file not found";
        QTest::newRow("missing folder")
            << "missing folder" << int(kPathNotFound) << "folder not found";
        // Shares its code with a missing file, so only the reason tells the two apart.
        QTest::newRow("folder") << "folder" << int(kFileNotFound) << "is a folder, not a file";
#ifdef Q_OS_UNIX
        QTest::newRow("link to /dev/zero")
            << "device" << int(kBadFileName) << "is not an ordinary file";
        // Opening a pipe for reading normally waits until a process opens it for writing. None
        // does here, so a plain open before the check would hang the test.
        QTest::newRow("pipe without a writer")
            << "pipe" << int(kBadFileName) << "is not an ordinary file";
#endif
    }
    void opensOrdinaryFilesOnly() {
        QFETCH(QString, what);
        QFETCH(int, code);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString path = dir.filePath("x.txt");
        if (what == "file") {
            // This inner QFile closes at the end of the block, which puts the text on disk before
            // the path is opened again.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("text");
        } else if (what == "missing folder") {
            path = dir.filePath("nowhere/x.txt");
        } else if (what == "folder") {
            QVERIFY(QDir(dir.path()).mkdir("x.txt"));
        } else if (what == "device") {
            QVERIFY(QFile::link("/dev/zero", path));
        } else if (what == "pipe") {
#ifdef Q_OS_UNIX
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
        }
        QFile file;
        const std::optional<Failure> failure = BoundedRead::OpenForReading(path, file);
        if (code == 0) {
            // The message may be built even when the check passes, so the failure is looked into
            // only if there is one.
            QVERIFY2(!failure, qPrintable(failure ? failure->Description : QString()));
            QCOMPARE(file.readAll(), QByteArray("text"));
            QCOMPARE(file.fileName(), path);
            return;
        }
        QVERIFY(failure);
        QCOMPARE(failure->Code, code);
        QCOMPARE(failure->Description, reason);
        QCOMPARE(failure->Path, path);
        QVERIFY(!file.isOpen());
    }

    // /proc/self/pagemap says it is an ordinary file of size 0 and yields
    // gigabytes: only the limit stops the read.
    void aFileOfSizeZeroThatNeverEnds() {
#ifdef Q_OS_LINUX
        QFile file;
        if (BoundedRead::OpenForReading(QStringLiteral("/proc/self/pagemap"), file))
            QSKIP("/proc/self/pagemap cannot be opened here");
        // Confirms the premise: the size gives no warning, so the limit has to act during the
        // read.
        QCOMPARE(file.size(), qint64(0));
        const Result<QByteArray> result = BoundedRead::ReadAtMost(file, 1 << 20, "pagemap");
        QVERIFY(!result.Ok());
        QCOMPARE(result.Error().Code, int(kOutOfMemory));
        QVERIFY(file.pos() <= (1 << 20) + kChunk);
#else
        QSKIP("/proc/self/pagemap is Linux's");
#endif
    }

    // A name that is no UTF-8 opens, and is shown decoded in failures.
    void opensNamesThatAreNoUtf8() {
#ifdef Q_OS_UNIX
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        QVERIFY(WriteRaw(folder + "/\xCA\xE8\xF0.txt", "Windows"));
        QFile file;
        // The QString stands for the exact bytes the file was created with; opening succeeds only
        // if those bytes are recovered from it.
        const QString path = NativePath::FromBytes(folder + "/\xCA\xE8\xF0.txt");
        const std::optional<Failure> failure = BoundedRead::OpenForReading(path, file);
        QVERIFY2(!failure, qPrintable(failure ? failure->Description : QString()));
        QCOMPARE(file.readAll(), QByteArray("Windows"));

        const QString missing = NativePath::FromBytes(folder + "/\xCA\xE8\xF0-2.txt");
        QFile none;
        const std::optional<Failure> notFound = BoundedRead::OpenForReading(missing, none);
        QVERIFY(notFound);
        QCOMPARE(notFound->WithPath(), dir.path() + QStringLiteral("/Кир-2.txt: file not found"));
#else
        QSKIP("any name is UTF-16 on Windows");
#endif
    }
};

// Q_OBJECT in a .cpp file needs the .moc include that follows, or the class's meta-object is left
// undefined.
GLYPHORIA_REGISTER_TEST(BoundedReadTest);
#include "BoundedReadTest.moc"
