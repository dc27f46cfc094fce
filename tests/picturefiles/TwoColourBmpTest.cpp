// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include "TestRegistry.h"
#include "picturefiles/PictureReader.h"
#include "picturefiles/TwoColourBmp.h"

using namespace glyphoria;

namespace {

// Tests the reader that turns a two-colour palette BMP into a one-bit picture, and the cases in
// which it must decline. Bmp builds a file from rows of digits with the help of Put, Rows supplies
// a pattern, and Saved stores the bytes, since the reader is given an open file. Accepted files
// are compared pixel by pixel with Qt's reader and then loaded through PictureReader; for the
// others an empty result is expected. Most of those start as a plain file that is changed in one
// respect.
void Put(QByteArray& bytes, int at, qint64 value, int size) {
    // Lowest byte first, as BMP stores numbers. Negative values work too: -3 in 4 bytes becomes FD
    // FF FF FF.
    for (int i = 0; i < size; ++i) bytes[at + i] = char(value >> (8 * i));
}

// A plain palette BMP: `rows` from the top, one index a character ('0' to
// '9'), at `bits` a pixel, with the colour table given; the header fields
// can be set otherwise afterwards.
QByteArray Bmp(const QStringList& rows, int bits, const QList<QRgb>& table) {
    const int width = int(rows.first().size());
    const int height = int(rows.size());
    // Rounds a row up to whole groups of 4 bytes: 13 pixels at 4 bits are 52 bits, and (52 + 31) /
    // 32 * 4 gives 8 bytes.
    const int rowBytes = (width * bits + 31) / 32 * 4;
    // With two colours the pixels start at 14 + 40 + 8 = 62, the offset the tests below rely on
    // when they change bytes.
    const int offset = 14 + 40 + 4 * int(table.size());
    // The zeros matter: header fields not set below, the fourth byte of each colour and the row
    // padding keep them, and 4-bit pixels are combined into them with OR.
    QByteArray bytes(offset + rowBytes * height, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put(bytes, 2, bytes.size(), 4);
    Put(bytes, 10, offset, 4);
    Put(bytes, 14, 40, 4);
    Put(bytes, 18, width, 4);
    Put(bytes, 22, height, 4);
    Put(bytes, 26, 1, 2);
    Put(bytes, 28, bits, 2);
    Put(bytes, 34, rowBytes * height, 4);
    Put(bytes, 46, table.size(), 4);
    for (int i = 0; i < table.size(); ++i) {
        bytes[54 + 4 * i] = char(qBlue(table[i]));
        bytes[55 + 4 * i] = char(qGreen(table[i]));
        bytes[56 + 4 * i] = char(qRed(table[i]));
    }
    for (int y = 0; y < height; ++y) {
        // BMP stores the bottom row first when the height is positive, so the first row given is
        // written last.
        char* row = bytes.data() + offset + rowBytes * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const int index = rows[y][x].digitValue();
            if (bits == 8) {
                row[x] = char(index);
            } else {
                // The left pixel of a pair takes the upper half of the byte: "101" becomes 10 10
                // in hex, with the lower half of the second byte unused.
                row[x / 2] = char(row[x / 2] | (x % 2 ? index : index << 4));
            }
        }
    }
    return bytes;
}

const QList<QRgb> kTwo{qRgb(255, 0, 255), qRgb(255, 255, 255)};

QStringList Rows(int width, int height) {
    QStringList rows;
    for (int y = 0; y < height; ++y) {
        QString row;
        // The first row starts 10010 and the second 01001, so mixed-up rows or pixels change the
        // picture.
        for (int x = 0; x < width; ++x) row += (x * 7 + y * 3) % 5 < 2 ? u'1' : u'0';
        rows << row;
    }
    return rows;
}

}  // namespace

// A two-colour palette BMP read at one bit a pixel shows what Qt's reader
// shows; any other BMP is left to that reader.
class TwoColourBmpTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString Saved(const QByteArray& bytes) const {
        // The name comes from a hash of the content, so different pictures get files of their own
        // in the shared folder.
        const QString path = dir_.filePath(QString::number(qHash(bytes)) + ".bmp");
        QFile file(path);
        // If the file cannot be opened, nothing is written, and the caller's own open then fails
        // the test. On success the QFile flushes and closes as it goes out of scope, before the
        // path is used.
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
        return path;
    }

private slots:
    void readsWhatQtReads_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("4 bits, 16 wide") << Bmp(Rows(16, 3), 4, kTwo);
        QTest::newRow("4 bits, 13 wide: a row ending mid-byte") << Bmp(Rows(13, 4), 4, kTwo);
        QTest::newRow("4 bits, 21 wide, one row") << Bmp(Rows(21, 1), 4, kTwo);
        QTest::newRow("4 bits, 1 x 1") << Bmp({"1"}, 4, kTwo);
        QTest::newRow("8 bits, 9 wide") << Bmp(Rows(9, 5), 8, kTwo);
        // The pixels are compared by colour, so either index is right here; equal entries must not
        // make the reader decline.
        QTest::newRow("two alike colours") << Bmp(Rows(10, 2), 4, {qRgb(1, 2, 3), qRgb(1, 2, 3)});
        QByteArray oddPadding = Bmp({"101"}, 4, kTwo);
        // The row takes 4 bytes from offset 62, and its third pixel fills only the upper half of
        // the second byte. The bits set here belong to no pixel, so they must not be taken for an
        // index beyond the table.
        oddPadding[62 + 1] = char(oddPadding[62 + 1] | 0x0F);  // the half byte after the row
        oddPadding[62 + 3] = char(0xFF);                       // the row's padding
        QTest::newRow("padding that is no index") << oddPadding;
    }
    void readsWhatQtReads() {
        QFETCH(QByteArray, bytes);
        QFile file(Saved(bytes));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::optional<PixelImage> mono = TwoColourBmp::Read(file);
        QVERIFY(mono);
        QCOMPARE(mono->PixelFormat(), PixelImage::Format::Mono);
        QBuffer buffer(&bytes);
        const QImage qt = QImageReader(&buffer, "bmp").read();
        QVERIFY(!qt.isNull());
        QCOMPARE(mono->Width(), qt.width());
        QCOMPARE(mono->Height(), qt.height());
        for (int y = 0; y < qt.height(); ++y) {
            // The alpha byte is set on both sides, so that only the colours are compared.
            for (int x = 0; x < qt.width(); ++x)
                QCOMPARE(mono->Pixel(x, y) | 0xFF000000u, qt.pixel(x, y) | 0xFF000000u);
        }
        // The strips of the renderer come this way.
        const Result<PixelImage> loaded =
            PictureReader::Load(file.fileName(), PictureReader::Pixels::AsDecoded);
        QVERIFY(loaded.Ok());
        QCOMPARE(loaded.Value().PixelFormat(), PixelImage::Format::Mono);
    }

    void leavesOtherPicturesToQt_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray plain = Bmp(Rows(12, 3), 4, kTwo);
        // The pixels use only indices 0 and 1; it is the third table entry that makes the reader
        // decline.
        QTest::newRow("three colours") << Bmp(Rows(12, 3), 4, kTwo + QList<QRgb>{qRgb(0, 0, 0)});
        QTest::newRow("an index beyond the table") << Bmp({"0120"}, 4, kTwo);
        QTest::newRow("8 bits, an index beyond the table") << Bmp({"0130"}, 8, kTwo);
        QByteArray compressed = plain;
        Put(compressed, 30, 2, 4);  // RLE4
        QTest::newRow("compressed") << compressed;
        QByteArray topDown = plain;
        Put(topDown, 22, -3, 4);
        QTest::newRow("rows from the top") << topDown;
        // A row of 12 pixels fills 6 of its 8 bytes, so the lost byte is mere padding, and still
        // the file must be declined.
        QTest::newRow("cut short") << plain.chopped(1);
        QByteArray gap = plain;
        // The four bytes go in right after the colour table, and the offset field is moved from 62
        // to 66 to match, so the pixels can still be found.
        gap.insert(62, QByteArray(4, '\0'));
        Put(gap, 10, 66, 4);
        QTest::newRow("a gap before the pixels") << gap;
        QTest::newRow("1 bit") << Bmp(Rows(12, 3), 1, kTwo);
        QByteArray noCount = plain;
        // At 4 bits a count of 0 stands for 16 colours, 64 bytes of table, while only 8 bytes lie
        // before the pixels.
        Put(noCount, 46, 0, 4);  // a table as long as the bits allow, which this one is not
        QTest::newRow("no colour count") << noCount;
    }
    void leavesOtherPicturesToQt() {
        QFETCH(QByteArray, bytes);
        QFile file(Saved(bytes));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!TwoColourBmp::Read(file));
    }
};

GLYPHORIA_REGISTER_TEST(TwoColourBmpTest);
#include "TwoColourBmpTest.moc"
