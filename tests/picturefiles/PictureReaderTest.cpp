// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

#include "DecodedAsQt.h"
#include "TestRegistry.h"
#include "picturefiles/PictureCheck.h"
#include "picturefiles/PictureReader.h"
#include "ui/QtPicture.h"

using namespace glyphoria;
using Pixels = PictureReader::Pixels;
using Format = PixelImage::Format;

// Writes small pictures to files, loads them with PictureReader and compares form and colours with
// what Qt's reader gives for the same bytes. Grey, Palette and Clear draw the pictures, Written
// encodes them in memory, and the data slot crosses five encoded files with three requested forms.
// The main test saves the bytes of one such row, loads them and then reads the header of the same
// file. A last test checks that the conversion to a QImage reuses the decoded memory.
Q_DECLARE_METATYPE(glyphoria::PictureReader::Pixels)
Q_DECLARE_METATYPE(glyphoria::PixelImage::Format)

namespace {

// A failed write is not reported here; it leaves the array empty, which the test catches before it
// uses the bytes.
QByteArray Written(const QImage& picture, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(picture);
    return bytes;
}

QImage Grey() {
    QImage picture(9, 4, QImage::Format_Grayscale8);
    for (int y = 0; y < 4; ++y) {
        // The largest value is 8 * 29 + 3 * 3 = 241, so no grey wraps around in its byte.
        for (int x = 0; x < 9; ++x) picture.scanLine(y)[x] = uchar(x * 29 + y * 3);
    }
    return picture;
}

QImage Palette() {
    QImage picture(9, 4, QImage::Format_Indexed8);
    picture.setColorTable({qRgb(10, 20, 30), qRgb(200, 0, 0), qRgb(0, 0, 255)});
    for (int y = 0; y < 4; ++y) {
        // The remainder keeps each index within the three colours of the table.
        for (int x = 0; x < 9; ++x) picture.scanLine(y)[x] = uchar((x + y) % 3);
    }
    return picture;
}

QImage Clear() {
    QImage picture(9, 4, QImage::Format_ARGB32);
    for (int y = 0; y < 4; ++y) {
        // Alpha runs from 0 in the first column to 224 in the last, so no pixel is fully opaque
        // and a lost alpha channel is noticed.
        for (int x = 0; x < 9; ++x) picture.setPixel(x, y, qRgba(x * 20, y * 60, 99, x * 28));
    }
    return picture;
}

}  // namespace

// The three ways PictureReader hands a picture over, for each kind of file:
// the form asked for, and always the colours Qt's reader gives.
class PictureReaderTest : public QObject {
    Q_OBJECT

private slots:
    void handsOverTheFormAskedFor_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("format");
        // Pixels and Format can be column types because of the Q_DECLARE_METATYPE lines; without
        // them QTest could not carry the values to QFETCH.
        QTest::addColumn<Pixels>("pixels");
        QTest::addColumn<Format>("expected");
        const struct {
            const char* name;
            QByteArray bytes;
            const char* format;
            // The form expected for each of the three requests, in the order in which the loop
            // below adds its rows.
            Format rgb32, asDecoded, asStored;
        } kinds[] = {
            {"BMP palette", Written(Palette(), "bmp"), "bmp", Format::Rgb32, Format::Indexed8,
             Format::Indexed8},
            {"BMP 1 bit", Written(Palette().convertToFormat(QImage::Format_Mono), "bmp"), "bmp",
             Format::Rgb32, Format::Mono, Format::Mono},
            // Qt's reader gives grey PNG pictures as grey colours; kept as
            // they are, the greys take one byte a pixel.
            {"PNG grey", Written(Grey(), "png"), "png", Format::Rgb32, Format::Rgb32,
             Format::Indexed8},
            {"PNG palette", Written(Palette(), "png"), "png", Format::Rgb32, Format::Indexed8,
             Format::Indexed8},
            {"PNG alpha", Written(Clear(), "png"), "png", Format::Rgb32, Format::Rgb32,
             Format::Argb32},
        };
        for (const auto& kind : kinds) {
            QTest::addRow("%s, Rgb32", kind.name)
                << kind.bytes << QByteArray(kind.format) << Pixels::Rgb32 << kind.rgb32;
            QTest::addRow("%s, as decoded", kind.name)
                << kind.bytes << QByteArray(kind.format) << Pixels::AsDecoded << kind.asDecoded;
            QTest::addRow("%s, as stored", kind.name)
                << kind.bytes << QByteArray(kind.format) << Pixels::AsStored << kind.asStored;
        }
    }
    void handsOverTheFormAskedFor() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, format);
        QFETCH(Pixels, pixels);
        QFETCH(Format, expected);
        QVERIFY(!bytes.isEmpty());
        QTemporaryDir dir;
        // The name has no extension, so the loader has to tell the kind of file from its content.
        const QString path = dir.filePath(QStringLiteral("picture"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
        out.close();

        const Result<PixelImage> picture = PictureReader::Load(path, pixels);
        QVERIFY2(picture.Ok(), WhyNot(picture).constData());
        QCOMPARE(picture.Value().PixelFormat(), expected);
        // Both pictures are brought to one format, so that a palette or one-bit picture is
        // compared by its colours and not by its memory layout. Alpha is compared only where
        // Argb32 is expected; for the other forms the conversion to RGB32 drops it on both sides.
        const QImage::Format compared =
            expected == Format::Argb32 ? QImage::Format_ARGB32 : QImage::Format_RGB32;
        QCOMPARE(AsQImage(picture.Value()).convertToFormat(compared),
                 QtReads(bytes, format.constData()).convertToFormat(compared));

        // The header tells the size and the form as stored, and leaves the file as it was.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // An odd starting position shows two things: the header is found although the file does
        // not stand at its start, and the position is put back afterwards.
        QVERIFY(file.seek(3));
        const std::optional<PictureHeader> header = PictureReader::ReadHeader(file);
        QCOMPARE(file.pos(), 3);
        QVERIFY(header.has_value());
        QCOMPARE(header->Width, picture.Value().Width());
        QCOMPARE(header->Height, picture.Value().Height());
        // The header describes the stored form, so it can be held against the expected one only
        // when that form was asked for. For a PNG with alpha it says Argb32, while an Rgb32
        // request expects Rgb32.
        if (pixels == Pixels::AsStored) QCOMPARE(header->Format, expected);
    }

    // The window's Qt picture of a decoded strip shares the decoded pixels
    // and their colours.
    void aQtPictureHasTheSamePixels() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("palette.bmp"));
        QVERIFY(Palette().save(path, "bmp"));
        const Result<PixelImage> ours = PictureReader::Load(path, Pixels::AsDecoded);
        QVERIFY(ours.Ok());
        const QImage qt = ui::ToQImage(ours.Value());
        QCOMPARE(qt.format(), QImage::Format_Indexed8);
        // Compares the two addresses, not the bytes: they are equal only if the QImage uses the
        // decoded memory itself. The next line compares the contents.
        QCOMPARE(qt.constBits(), ours.Value().ConstRow(0));
        QCOMPARE(qt, AsQImage(ours.Value()));
    }
};

GLYPHORIA_REGISTER_TEST(PictureReaderTest);
#include "PictureReaderTest.moc"
