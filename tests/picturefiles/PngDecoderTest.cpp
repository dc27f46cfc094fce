// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QBuffer>
#include <QImageWriter>
#include <QTest>
#include <QtEndian>

#include "DecodedAsQt.h"
#include "TestRegistry.h"
#include "picturefiles/PngDecoder.h"

using namespace glyphoria;

namespace {

// Holds PngDecoder against Qt's PNG reader, both on pictures written by Qt and on files put
// together here from chunks. For the latter, Samples16 or hex strings give the rows, Png packs
// them into image data, and Chunk frames each part with its length and checksum. Files that decode
// must look the same in both readers, and damaged ones must be refused by both. One 16-bit colour
// file is checked against fixed values instead, because Qt's result cannot serve as the model
// there.
quint32 Crc32(const QByteArray& bytes) {
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= uchar(byte);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Lays out length, type, data and checksum. The length counts the data alone while the checksum
// covers type and data: a tRNS chunk with one 16-bit sample has length 2 and takes 14 bytes in
// all.
QByteArray Chunk(const QByteArray& type, const QByteArray& data) {
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    chunk += type + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(Crc32(type + data), crc.data());
    return chunk + crc;
}

// A PNG file of the rows given (each without its filter byte), with `extra`
// chunks before the image data.
QByteArray Png(quint32 width, quint32 height, int bitDepth, int colourType,
               const QList<QByteArray>& rows, const QByteArray& extra = {}) {
    // The last three bytes, for compression, filter and interlace method, stay 0: the standard
    // methods and no interlacing.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(width, header.data());
    qToBigEndian<quint32>(height, header.data() + 4);
    header[8] = char(bitDepth);
    header[9] = char(colourType);
    QByteArray raw;
    // '\0' is a char, so it adds one real byte in front of the row, filter type 0, meaning the
    // bytes are stored unfiltered. The string "\0" would add nothing.
    for (const QByteArray& row : rows) raw += '\0' + row;
    // qCompress puts a 4-byte length of its own before the zlib stream; PNG expects the bare
    // stream, so mid(4) removes it.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + extra +
           Chunk("IDAT", qCompress(raw).mid(4)) + Chunk("IEND", {});
}

QByteArray Samples16(std::initializer_list<quint16> samples) {
    QByteArray bytes;
    for (quint16 sample : samples) {
        // High byte first, as PNG stores samples: 642 becomes 02 82.
        bytes += char(sample >> 8);
        bytes += char(sample & 0xff);
    }
    return bytes;
}

QByteArray Written(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(picture);
    return bytes;
}

QImage Pattern(QImage::Format format) {
    // 13 is no multiple of 8, so a one-bit row ends in the middle of its second byte.
    QImage picture(13, 5, format);
    if (format == QImage::Format_Indexed8) {
        picture.setColorTable({qRgb(0, 0, 0), qRgb(250, 10, 20), qRgba(5, 200, 9, 128)});
    } else if (format == QImage::Format_Mono) {
        picture.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    }
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int v = (x * 7 + y * 3) % 3;
            if (picture.depth() <= 8) {
                // In palette and one-bit pictures setPixel takes an index, not a colour. v is at
                // most 2, the last of the three palette entries, and is reduced to 0 or 1 for one
                // bit.
                picture.setPixel(x, y, uint(picture.depth() == 1 ? v % 2 : v));
            } else {
                picture.setPixel(x, y, qRgba(x * 19, y * 50, (x * y * 13) % 256, (x + y) * 17));
            }
        }
    }
    return picture;
}

}  // namespace

// The PNG decoder against Qt's reader, which the window used to read strips with.
class PngDecoderTest : public QObject {
    Q_OBJECT

private slots:
    void decodesAsQtReads_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("palette") << Written(Pattern(QImage::Format_Indexed8));
        QTest::newRow("one bit") << Written(Pattern(QImage::Format_Mono));
        QTest::newRow("grey 8") << Written(Pattern(QImage::Format_Grayscale8));
        QTest::newRow("colour") << Written(Pattern(QImage::Format_RGB32));
        QTest::newRow("colour with alpha") << Written(Pattern(QImage::Format_ARGB32));
        // 1b e4 holds the 2-bit samples 0 1 2 3 and 3 2 1 0; the width of 5 uses the first five,
        // so only the third pixel has the transparent grey 2.
        QTest::newRow("grey 2, transparent grey")
            << Png(5, 1, 2, 0, {QByteArray::fromHex("1be4")}, Chunk("tRNS", Samples16({2})));
        QTest::newRow("grey 8, transparent grey")
            << Png(3, 1, 8, 0, {QByteArray::fromHex("0080ff")}, Chunk("tRNS", Samples16({128})));
        // a5 80 gives the nine pixels 1 0 1 0 0 1 0 1 1; the ninth lies in a second byte whose
        // other bits are padding.
        QTest::newRow("grey 1, white transparent")
            << Png(9, 1, 1, 0, {QByteArray::fromHex("a580")}, Chunk("tRNS", Samples16({1})));
        // Every 16-bit sample that Qt and a plain shift would round apart:
        // 128 + 257 k rounds down, 129 + 257 k up.
        QTest::newRow("grey 16, rounded") << Png(4, 1, 16, 0, {Samples16({128, 129, 385, 65535})});
        // Samples come in pairs, grey then alpha: the first pixel rounds to grey 0 and alpha 255,
        // the second to 1 and 1.
        QTest::newRow("grey and alpha 16") << Png(2, 1, 16, 4, {Samples16({128, 65535, 129, 385})});
        QTest::newRow("colour 16") << Png(2, 1, 16, 2, {Samples16({128, 129, 385, 642, 0, 65535})});
        QTest::newRow("colour and alpha 16")
            << Png(1, 2, 16, 6, {Samples16({128, 129, 385, 642}), Samples16({1, 2, 3, 40000})});
        QTest::newRow("grey 16, transparent grey")
            << Png(2, 1, 16, 0, {Samples16({1000, 2000})}, Chunk("tRNS", Samples16({1000})));
        // The four pixels use indices 0 to 3. The tRNS chunk has a single entry, so only the first
        // colour gets alpha 128 and the other three stay opaque.
        QTest::newRow("palette with alphas, 4 bits")
            << Png(4, 1, 4, 3, {QByteArray::fromHex("0123")},
                   Chunk("PLTE", QByteArray::fromHex("ff000000ff000000ffffffff")) +
                       Chunk("tRNS", QByteArray::fromHex("80")));
        // f0 gives index 1 to the first four pixels although the palette ends at index 0, so this
        // row pins down what an index past the palette shows.
        QTest::newRow("palette, 1 bit, one colour") << Png(
            8, 1, 1, 3, {QByteArray::fromHex("f0")}, Chunk("PLTE", QByteArray::fromHex("102030")));
    }
    void decodesAsQtReads() {
        QFETCH(QByteArray, bytes);
        QVERIFY(!bytes.isEmpty());
        const QImage qt = QtReads(bytes, "png");
        // If Qt could not read the file there would be nothing to compare with, so such a row
        // fails here.
        QVERIFY(!qt.isNull());
        const Result<PixelImage> ours = PngDecoder::Decode(bytes, QStringLiteral("x.png"));
        QVERIFY2(ours.Ok(), WhyNot(ours).constData());
        const QString disagreement = Disagreement(ours.Value(), qt);
        QVERIFY2(disagreement.isEmpty(), qPrintable(disagreement));
    }

    // 16-bit colour with a transparent colour: Qt's reader lays the 6-byte
    // pixels out as 8-byte ones and shows a shifted jumble; the transparent
    // colour is alpha 0, every other pixel opaque.
    void sixteenBitColourKeepsItsTransparentColour() {
        const QByteArray bytes =
            Png(2, 1, 16, 2, {Samples16({1000, 2000, 3000, 0xff00, 0x8000, 0x0100})},
                Chunk("tRNS", Samples16({1000, 2000, 3000})));
        const Result<PixelImage> ours = PngDecoder::Decode(bytes, QStringLiteral("x.png"));
        QVERIFY2(ours.Ok(), WhyNot(ours).constData());
        // Has to hold before the row is read as 32-bit pixels two lines below.
        QCOMPARE(ours.Value().PixelFormat(), PixelImage::Format::Argb32);
        const auto* row = reinterpret_cast<const Rgb*>(ours.Value().Row(0));
        QCOMPARE(row[0], Rgb(0x0004080c));
        // Samples are divided by 257 and rounded: ff00 is 65280, giving 254 (fe), 8000 gives 128
        // (80) and 0100 gives 1. Dropping the low byte would give ff for the first.
        QCOMPARE(row[1], Rgb(0xfffe8001));
    }

    void damagedFilesFail_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("reason");
        const QByteArray good = Written(Pattern(QImage::Format_RGB32));
        QByteArray badCrc = good;
        // Skips the four letters of the type and changes the third byte of the compressed data.
        // The checksum is left as it was, so it no longer fits.
        badCrc[badCrc.indexOf("IDAT") + 6] = char(badCrc[badCrc.indexOf("IDAT") + 6] ^ 0x55);
        QTest::newRow("cut inside the image data")
            << good.left(good.indexOf("IDAT") + 20) << int(kInvalidPicture) << "Unable to read";
        // The end chunk has no data: length, type and checksum make the 12 bytes removed.
        QTest::newRow("no end chunk")
            << good.left(good.size() - 12) << int(kInvalidPicture) << "Unable to read";
        QTest::newRow("damaged image data") << badCrc << int(kInvalidPicture) << "Unable to read";
        QTest::newRow("not a PNG file")
            << QByteArray("GIF89a") << int(kInvalidPicture) << "Unable to read";
        // Refused by its header before anything is allocated for its pixels.
        QTest::newRow("40000 x 40000 in a few bytes")
            << Png(40000, 40000, 8, 0, {}) << int(kOutOfMemory) << "too large: 40000 x 40000";
        // 8000 x 5000 pixels take 160,000,000 bytes at 4 a pixel but 320,000,000 at 8. The
        // expected error is the one for an unreadable file, not the one for too large a picture.
        QTest::newRow("16 bits a sample, beyond Qt's limit at 8 bytes a pixel")
            << Png(8000, 5000, 16, 6, {}) << int(kInvalidPicture) << "Unable to read";
    }
    void damagedFilesFail() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, code);
        QFETCH(QString, reason);
        // Makes sure that each row is a file Qt refuses too, so the decoder is no stricter than Qt
        // on it.
        QVERIFY(QtReads(bytes, "png").isNull());
        const Result<PixelImage> ours = PngDecoder::Decode(bytes, QStringLiteral("x.png"));
        QVERIFY(!ours.Ok());
        QCOMPARE(int(ours.Error().Code), code);
        // Decode works on bytes; the name it is given serves here as the path in the failure.
        QCOMPARE(ours.Error().Path, QStringLiteral("x.png"));
        QVERIFY2(ours.Error().Description.contains(reason), WhyNot(ours).constData());
    }

    void headerTellsSizeAndForm() {
        QBuffer buffer;
        buffer.setData(Written(Pattern(QImage::Format_Indexed8)));
        buffer.open(QIODevice::ReadOnly);
        const std::optional<PictureHeader> header = PngDecoder::ReadHeader(buffer);
        // Reading the header must leave the device where it was, so that the same device can be
        // decoded afterwards.
        QCOMPARE(buffer.pos(), 0);
        QVERIFY(header.has_value());
        QCOMPARE(header->Width, 13);
        QCOMPARE(header->Height, 5);
        QCOMPARE(header->Format, PixelImage::Format::Indexed8);
        QBuffer signatureOnly;
        // With nothing after the signature there is no size to report, so the result must be
        // empty.
        signatureOnly.setData(QByteArray("\x89PNG\r\n\x1a\n", 8));
        signatureOnly.open(QIODevice::ReadOnly);
        QVERIFY(!PngDecoder::ReadHeader(signatureOnly));
    }
};

GLYPHORIA_REGISTER_TEST(PngDecoderTest);
#include "PngDecoderTest.moc"
