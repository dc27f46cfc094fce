// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

#include "BmpBytes.h"
#include "TestRegistry.h"
#include "picturefiles/PictureCheck.h"
#include "picturefiles/PictureReader.h"

using namespace glyphoria;

namespace {

// Tests the checks that refuse a picture before its pixels are decoded: damaged or impossible BMP
// headers, sizes beyond the bounds, and a PNG whose header claims far more pixels than it holds.
// The header and bounds tests are driven by tables: Qt Test runs the test once for each row of the
// matching _data slot. The PNG tests go through real files in a temporary folder, so they cover
// the way from PictureReader::Load to the size check as well. The name below is handed to the
// checks, and the header test expects it back as the failure's path.
const QString kName = QStringLiteral("strip.bmp");

// The CRC-32 that closes every PNG chunk (over its type and data).
quint32 PngCrc(const char* data, qsizetype size) {
    // The register starts with all bits set and is inverted at the end, as PNG requires; with
    // either step left out, readers would reject the chunk.
    quint32 crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i) {
        crc ^= quint8(data[i]);
        // 0u - (crc & 1u) is a mask of all ones when the lowest bit is 1 and zero otherwise, so
        // the polynomial is applied only when a 1 is shifted out.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Takes the bytes by value, so cutting them leaves the caller's array whole. A size beyond the end
// changes nothing.
QByteArray Cut(QByteArray bytes, qsizetype size) {
    bytes.truncate(size);
    return bytes;
}

}  // namespace

class PictureCheckTest : public QObject {
    Q_OBJECT

private slots:
    void bmpHeaders_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");  // empty: the file passes
        const BmpBytes honest;
        QTest::newRow("honest 4x4 24-bit") << honest.Bytes() << QString();
        QTest::newRow("top-down") << BmpBytes{.height = -4}.Bytes() << QString();
        // Rows are padded to 4 bytes: 4 pixels of 1 bit need one byte but take 4, so 4 rows make
        // the 16 bytes given here.
        QTest::newRow("padded rows of 1-bit pixels")
            << BmpBytes{.bitsPerPixel = 1, .dataBytes = 16}.Bytes() << QString();
        // Uncompressed, 4 x 4 pixels of 8 bits would need 16 bytes; with compression the 2 bytes
        // here must not count as cut short.
        QTest::newRow("compressed: no fixed data size")
            << BmpBytes{.bitsPerPixel = 8, .compression = 1, .dataBytes = 2}.Bytes() << QString();
        QTest::newRow("file size left open")
            << BmpBytes{.declaredFileSize = 0}.Bytes() << QString();
        QTest::newRow("not a BMP file") << QByteArray("GIF89a") << QString();
        // A row of 4 pixels at 24 bits takes 12 bytes, 4 rows take 48, so 47 is one byte short.
        // The declared file size of 0 passes in the row above, which leaves the pixel rows as the
        // cause of the refusal.
        QTest::newRow("pixel rows cut short")
            << BmpBytes{.dataBytes = 47, .declaredFileSize = 0}.Bytes()
            << QStringLiteral("4 x 4 pixels of 24 bits");
        // The length is given because the literal holds zero bytes; without it the array would end
        // after the third byte.
        QTest::newRow("ends in the file header")
            << QByteArray("BM\x10\0\0\0", 6) << QStringLiteral("ends inside its header");
        // 30 bytes hold the 14-byte file header and only 16 bytes of the info header.
        QTest::newRow("ends in the info header")
            << Cut(honest.Bytes(), 30) << QStringLiteral("ends inside its header");
        QTest::newRow("file size larger than the file")
            << BmpBytes{.declaredFileSize = 5000}.Bytes()
            << QStringLiteral("the file size (5000 bytes)");
        QTest::newRow("data size larger than the file")
            << BmpBytes{.declaredDataSize = 4096}.Bytes()
            << QStringLiteral("size of the pixel data");
        QTest::newRow("data offset past the end")
            << BmpBytes{.dataOffset = 4000}.Bytes() << QStringLiteral("past its end");
        QTest::newRow("data offset inside the header")
            << BmpBytes{.dataOffset = 20}.Bytes() << QStringLiteral("inside the header");
        // At 4 bytes a colour, this palette would take 4,000,000 bytes.
        QTest::newRow("palette past the end")
            << BmpBytes{.bitsPerPixel = 8, .coloursUsed = 1000000, .dataBytes = 16}.Bytes()
            << QStringLiteral("palette of 1000000 colours");
        QTest::newRow("odd pixel size")
            << BmpBytes{.bitsPerPixel = 7}.Bytes() << QStringLiteral("7 bits per pixel");
        QTest::newRow("zero width")
            << BmpBytes{.width = 0}.Bytes() << QStringLiteral("0 x 4 pixels");
        QTest::newRow("negative width")
            << BmpBytes{.width = -4}.Bytes() << QStringLiteral("-4 x 4 pixels");
        // The height of 1 keeps the number of pixels small, so the side length alone causes the
        // refusal.
        QTest::newRow("wider than the bound")
            << BmpBytes{.width = 32769, .height = 1}.Bytes() << QStringLiteral("too large");
        // Both sides are within 32768, but at 4 bytes a pixel the picture would take 3,600,000,000
        // bytes, so here the area decides.
        QTest::newRow("more pixels than the bound")
            << BmpBytes{.width = 30000, .height = 30000}.Bytes()
            << QStringLiteral("too large: 30000 x 30000");
        // A negative height is allowed for rows stored from the top, but the magnitude of this
        // one, 2147483648, does not fit a qint32. Negating it in 32 bits would overflow.
        QTest::newRow("most negative height")
            << BmpBytes{.height = std::numeric_limits<qint32>::min()}.Bytes()
            << QStringLiteral("too large");
    }

    void bmpHeaders() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        // The check sees at most the first 138 bytes, and the full size separately, so it has to
        // judge cut or overstated data by that number and not by the bytes it holds.
        const std::optional<Failure> failure =
            PictureCheck::CheckBmpHeader(bytes.left(138), bytes.size(), kName);
        if (reason.isEmpty()) {
            QVERIFY2(!failure, failure ? qPrintable(failure->Description) : "");
            return;
        }
        // Must come before the lines that read the failure: QVERIFY leaves the test when it is
        // empty.
        QVERIFY(failure);
        QCOMPARE(failure->Path, kName);
        QVERIFY2(failure->Description.contains(reason), qPrintable(failure->Description));
    }

    void bounds_data() {
        QTest::addColumn<qint64>("width");
        QTest::addColumn<qint64>("height");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("one pixel") << qint64(1) << qint64(1) << true;
        QTest::newRow("longest side") << qint64(32768) << qint64(1) << true;
        QTest::newRow("side one too long") << qint64(1) << qint64(32769) << false;
        // 8192 x 8192 pixels at 4 bytes are exactly 268435456 bytes, which still passes; the next
        // row of the table adds 32768 bytes and fails.
        QTest::newRow("256 MB exactly") << qint64(8192) << qint64(8192) << true;
        QTest::newRow("a row over 256 MB") << qint64(8192) << qint64(8193) << false;
        QTest::newRow("empty") << qint64(0) << qint64(5) << false;
    }

    void bounds() {
        QFETCH(qint64, width);
        QFETCH(qint64, height);
        QFETCH(bool, accepted);
        QCOMPARE(!PictureCheck::CheckDimensions(width, height, kName).has_value(), accepted);
    }

    // Formats other than BMP are measured by Qt's reader before decoding.
    void hugePngRefusedBeforeDecoding() {
        QTemporaryDir folder;
        const QString path =
            folder.filePath(QStringLiteral("font.bmp"));  // the name does not decide
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(HugePngHeader());
        // Closing writes out what is still buffered, so that Load, which opens the path itself,
        // finds the whole file.
        file.close();
        const Result<PixelImage> picture = PictureReader::Load(path);
        QVERIFY(!picture.Ok());
        QVERIFY2(picture.Error().Description.contains(QStringLiteral("too large: 30000 x 30000")),
                 qPrintable(picture.Error().Description));
    }

    void smallPngPasses() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("font.png"));
        QImage image(5, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(path, "png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!PictureCheck::CheckPictureFile(file));
        QCOMPARE(file.pos(), 0);  // left at the start for the reader
        const Result<PixelImage> picture = PictureReader::Load(path);
        QVERIFY(picture.Ok());
        // The last pixel of the 5 x 3 picture, so a picture cut short or with its sides swapped
        // would show here.
        QCOMPARE(picture.Value().Pixel(4, 2), QColor(Qt::red).rgb());
    }

private:
    // A PNG signature and header chunk for 30000 x 30000 pixels, and no pixels.
    static QByteArray HugePngHeader() {
        // Starts from a valid 1 x 1 file by Qt's writer and then overwrites only the size fields,
        // so everything else in the header stays well formed.
        QImage small(1, 1, QImage::Format_RGB32);
        small.fill(0);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "png").write(small);
        // IHDR's width and height follow the signature (8), length (4) and type (4).
        qToBigEndian<quint32>(30000, png.data() + 16);
        qToBigEndian<quint32>(30000, png.data() + 20);
        // The checksum covers the chunk type (4 bytes) and its data (13), 17 bytes from offset 12,
        // and so is stored at offset 29. Left as it was, it would no longer match the new size,
        // and the file could be refused as damaged instead of too large.
        qToBigEndian<quint32>(PngCrc(png.constData() + 12, 17), png.data() + 29);
        return png;  // the small picture's pixels after a header for a huge one
    }
};

GLYPHORIA_REGISTER_TEST(PictureCheckTest);
#include "PictureCheckTest.moc"
