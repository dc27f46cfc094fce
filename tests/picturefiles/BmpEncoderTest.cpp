// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QBuffer>
#include <QImageWriter>
#include <QTest>

#include "TestRegistry.h"
#include "picturefiles/BmpEncoder.h"
#include "ui/QtPicture.h"

using namespace glyphoria;
using Format = PixelImage::Format;

Q_DECLARE_METATYPE(glyphoria::PixelImage::Format)

namespace {

// Pixels that differ from their neighbours, or table entries 0..entries-1.
PixelImage Sample(Format format, int width, int height, int entries) {
    PixelImage picture(width, height, format);
    if (PixelImage::HasColourTable(format)) {
        QList<Rgb> table;
        for (int i = 0; i < entries; ++i) table.append(MakeRgb(i * 13, 255 - i * 7, i * i % 256));
        picture.SetColourTable(table);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) picture.SetPixelIndex(x, y, (x * 5 + y * 3) % entries);
        return picture;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y, MakeRgb(x * 29, y * 53, (x + y) * 17, (x * 41) % 256));
    return picture;
}

QByteArray WrittenByQt(const PixelImage& picture, int pixelsPerMetre) {
    QImage image = ui::ToQImage(picture);
    image.setDotsPerMeterX(pixelsPerMetre);
    image.setDotsPerMeterY(pixelsPerMetre);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "bmp").write(image);
    return bytes;
}

}  // namespace

// Pictures held in memory were written by Qt's BMP writer until the core left
// Qt Gui: the files stay those bytes, header, palette, row order and padding.
class BmpEncoderTest : public QObject {
    Q_OBJECT

private slots:
    void writesTheFilesQtsWriterWrote_data() {
        QTest::addColumn<Format>("format");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("entries");
        QTest::newRow("32 bits, odd width") << Format::Rgb32 << 7 << 0;
        QTest::newRow("32 bits, alpha dropped") << Format::Argb32 << 5 << 0;
        QTest::newRow("24 bits") << Format::Bgr888 << 6 << 0;
        QTest::newRow("two colours: 4 bits") << Format::Indexed8 << 9 << 2;
        QTest::newRow("16 colours: 4 bits") << Format::Indexed8 << 11 << 16;
        QTest::newRow("17 colours: 8 bits") << Format::Indexed8 << 11 << 17;
        QTest::newRow("256 colours") << Format::Indexed8 << 3 << 256;
        QTest::newRow("1 bit") << Format::Mono << 13 << 2;
        QTest::newRow("1 bit, least significant first") << Format::MonoLsb << 13 << 2;
    }
    void writesTheFilesQtsWriterWrote() {
        QFETCH(Format, format);
        QFETCH(int, width);
        QFETCH(int, entries);
        const PixelImage picture = Sample(format, width, 4, entries);
        for (int pixelsPerMetre : {2835, 3937}) {
            const QByteArray ours = BmpEncoder::Encode(picture, pixelsPerMetre);
            QCOMPARE(ours.toHex(' '), WrittenByQt(picture, pixelsPerMetre).toHex(' '));
            // Qt's reader reads the picture back.
            const PixelImage read = ui::FromQImage(QImage::fromData(ours, "bmp"));
            QVERIFY(read.ConvertedTo(Format::Rgb32) == picture.ConvertedTo(Format::Rgb32));
        }
    }

    void refusesWhatTheFormatCannotHold() {
        QVERIFY(BmpEncoder::Encode(PixelImage(), 2835).isEmpty());
        // 24-bit rows of 40,000 x 40,000 pixels take 4.8 GB, beyond the
        // header's 32-bit file size; refused before a pixel is read (the
        // picture's memory is never touched).
        const PixelImage huge(40000, 40000, Format::Rgb32);
        if (huge.IsNull()) QSKIP("the system refuses 6.4 GB of address space here");
        QVERIFY(BmpEncoder::Encode(huge, 2835).isEmpty());
    }
};

GLYPHORIA_REGISTER_TEST(BmpEncoderTest);
#include "BmpEncoderTest.moc"
