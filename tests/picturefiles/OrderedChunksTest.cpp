// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <atomic>
#include <cstring>

#include <QTest>

#include "TestRegistry.h"
#include "picturefiles/OrderedChunks.h"

using namespace glyphoria;

namespace {

// Chunk n is n + 1 bytes of the value n, so that order and length show.
std::optional<qint64> MakeChunk(qint64 chunk, uchar* out) {
    // The length wraps after 16, so no chunk outgrows the 16 bytes given to Run: chunk 15 fills
    // them, and chunk 17 is two bytes of 0x11.
    std::memset(out, int(chunk & 0xFF), size_t(chunk % 16 + 1));
    return chunk % 16 + 1;
}

QByteArray Expected(qint64 count) {
    QByteArray bytes;
    for (qint64 chunk = 0; chunk < count; ++chunk)
        bytes += QByteArray(int(chunk % 16 + 1), char(chunk));
    return bytes;
}

}  // namespace

// Runs OrderedChunks with a maker that fills a buffer and a taker that collects what arrives, on
// one thread and on several. Since lengths and values vary from chunk to chunk, a lost, doubled or
// misplaced chunk shows in the joined bytes.
class OrderedChunksTest : public QObject {
    Q_OBJECT

private slots:
    void chunksArriveInOrder_data() {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<int>("workers");
        QTest::newRow("on the calling thread") << qint64(40) << 1;
        QTest::newRow("two workers") << qint64(41) << 2;
        QTest::newRow("more workers than chunks") << qint64(3) << 5;
        QTest::newRow("many chunks, seven workers") << qint64(2000) << 7;
        QTest::newRow("nothing to make") << qint64(0) << 4;
    }
    void chunksArriveInOrder() {
        QFETCH(qint64, count);
        QFETCH(int, workers);
        // Makers may run on several threads at once, so they count mistakes in an atomic that is
        // checked after the run. The taker appends to a plain array and so relies on its calls not
        // overlapping.
        std::atomic<int> wrongWorker{0};
        const OrderedChunks::Make make = [&](int worker, qint64 chunk, uchar* out) {
            // Chunks are dealt out in turn: with 7 workers, chunk 9 belongs to worker 2.
            if (workers > 1 && chunk % workers != worker) ++wrongWorker;
            return MakeChunk(chunk, out);
        };
        QByteArray taken;
        const OrderedChunks::Take take = [&](const uchar* bytes, qint64 size) {
            taken.append(reinterpret_cast<const char*>(bytes), size);
            return std::optional<Failure>();
        };
        // Run returns a failure or nothing, so an empty result is success.
        QVERIFY(!OrderedChunks::Run(count, 16, workers, make, take));
        QCOMPARE(taken, Expected(count));
        QCOMPARE(wrongWorker.load(), 0);
    }

    // A failure, of the taker or of a maker, ends the run with it: the
    // workers stop and nothing after it is taken.
    void failuresStopTheRun_data() {
        QTest::addColumn<int>("workers");
        QTest::addColumn<bool>("makerFails");
        QTest::newRow("taker fails, one thread") << 1 << false;
        QTest::newRow("taker fails, four workers") << 4 << false;
        QTest::newRow("maker fails, one thread") << 1 << true;
        QTest::newRow("maker fails, four workers") << 4 << true;
    }
    void failuresStopTheRun() {
        QFETCH(int, workers);
        QFETCH(bool, makerFails);
        constexpr qint64 failing = 57;
        const OrderedChunks::Make make = [&](int, qint64 chunk,
                                             uchar* out) -> std::optional<qint64> {
            // A maker has no failure of its own to give; Run reports its empty result as
            // kOutOfMemory.
            if (makerFails && chunk == failing) return std::nullopt;
            return MakeChunk(chunk, out);
        };
        qint64 takenChunks = 0;
        const OrderedChunks::Take take = [&](const uchar*, qint64) -> std::optional<Failure> {
            // Returning before the count goes up leaves 57, the chunks 0..56 that were accepted.
            if (!makerFails && takenChunks == failing) return Failure{kDeviceIO, "disk full"};
            ++takenChunks;
            return std::nullopt;
        };
        const auto failure = OrderedChunks::Run(1000, 16, workers, make, take);
        QVERIFY(failure);
        QCOMPARE(failure->Code, makerFails ? int(kOutOfMemory) : int(kDeviceIO));
        // When a maker fails, a higher count would mean that chunks after the missing one were
        // still taken.
        QCOMPARE(takenChunks, failing);
    }
};

GLYPHORIA_REGISTER_TEST(OrderedChunksTest);
#include "OrderedChunksTest.moc"
