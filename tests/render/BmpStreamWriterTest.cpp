// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTest>
#include <QtEndian>

#include "QtPictures.h"
#include "TestRegistry.h"
#include "render/BmpStreamWriter.h"

using namespace glyphoria;

namespace {

// Three-byte B G R pixels of a row, each pixel its own colour.
QByteArray RowPixels(int width, int seed) {
    // The casts keep the low eight bits, so larger values wrap round. Pixel 1 of seed 2 is blue
    // 69, green 14, red 252. Blue and red change with the seed, so rows put in the wrong order are
    // noticed.
    QByteArray pixels;
    for (int x = 0; x < width; ++x) {
        pixels.append(char(seed * 31 + x * 7));
        pixels.append(char(x * 13 + 1));
        pixels.append(char(255 - x - seed));
    }
    return pixels;
}

// Reads 32 bits in the little-endian order of BMP, whatever the machine's own; Half does the same
// for 16. The caller sees to it that the bytes are there.
quint32 Word(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 Half(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// Reads the file with a decoder independent of the writer, so a header that is wrong but
// consistent with the writer's own idea still shows.
PixelImage ReadWithQt(const QByteArray& file) {
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    return fixture::FromQt(reader.read()).ConvertedTo(PixelImage::Format::Rgb32);
}

// Turns the file's order, blue first, into red, green, blue. Through uchar, a byte above 127 stays
// positive where char is signed.
Rgb PixelAt(const QByteArray& pixels, int x) {
    return MakeRgb(uchar(pixels[3 * x + 2]), uchar(pixels[3 * x + 1]), uchar(pixels[3 * x]));
}

}  // namespace

class BmpStreamWriterTest : public QObject {
    Q_OBJECT

private slots:
    // A row is filled up to a multiple of four bytes: 5 pixels are 15 bytes, so 16. Widths 1 to 4
    // go through the four possible amounts of padding.
    void headerAndPaddedRows_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("rowBytes");
        QTest::newRow("1 pixel: 3 bytes and 1 of padding") << 1 << 1 << 4;
        QTest::newRow("2 pixels: 6 and 2") << 2 << 3 << 8;
        QTest::newRow("3 pixels: 9 and 3") << 3 << 2 << 12;
        QTest::newRow("4 pixels: no padding") << 4 << 5 << 12;
        QTest::newRow("5 pixels") << 5 << 4 << 16;
    }
    void headerAndPaddedRows() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, rowBytes);
        QCOMPARE(BmpStreamWriter::RowBytes(width), qint64(rowBytes));
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        BmpStreamWriter writer(file, width, height);
        QVERIFY(!writer.WriteHeader());
        for (int y = 0; y < height; ++y) {
            // The array from RowPixels is a temporary that lives until this statement ends, which
            // is long enough for WriteRow to take its bytes.
            QVERIFY(!writer.WriteRow(
                reinterpret_cast<const uchar*>(RowPixels(width, y).constData()), Zoom(1)));
        }
        QVERIFY(!writer.Finish());

        const QByteArray bytes = file.data();
        // 14 bytes of file header and 40 of info header make 54; a 24-bit file has no palette
        // between them and the pixels.
        const qint64 size = 54 + qint64(rowBytes) * height;
        QCOMPARE(qint64(bytes.size()), size);
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        QCOMPARE(qint64(Word(bytes, 2)), size);
        QCOMPARE(Word(bytes, 10), 54u);  // pixels right after the headers
        QCOMPARE(Word(bytes, 14), 40u);  // BITMAPINFOHEADER
        QCOMPARE(qint32(Word(bytes, 18)), width);
        QCOMPARE(qint32(Word(bytes, 22)), -height);  // top row first
        QCOMPARE(Half(bytes, 26), quint16(1));       // planes
        QCOMPARE(Half(bytes, 28), quint16(24));      // bits a pixel
        QCOMPARE(Word(bytes, 30), 0u);               // not compressed
        QCOMPARE(qint64(Word(bytes, 34)), qint64(rowBytes) * height);
        // The negative height means top row first, so row y starts at 54 + y * rowBytes without
        // turning the order round.
        for (int y = 0; y < height; ++y) {
            const QByteArray row = bytes.mid(54 + y * rowBytes, rowBytes);
            QCOMPARE(row.left(3 * width), RowPixels(width, y));
            QCOMPARE(row.mid(3 * width), QByteArray(rowBytes - 3 * width, '\0'));
        }

        const PixelImage read = ReadWithQt(bytes);
        QCOMPARE(read.Size(), QSize(width, height));
        for (int y = 0; y < height; ++y) {
            const QByteArray pixels = RowPixels(width, y);
            for (int x = 0; x < width; ++x) QCOMPARE(read.Pixel(x, y), PixelAt(pixels, x));
        }
    }

    // Rows made elsewhere, whole, go out as they are.
    void encodedRowsGoOutAsTheyAre() {
        const int width = 3;
        QByteArray rows;
        for (int y = 0; y < 4; ++y) {
            // Filled with 55 hex beforehand, so that padding which EncodeRow left alone would be
            // seen; with zeros it would pass unnoticed.
            QByteArray row(int(BmpStreamWriter::RowBytes(width)), '\x55');
            BmpStreamWriter::EncodeRow(
                reinterpret_cast<const uchar*>(RowPixels(width, y).constData()), Zoom(1), width,
                reinterpret_cast<uchar*>(row.data()));
            rows += row;
        }
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        BmpStreamWriter writer(file, width, 4);
        QVERIFY(!writer.WriteHeader());
        // One row and then three: the second call starts 12 bytes on, the length of one row of 3
        // pixels with its padding.
        QVERIFY(!writer.WriteRows(reinterpret_cast<const uchar*>(rows.constData()), 1));
        QVERIFY(!writer.WriteRows(reinterpret_cast<const uchar*>(rows.constData()) + 12, 3));
        QVERIFY(!writer.Finish());
        QCOMPARE(file.data().mid(54), rows);
        // The first row's 9 pixel bytes are followed by 3 of padding.
        QCOMPARE(file.data().mid(54 + 9, 3), QByteArray(3, '\0'));  // padding cleared
    }

    // Each source pixel becomes a block of zoom columns, the last cut at the
    // width; each row is repeated, also across the ends of a small buffer.
    void zoomAndCopies_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("bufferBytes");
        QTest::newRow("zoom 2, a buffer of one row") << 6 << 2 << 2 << 1;
        QTest::newRow("zoom 3, last block cut") << 7 << 3 << 3 << 1;
        // Rows of 5 pixels take 16 bytes, so a buffer of 40 holds two and a half, and 14 rows are
        // written through it.
        QTest::newRow("copies across buffer ends") << 5 << 2 << 7 << 40;
        QTest::newRow("zoom 10, wider than the picture") << 4 << 10 << 1 << 1;
        QTest::newRow("zoom 4, a large buffer") << 9 << 4 << 5 << (1 << 20);
    }
    void zoomAndCopies() {
        QFETCH(int, width);
        QFETCH(int, zoom);
        QFETCH(int, copies);
        QFETCH(int, bufferBytes);
        // Rounded up, so that a cut block still has its source pixel: width 7 at zoom 3 needs 3
        // pixels, the last one showing in a single column. Width 4 at zoom 10 needs 1.
        const int sourceWidth = (width + zoom - 1) / zoom;
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        // The height is the 2 source rows times their copies, because Finish accepts just the
        // number of rows announced here.
        BmpStreamWriter writer(file, width, 2 * copies, bufferBytes);
        QVERIFY(!writer.WriteHeader());
        for (int y = 0; y < 2; ++y) {
            const QByteArray source = RowPixels(sourceWidth, y);
            QVERIFY(!writer.WriteRow(reinterpret_cast<const uchar*>(source.constData()), Zoom(zoom),
                                     copies));
        }
        QVERIFY(!writer.Finish());
        const PixelImage read = ReadWithQt(file.data());
        QCOMPARE(read.Size(), QSize(width, 2 * copies));
        for (int y = 0; y < read.Height(); ++y) {
            const QByteArray source = RowPixels(sourceWidth, y / copies);
            // Division leads back to the source: with zoom 3, columns 3 to 5 belong to pixel 1,
            // and with 7 copies, rows 7 to 13 to source row 1.
            for (int x = 0; x < width; ++x) QCOMPARE(read.Pixel(x, y), PixelAt(source, x / zoom));
        }
    }

    // The steps build on each other. Two copies leave a row missing, so Finish reports it, yet the
    // writer still takes the third. The fourth is refused and not counted, so the last Finish
    // succeeds.
    void rowCountIsChecked() {
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        BmpStreamWriter writer(file, 2, 3);
        QVERIFY(!writer.WriteHeader());
        const QByteArray row = RowPixels(2, 0);
        QVERIFY(!writer.WriteRow(reinterpret_cast<const uchar*>(row.constData()), Zoom(1), 2));
        QVERIFY(writer.Finish());  // one row short
        QVERIFY(!writer.WriteRow(reinterpret_cast<const uchar*>(row.constData()), Zoom(1)));
        QVERIFY(writer.WriteRow(reinterpret_cast<const uchar*>(row.constData()),
                                Zoom(1)));  // one too many
        QVERIFY(!writer.Finish());
    }

    void sizesABmpFileCanHold_data() {
        QTest::addColumn<qint64>("width");
        QTest::addColumn<qint64>("height");
        QTest::addColumn<bool>("fits");
        // 4 GB less the headers, in rows of 1,536 bytes (512 pixels).
        const qint64 rows = (BmpStreamWriter::kMaxFileBytes - 54) / 1536;
        // The division rounds down, so this is the last height that fits, and one more row of
        // 1,536 bytes goes over the limit.
        QTest::newRow("largest for 512 wide") << qint64(512) << rows << true;
        QTest::newRow("one row more") << qint64(512) << rows + 1 << false;
        // 4,608 bytes a row times 609,375 rows is about 2.8 billion, below 4 GB; the next case,
        // 7,680 times 1,015,625, is 7.8 billion.
        QTest::newRow("a million characters at zoom 3") << qint64(1536) << qint64(609375) << true;
        QTest::newRow("a million characters at zoom 5") << qint64(2560) << qint64(1015625) << false;
        QTest::newRow("one pixel") << qint64(1) << qint64(1) << true;
        QTest::newRow("no width") << qint64(0) << qint64(5) << false;
        QTest::newRow("no height") << qint64(5) << qint64(0) << false;
        // 2^31 is one more than the signed 32-bit height field can hold.
        QTest::newRow("beyond 32 bits") << qint64(1) << (qint64(1) << 31) << false;
        // Each side alone fits 32 bits, but three bytes for each pixel come to about 1.4 * 10^19,
        // beyond a signed 64-bit number. A check that simply multiplied could overflow and let it
        // pass.
        QTest::newRow("product beyond 64 bits")
            << (qint64(1) << 31) - 1 << (qint64(1) << 31) - 1 << false;
    }
    void sizesABmpFileCanHold() {
        QFETCH(qint64, width);
        QFETCH(qint64, height);
        QFETCH(bool, fits);
        const auto failure = BmpStreamWriter::CheckSize(width, height);
        // No failure must mean that the size fits; the ! also turns the result into a bool for the
        // comparison.
        QCOMPARE(!failure, fits);
        if (failure) QVERIFY2(!failure->Description.isEmpty(), "a refusal says why");
    }

    void aFailingDeviceIsReported() {
        QFile full(QStringLiteral("/dev/full"));
        // On Linux, writes to /dev/full fail as if the disk were full. Unbuffered matters:
        // otherwise QFile could accept the header into its own buffer and the error would appear
        // later, not in WriteHeader.
        if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) QSKIP("no /dev/full here");
        BmpStreamWriter writer(full, 4, 1);
        const auto failure = writer.WriteHeader();
        QVERIFY(failure);
        QCOMPARE(failure->Code, int(kDeviceIO));
    }
};

GLYPHORIA_REGISTER_TEST(BmpStreamWriterTest);
#include "BmpStreamWriterTest.moc"
