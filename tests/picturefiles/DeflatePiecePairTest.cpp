// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <random>
#include <vector>

#include <QTest>

#include "TestRegistry.h"
#include "picturefiles/DeflatePiece.h"
#include "picturefiles/DeflatePiecePair.h"

using namespace glyphoria;

namespace {

using Use = DeflatePiecePair::Use;

// Stored rows of a 1-bit picture of text, as the PNG writer makes them: a
// filter byte, then 8 pixels a byte, each line of text 13 rows of 8 x 13
// glyphs drawn in strokes (a blank row above and below), each row repeated
// `zoom` times.
QByteArray TextRows(int lines, int zoom) {
    constexpr int kGlyphsPerRow = 63;
    const uchar strokes[] = {0x00, 0x18, 0x24, 0x42, 0x7E, 0x66, 0x3C, 0x60, 0x06, 0x10, 0x08};
    std::mt19937 random(7);
    std::vector<std::array<uchar, 13>> glyphs(94);
    for (auto& glyph : glyphs) {
        glyph.fill(0);
        for (size_t y = 2; y < 11; ++y) glyph[y] = strokes[random() % std::size(strokes)];
    }
    QByteArray rows;
    for (int line = 0; line < lines; ++line) {
        std::vector<size_t> text(kGlyphsPerRow);
        for (size_t& glyph : text) glyph = random() % glyphs.size();
        for (size_t y = 0; y < 13; ++y) {
            QByteArray row(1, '\0');
            for (const size_t glyph : text) row.append(char(glyphs[glyph][y]));
            for (int copy = 0; copy < zoom; ++copy) rows += row;
        }
    }
    return rows;
}

struct Compressed {
    QByteArray Bytes;
    quint32 Adler = 0;
    Use Using = Use::Both;
};

// The bytes as one piece that ends the stream, added in parts of `part`.
Compressed Compress(const QByteArray& input, int level, qint64 part = 128 * 1024) {
    const qint64 capacity = DeflatePiece::Bound(input.size());
    DeflatePiecePair pair(level, capacity);
    std::vector<uchar> out(static_cast<size_t>(capacity));
    pair.Begin(out.data(), capacity);
    const auto* data = reinterpret_cast<const uchar*>(input.constData());
    for (qint64 at = 0; at < input.size(); at += part) {
        if (!pair.Add(data + at, std::min(part, input.size() - at))) return {};
    }
    if (!pair.End(true)) return {};
    return {QByteArray(reinterpret_cast<const char*>(out.data()), pair.OutputBytes()), pair.Adler(),
            pair.Using()};
}

// The bytes compressed one way alone.
qint64 AloneBytes(const QByteArray& input, int level, DeflatePiece::Strategy strategy) {
    const qint64 capacity = DeflatePiece::Bound(input.size());
    DeflatePiece piece(level, strategy);
    std::vector<uchar> out(static_cast<size_t>(capacity));
    piece.Begin(out.data(), capacity);
    if (!piece.Add(reinterpret_cast<const uchar*>(input.constData()), input.size()) ||
        !piece.End(true)) {
        return -1;
    }
    return piece.OutputBytes();
}

// A raw piece read back through Qt's zlib reader, which checks the checksum
// too: a zlib header, the piece, the checksum, behind Qt's length prefix.
QByteArray Uncompress(const Compressed& compressed, qint64 size) {
    QByteArray framed;
    for (const int shift : {24, 16, 8, 0}) framed.append(char((size >> shift) & 0xFF));
    framed.append("\x78\x01", 2);
    framed += compressed.Bytes;
    for (const int shift : {24, 16, 8, 0}) framed.append(char((compressed.Adler >> shift) & 0xFF));
    return qUncompress(framed);
}

}  // namespace

Q_DECLARE_METATYPE(DeflatePiecePair::Use)

// The piece compressor that keeps the smaller of zlib's two ways: which way
// it takes for what kind of picture, and that the bytes always read back.
class DeflatePiecePairTest : public QObject {
    Q_OBJECT

private slots:
    void choosesTheSmallerWay_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("level");
        QTest::addColumn<qint64>("part");
        QTest::addColumn<Use>("use");
        QTest::newRow("text at zoom 1: runs")
            << TextRows(60, 1) << 1 << qint64(128 * 1024) << Use::Runs;
        QTest::newRow("text at zoom 3: the default")
            << TextRows(40, 3) << 1 << qint64(128 * 1024) << Use::Default;
        QTest::newRow("text at zoom 1, level 9, added in small parts")
            << TextRows(60, 1) << 9 << qint64(40 * 1024) << Use::Runs;
        QTest::newRow("blank rows, then zoomed text: the sample says nothing, both")
            << QByteArray(20 * 1024, '\0') + TextRows(30, 5) << 1 << qint64(128 * 1024)
            << Use::Both;
        QTest::newRow("a piece too small to sample: both")
            << TextRows(2, 1) << 1 << qint64(128 * 1024) << Use::Both;
        QTest::newRow("the same line of text again and again: the default")
            << TextRows(1, 1).repeated(60) << 1 << qint64(128 * 1024) << Use::Default;
        QTest::newRow("level 0: stored")
            << TextRows(60, 1) << 0 << qint64(128 * 1024) << Use::Default;
    }
    void choosesTheSmallerWay() {
        QFETCH(QByteArray, input);
        QFETCH(int, level);
        QFETCH(qint64, part);
        QFETCH(Use, use);
        const Compressed compressed = Compress(input, level, part);
        QVERIFY(!compressed.Bytes.isEmpty());
        QCOMPARE(compressed.Using, use);
        QCOMPARE(Uncompress(compressed, input.size()), input);
        const qint64 byDefault = AloneBytes(input, level, DeflatePiece::Strategy::Default);
        const qint64 byRuns = AloneBytes(input, level, DeflatePiece::Strategy::Runs);
        const qint64 kept = compressed.Bytes.size();
        // Chosen by the sample or kept after both: never larger than the
        // smaller way on these pictures, where one way wins throughout.
        QCOMPARE(kept, level == 0 ? byDefault : std::min(byDefault, byRuns));
    }

    // The compressor is used again for piece after piece: a choice made for
    // one piece does not stick to the next.
    void eachPieceChoosesAfresh() {
        const QByteArray zoomed = TextRows(40, 3), plain = TextRows(60, 1);
        const qint64 capacity = DeflatePiece::Bound(std::max(zoomed.size(), plain.size()));
        DeflatePiecePair pair(1, capacity);
        std::vector<uchar> out(static_cast<size_t>(capacity));
        for (const auto& [input, use] :
             {std::pair{zoomed, Use::Default}, std::pair{plain, Use::Runs},
              std::pair{zoomed, Use::Default}}) {
            pair.Begin(out.data(), capacity);
            QVERIFY(pair.Add(reinterpret_cast<const uchar*>(input.constData()), input.size()));
            QVERIFY(pair.End(true));
            QCOMPARE(pair.Using(), use);
            QCOMPARE(pair.InputBytes(), qint64(input.size()));
            const Compressed compressed{
                QByteArray(reinterpret_cast<const char*>(out.data()), pair.OutputBytes()),
                pair.Adler(), pair.Using()};
            QCOMPARE(Uncompress(compressed, input.size()), input);
        }
    }
};

GLYPHORIA_REGISTER_TEST(DeflatePiecePairTest);
#include "DeflatePiecePairTest.moc"
