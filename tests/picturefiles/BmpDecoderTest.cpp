// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QDir>
#include <QFile>
#include <QTest>
#include <QtEndian>

#include "DecodedAsQt.h"
#include "PictureDifference.h"
#include "TestRegistry.h"
#include "picturefiles/BmpDecoder.h"

using namespace glyphoria;

namespace {

const QString kSuite = QStringLiteral(GLYPHORIA_TEST_DATA "/bmpsuite");

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A BMP file with a 40-byte header, `palette` colours and the rows given.
QByteArray Bmp(qint32 width, qint32 height, quint16 bits, quint32 compression,
               const QList<quint32>& palette, const QByteArray& pixels) {
    QByteArray bytes(54, '\0');
    auto* at = reinterpret_cast<uchar*>(bytes.data());
    at[0] = 'B';
    at[1] = 'M';
    const quint32 offset = 54 + 4 * quint32(palette.size());
    qToLittleEndian<quint32>(offset + quint32(pixels.size()), at + 2);
    qToLittleEndian<quint32>(offset, at + 10);
    qToLittleEndian<quint32>(40, at + 14);
    qToLittleEndian<qint32>(width, at + 18);
    qToLittleEndian<qint32>(height, at + 22);
    qToLittleEndian<quint16>(1, at + 26);
    qToLittleEndian<quint16>(bits, at + 28);
    qToLittleEndian<quint32>(compression, at + 30);
    qToLittleEndian<quint32>(quint32(palette.size()), at + 46);
    for (quint32 colour : palette) {
        uchar entry[4];
        qToLittleEndian<quint32>(colour & 0xffffff, entry);
        bytes.append(reinterpret_cast<const char*>(entry), 4);
    }
    return bytes + pixels;
}

}  // namespace

// The BMP decoder against Qt's reader, which the window used to read strips
// with and whose pictures the program keeps.
class BmpDecoderTest : public QObject {
    Q_OBJECT

private slots:
    // Every file of the BMP suite: the same verdict, form, colour table and
    // pixels as Qt's reader, except where Qt's reader is wrong.
    void everySuiteFileDecodesAsQtReadsIt_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reference");  // a picture to match instead of Qt's
        // Where Qt's reader errs:
        // | file          | Qt's reader                        | ours, the reference          |
        // |---------------|------------------------------------|------------------------------|
        // | pal8os2sp.bmp | takes 256 colours from a palette   | the palette ends where the   |
        // |               | of 252, eating into the pixel data | pixels start: pal8's picture |
        const QHash<QString, QString> departures = {
            {QStringLiteral("q/pal8os2sp.bmp"), QStringLiteral("html/pal8.png")},
        };
        int rows = 0;
        for (const QString& folder :
             {QStringLiteral("g"), QStringLiteral("q"), QStringLiteral("b")}) {
            const QStringList files =
                QDir(kSuite + u'/' + folder).entryList({QStringLiteral("*.bmp")}, QDir::Files);
            for (const QString& name : files) {
                const QString file = folder + u'/' + name;
                QTest::newRow(qPrintable(file)) << file << departures.value(file);
                ++rows;
            }
        }
        QVERIFY2(rows == 87, "the BMP suite is incomplete");
    }
    void everySuiteFileDecodesAsQtReadsIt() {
        QFETCH(QString, file);
        QFETCH(QString, reference);
        const QByteArray bytes = FileBytes(kSuite + u'/' + file);
        QVERIFY(!bytes.isEmpty());
        const Result<PixelImage> ours = BmpDecoder::Decode(bytes, file);
        if (!reference.isEmpty()) {
            QVERIFY2(ours.Ok(), WhyNot(ours).constData());
            const QImage expected =
                QImage(kSuite + u'/' + reference).convertToFormat(QImage::Format_RGB32);
            const QString difference = FirstDifference(
                AsQImage(ours.Value()).convertToFormat(QImage::Format_RGB32), expected);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
            return;
        }
        const QImage qt = QtReads(bytes, "bmp");
        QCOMPARE(ours.Ok(), !qt.isNull());
        if (!ours.Ok()) {
            QCOMPARE(ours.Error().Path, file);
            QVERIFY(ours.Error().Code == kInvalidPicture || ours.Error().Code == kOutOfMemory);
            return;
        }
        const QString disagreement = Disagreement(ours.Value(), qt);
        QVERIFY2(disagreement.isEmpty(), qPrintable(disagreement));
    }

    // A file is read from the device's position to its end, as from bytes.
    void aDeviceReadsAsBytesDo() {
        const QByteArray bytes = FileBytes(kSuite + QStringLiteral("/g/pal8rle.bmp"));
        QBuffer buffer;
        buffer.setData(QByteArray("junk") + bytes);
        buffer.open(QIODevice::ReadOnly);
        buffer.seek(4);
        const Result<PixelImage> fromDevice = BmpDecoder::Decode(buffer, QStringLiteral("x"));
        const Result<PixelImage> fromBytes = BmpDecoder::Decode(bytes, QStringLiteral("x"));
        QVERIFY(fromDevice.Ok() && fromBytes.Ok());
        QCOMPARE(AsQImage(fromDevice.Value()), AsQImage(fromBytes.Value()));
    }

    // Headers that would make the decoder allocate beyond the program's
    // limits are refused by their size before anything is allocated, and
    // data that ends early never has the decoder read or write past it.
    void hostileHeadersAreRefusedOrBounded_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("code");  // 0: decodes
        QTest::addColumn<QString>("reason");
        QTest::newRow("32768 x 32768, 8 bits, no pixels")
            << Bmp(32768, 32768, 8, 0, {0}, QByteArray(4, '\0')) << int(kOutOfMemory)
            << "too large: 32768 x 32768";
        QTest::newRow("40000 pixels wide") << Bmp(40000, 1, 1, 0, {0, 0xffffff}, QByteArray(4, 0))
                                           << int(kOutOfMemory) << "too large: 40000 x 1";
        QTest::newRow("headers cut short") << Bmp(2, 2, 24, 0, {}, {}).left(30)
                                           << int(kInvalidPicture) << "Unable to read image data";
        QTest::newRow("no pixels after the palette")
            << Bmp(2, 2, 8, 0, {0, 0xff}, {}) << int(kInvalidPicture)
            << "Unable to read image data";
        // Runs and deltas that point far outside a 3 x 2 picture.
        QTest::newRow("RLE runs and deltas past the picture")
            << Bmp(3, 2, 8, 1, {0, 0xff0000, 0xff00},
                   QByteArray::fromHex("ff01"
                                       "0002ffff"
                                       "ff02"
                                       "0003010201"
                                       "00"
                                       "0000"
                                       "0001"))
            << 0 << "";
        QTest::newRow("RLE ending inside an absolute run")
            << Bmp(3, 2, 8, 1, {0, 0xff0000}, QByteArray::fromHex("0003")) << int(kInvalidPicture)
            << "Unable to read image data";
    }
    void hostileHeadersAreRefusedOrBounded() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, code);
        QFETCH(QString, reason);
        const Result<PixelImage> ours = BmpDecoder::Decode(bytes, QStringLiteral("hostile.bmp"));
        if (code == 0) {
            QVERIFY2(ours.Ok(), WhyNot(ours).constData());
            const QImage qt = QtReads(bytes, "bmp");
            const QString disagreement = Disagreement(ours.Value(), qt);
            QVERIFY2(disagreement.isEmpty(), qPrintable(disagreement));
            return;
        }
        QVERIFY(!ours.Ok());
        QCOMPARE(int(ours.Error().Code), code);
        QCOMPARE(ours.Error().Path, QStringLiteral("hostile.bmp"));
        QVERIFY2(ours.Error().Description.contains(reason), WhyNot(ours).constData());
    }

    // The headers alone tell the size and form, without decoding, and leave
    // the device where it was.
    void headersTellSizeAndForm_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("format");
        QTest::newRow("1 bit") << "g/pal1.bmp" << 127 << 64 << int(PixelImage::Format::Mono);
        QTest::newRow("4 bits, RLE")
            << "g/pal4rle.bmp" << 127 << 64 << int(PixelImage::Format::Indexed8);
        QTest::newRow("top row first")
            << "g/pal8topdown.bmp" << 127 << 64 << int(PixelImage::Format::Indexed8);
        QTest::newRow("24 bits") << "g/rgb24.bmp" << 127 << 64 << int(PixelImage::Format::Rgb32);
        QTest::newRow("alpha mask")
            << "q/rgba32-1.bmp" << 127 << 64 << int(PixelImage::Format::Argb32);
        QTest::newRow("refused: 2 bits") << "q/pal2.bmp" << 0 << 0 << -1;
    }
    void headersTellSizeAndForm() {
        QFETCH(QString, file);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, format);
        QFile device(kSuite + u'/' + file);
        QVERIFY(device.open(QIODevice::ReadOnly));
        QVERIFY(device.seek(0));
        const std::optional<PictureHeader> header = BmpDecoder::ReadHeader(device);
        QCOMPARE(device.pos(), 0);
        if (format < 0) {
            QVERIFY(!header);
            return;
        }
        QVERIFY(header.has_value());
        QCOMPARE(header->Width, width);
        QCOMPARE(header->Height, height);
        QCOMPARE(int(header->Format), format);
    }
};

GLYPHORIA_REGISTER_TEST(BmpDecoderTest);
#include "BmpDecoderTest.moc"
