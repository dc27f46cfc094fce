// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QFile>
#include <QImageReader>
#include <QTest>

#include "DecodedAsQt.h"
#include "TestRegistry.h"
#include "picturefiles/GifDecoder.h"

using namespace glyphoria;

namespace {

// Little-endian, as GIF stores its 16-bit numbers: 40000 (0x9C40) becomes 0x40, 0x9C. The value
// must lie in 0..65535, since higher bits are lost in the second cast.
void Put16(QByteArray& bytes, int value) {
    bytes += char(value & 0xff);
    bytes += char(value >> 8);
}

// LZW data of 2-bit indices that never grows past 3-bit codes: a clear code
// before every two indices.
QByteArray Lzw(const QList<int>& indices) {
    // Codes 0..3 are the indices themselves, 4 clears the table and 5 ends the data. After a
    // clear, the second index makes a decoder add entry 6; a third would add entry 7 and widen the
    // codes to 4 bits. Clearing again after two indices keeps each code at 3 bits, so the packing
    // below can use a fixed width.
    QList<int> codes;
    for (int i = 0; i < indices.size(); ++i) {
        if (i % 2 == 0) codes << 4;
        codes << indices[i];
    }
    codes << 5;
    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    for (int code : codes) {
        // Codes are packed from the lowest bit up. Indices {0, 1} give codes 4, 0, 1, 5: the first
        // three make 0x44 with one bit left over, and the end code then completes 0x0A.
        bits |= quint32(code) << count;
        count += 3;
        while (count >= 8) {
            data += char(bits & 0xff);
            bits >>= 8;
            count -= 8;
        }
    }
    // The last bits go out in a byte padded with zeros; without it the end code could be lost.
    if (count > 0) data += char(bits & 0xff);
    QByteArray blocks(1, '\x02');  // the minimum code size
    // A block's length is stored in one byte, so 255 is the most it can hold. The zero byte
    // appended after the loop is an empty block that ends the data.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        blocks += char(block.size()) + block;
    }
    return blocks + '\0';
}

// One picture inside the file. Gif() does not check that there are width x height indices, so a
// test can pass too few on purpose. The constructor's defaults let a plain frame be written as
// four numbers and its indices.
struct Frame {
    Frame(int left, int top, int width, int height, QList<int> indices, bool interlaced = false,
          int transparent = -1, QByteArray localColours = {})
        : left(left),
          top(top),
          width(width),
          height(height),
          indices(std::move(indices)),
          interlaced(interlaced),
          transparent(transparent),
          localColours(std::move(localColours)) {}
    int left;
    int top;
    int width;
    int height;
    QList<int> indices;  // in the order stored
    bool interlaced;
    // Below 0, Gif() writes no control block ahead of the frame.
    int transparent;
    QByteArray localColours;  // 4 entries of 3 bytes, or none
};

// A GIF file of a 4-colour global table and the frames given.
QByteArray Gif(int width, int height, int background, const QList<Frame>& frames) {
    // Signature, screen size, flags, background index and aspect ratio take 13 bytes and the
    // colour table 12, so the first frame begins at byte 25. cutFilesFail_data() cuts by these
    // offsets.
    QByteArray bytes("GIF89a");
    Put16(bytes, width);
    Put16(bytes, height);
    bytes += char(0x81);  // a global table of 4 colours
    bytes += char(background);
    bytes += '\0';
    bytes += QByteArray::fromHex(
        "102030"
        "f00000"
        "00f000"
        "0000f0");
    for (const Frame& frame : frames) {
        if (frame.transparent >= 0) {
            bytes += QByteArray::fromHex("21f90401000000");
            bytes[bytes.size() - 2] = char(frame.transparent);
            bytes += '\0';
        }
        bytes += ',';
        Put16(bytes, frame.left);
        Put16(bytes, frame.top);
        Put16(bytes, frame.width);
        Put16(bytes, frame.height);
        // 0x40 marks interlaced rows; 0x81 announces a local table of 4 colours, the same size
        // code as the global one. An interlaced frame with its own colours gets 0xC1.
        bytes += char((frame.interlaced ? 0x40 : 0) | (frame.localColours.isEmpty() ? 0 : 0x81));
        bytes += frame.localColours;
        bytes += Lzw(frame.indices);
    }
    return bytes + ';';
}

// This repeats 0, 1, 2: for i = 3k + r the sum is 16k + 5r, which leaves r modulo 4. Index 3 does
// not occur, so a test that needs it must list it itself.
QList<int> Indices(int count) {
    QList<int> indices;
    for (int i = 0; i < count; ++i) indices << (i * 5 + i / 3) % 4;
    return indices;
}

// Qt reads GIF through a plugin that an installation may lack, so the comparison asks first.
bool QtReadsGif() { return QImageReader::supportedImageFormats().contains("gif"); }

}  // namespace

// The GIF decoder against Qt's GIF reader, which the window used to read strips with.
class GifDecoderTest : public QObject {
    Q_OBJECT

private slots:
    void decodesAsQtReads_data() {
        QTest::addColumn<QByteArray>("bytes");
        QFile grid(QStringLiteral(GLYPHORIA_TEST_DATA "/strips/grid.gif"));
        // QVERIFY returns from the function when it fails, so without the sample strip no row is
        // added at all.
        QVERIFY(grid.open(QIODevice::ReadOnly));
        QTest::newRow("a strip") << grid.readAll();
        QTest::newRow("whole screen") << Gif(5, 3, 0, {{0, 0, 5, 3, Indices(15)}});
        QTest::newRow("transparent index") << Gif(5, 3, 0, {{0, 0, 5, 3, Indices(15), false, 2}});
        QTest::newRow("part of the screen, background 1")
            << Gif(8, 6, 1, {{2, 1, 4, 3, Indices(12)}});
        QTest::newRow("part of the screen, transparent index")
            << Gif(8, 6, 1, {{2, 1, 4, 3, Indices(12), false, 3}});
        // The frame spans columns 2..5 and rows 1..3 of a 4 x 3 screen: its last two columns and
        // its last row fall outside.
        QTest::newRow("reaching past the screen") << Gif(4, 3, 0, {{2, 1, 4, 3, Indices(12)}});
        // Nine rows is the least height at which the first pass, every eighth row, holds two. The
        // stored order is 0, 8, 4, 2, 6, 1, 3, 5, 7.
        QTest::newRow("interlaced, 9 rows") << Gif(2, 9, 0, {{0, 0, 2, 9, Indices(18), true}});
        QTest::newRow("local colours") << Gif(3, 2, 0,
                                              {{0, 0, 3, 2, Indices(6), false, -1,
                                                QByteArray::fromHex("010203"
                                                                    "040506"
                                                                    "070809"
                                                                    "0a0b0c")}});
        // The second frame is index 3 throughout, a value Indices() does not give, so drawing it
        // would change every pixel.
        QTest::newRow("later frames ignored")
            << Gif(3, 2, 0, {{0, 0, 3, 2, Indices(6)}, {0, 0, 3, 2, {3, 3, 3, 3, 3, 3}}});
        QTest::newRow("a screen much larger than the picture")
            << Gif(3000, 3000, 0, {{0, 0, 2, 2, Indices(4)}});
        QTest::newRow("a screen of 0 x 0") << Gif(0, 0, 0, {{0, 0, 2, 2, Indices(4)}});
    }
    void decodesAsQtReads() {
        QFETCH(QByteArray, bytes);
        if (!QtReadsGif()) QSKIP("Qt's GIF reader is not installed");
        const QImage qt = QtReads(bytes, "gif");
        // A null picture means Qt refused the file, which would leave nothing to compare with.
        QVERIFY(!qt.isNull());
        const Result<PixelImage> ours = GifDecoder::Decode(bytes, QStringLiteral("x.gif"));
        QVERIFY2(ours.Ok(), WhyNot(ours).constData());
        const QString disagreement = Disagreement(ours.Value(), qt);
        QVERIFY2(disagreement.isEmpty(), qPrintable(disagreement));
    }

    // Where Qt's reader is wrong. An interlaced picture of 3 or 4 rows: Qt's
    // reader puts its second stored row on row 2 again and never fills the
    // rows after; the format stores rows 0, 2, 1 (and 3).
    void smallInterlacedPicturesKeepTheirRows_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<QList<int>>("rowOfStored");
        QTest::newRow("3 rows") << 3 << QList<int>{0, 2, 1};
        QTest::newRow("4 rows") << 4 << QList<int>{0, 2, 1, 3};
    }
    void smallInterlacedPicturesKeepTheirRows() {
        QFETCH(int, height);
        QFETCH(QList<int>, rowOfStored);
        QList<int> indices;  // stored row k is all index k + 1 (4 rows: the last index 0)
        // Two equal indices a row, as the picture is 2 pixels wide, so a whole row shows where it
        // was put.
        for (int k = 0; k < height; ++k) indices << (k + 1) % 4 << (k + 1) % 4;
        const Result<PixelImage> ours = GifDecoder::Decode(
            Gif(2, height, 0, {{0, 0, 2, height, indices, true}}), QStringLiteral("x.gif"));
        QVERIFY2(ours.Ok(), WhyNot(ours).constData());
        // Gif()'s global table with opaque alpha; the two must be changed together.
        const QList<Rgb> colours = {0xff102030, 0xfff00000, 0xff00f000, 0xff0000f0};
        for (int k = 0; k < height; ++k) {
            // Reading the row as Rgb needs a decoder that returns 32 bits a pixel. With 3 rows,
            // stored row 1 is index 2 and must appear as 0xff00f000 on row 2.
            const auto* row = reinterpret_cast<const Rgb*>(ours.Value().Row(rowOfStored[k]));
            QCOMPARE(row[0], colours[(k + 1) % 4]);
            QCOMPARE(row[1], colours[(k + 1) % 4]);
        }
    }

    // A file whose picture data ends short is no picture: Qt's reader shows
    // the part it had as the whole picture.
    void cutFilesFail_data() {
        QTest::addColumn<QByteArray>("bytes");
        // This makes 717 bytes. Half of them, 358, end inside the second of three data blocks; 16
        // bytes end after the first colour of the table, and 25 just after the table.
        const QByteArray whole = Gif(40, 30, 0, {{0, 0, 40, 30, Indices(1200)}});
        QTest::newRow("inside the picture data") << whole.left(whole.size() / 2);
        QTest::newRow("inside the colour table") << whole.left(16);
        QTest::newRow("before any picture") << whole.left(25);
        // The explicit length is needed because the text holds zero bytes, at which a plain C
        // string would end.
        QTest::newRow("no picture at all") << QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14);
    }
    void cutFilesFail() {
        QFETCH(QByteArray, bytes);
        const Result<PixelImage> ours = GifDecoder::Decode(bytes, QStringLiteral("x.gif"));
        QVERIFY(!ours.Ok());
        QCOMPARE(ours.Error().Code, kInvalidPicture);
        QCOMPARE(ours.Error().Path, QStringLiteral("x.gif"));
    }

    // The frame has no indices, only a clear end code. Decoding it would run short of data, which
    // the tests above expect as kInvalidPicture; kOutOfMemory therefore shows that the size was
    // judged first.
    void tooLargeScreensAreRefusedBeforeDecoding() {
        const Result<PixelImage> ours =
            GifDecoder::Decode(Gif(40000, 2, 0, {{0, 0, 40000, 2, {}}}), QStringLiteral("x.gif"));
        QVERIFY(!ours.Ok());
        QCOMPARE(ours.Error().Code, kOutOfMemory);
        QVERIFY2(ours.Error().Description.contains("too large: 40000 x 2"),
                 WhyNot(ours).constData());
    }

    void headerTellsSizeAndForm() {
        QBuffer buffer;
        buffer.setData(Gif(8, 6, 1, {{2, 1, 4, 3, Indices(12), false, 3}}));
        buffer.open(QIODevice::ReadOnly);
        const std::optional<PictureHeader> header = GifDecoder::ReadHeader(buffer);
        // Reading the header must leave the device where it was, so that a decoder can still start
        // from the first byte.
        QCOMPARE(buffer.pos(), 0);
        QVERIFY(header.has_value());
        // The size expected is the screen's 8 x 6, not the frame's 4 x 3.
        QCOMPARE(header->Width, 8);
        QCOMPARE(header->Height, 6);
        QCOMPARE(header->Format, PixelImage::Format::Argb32);
    }
};

GLYPHORIA_REGISTER_TEST(GifDecoderTest);
#include "GifDecoderTest.moc"
