// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QTest>

#include "TestRegistry.h"
#include "ui/QtPicture.h"

using namespace glyphoria;
using Format = PixelImage::Format;

// Checks the bridge between PixelImage and QImage in both directions. The first test runs once per
// row of its data function, one row for each pixel format that has a direct Qt counterpart, and
// follows one picture out to Qt, back again, and through a write on the Qt side. The second feeds
// in Qt layouts without a counterpart, and null images. The declaration here lets Format be a test
// data column.
Q_DECLARE_METATYPE(glyphoria::PixelImage::Format)

// The window shows the core's pictures over their own rows: no copy, and the
// rows stay alive as long as Qt's image does.
class QtPictureTest : public QObject {
    Q_OBJECT

private slots:
    void showsThePicturesOwnRows_data() {
        QTest::addColumn<Format>("format");
        QTest::addColumn<int>("qtFormat");
        QTest::newRow("Rgb32") << Format::Rgb32 << int(QImage::Format_RGB32);
        QTest::newRow("Argb32") << Format::Argb32 << int(QImage::Format_ARGB32);
        QTest::newRow("Indexed8") << Format::Indexed8 << int(QImage::Format_Indexed8);
        QTest::newRow("Mono") << Format::Mono << int(QImage::Format_Mono);
        QTest::newRow("MonoLsb") << Format::MonoLsb << int(QImage::Format_MonoLSB);
        QTest::newRow("Bgr888") << Format::Bgr888 << int(QImage::Format_BGR888);
    }
    void showsThePicturesOwnRows() {
        QFETCH(Format, format);
        QFETCH(int, qtFormat);
        // Pixel (3, 2) also tells the two one-bit formats apart: x = 3 is bit 0x10 of its byte in
        // Mono but 0x08 in MonoLsb, so a swapped order would light x = 4.
        PixelImage picture(9, 4, format);
        const bool palette = PixelImage::HasColourTable(format);
        if (palette) {
            picture.SetColourTable({MakeRgb(0, 0, 0), MakeRgb(255, 200, 100)});
            picture.SetPixelIndex(3, 2, 1);
        } else {
            picture.Fill(MakeRgb(10, 20, 30));
            picture.SetPixel(3, 2, MakeRgb(255, 200, 100));
        }
        // The address is taken before the conversion, so that comparing it with constBits(), which
        // never detaches, proves that nothing was copied.
        const uchar* rows = std::as_const(picture).Row(0);

        QImage image = ui::ToQImage(picture);
        picture = PixelImage();  // the image alone keeps the rows now
        QCOMPARE(int(image.format()), qtFormat);
        QCOMPARE(image.constBits(), rows);
        QCOMPARE(image.pixel(3, 2), MakeRgb(255, 200, 100));
        QCOMPARE(image.pixel(0, 0), palette ? MakeRgb(0, 0, 0) : MakeRgb(10, 20, 30));

        // Back into the core: the same picture.
        const PixelImage back = ui::FromQImage(image);
        QCOMPARE(back.PixelFormat(), format);
        QCOMPARE(back.Pixel(3, 2), MakeRgb(255, 200, 100));
        QVERIFY(back.ConvertedTo(Format::Argb32) ==
                ui::FromQImage(image.convertToFormat(QImage::Format_ARGB32)));

        // Drawing on the image copies it; the core's picture never changes under it.
        const PixelImage kept = back;
        // For palette formats setPixel takes a colour index, hence 1; the others take a colour,
        // here opaque black.
        image.setPixel(0, 0, palette ? 1u : 0xFF000000u);
        QVERIFY(image.constBits() != rows);
        QVERIFY(kept == back);
    }

    void otherQtLayoutsArriveAs32Bits() {
        QImage grey(3, 2, QImage::Format_Grayscale8);
        grey.fill(77);
        const PixelImage opaque = ui::FromQImage(grey);
        QCOMPARE(opaque.PixelFormat(), Format::Rgb32);
        QCOMPARE(opaque.Pixel(2, 1), MakeRgb(77, 77, 77));

        QImage premultiplied(3, 2, QImage::Format_ARGB32_Premultiplied);
        premultiplied.fill(qRgba(0, 0, 0, 0));
        // At alpha 255 premultiplied and plain values are equal, so this colour must come back
        // unchanged.
        premultiplied.setPixel(1, 1, qRgba(100, 50, 0, 255));
        const PixelImage alpha = ui::FromQImage(premultiplied);
        QCOMPARE(alpha.PixelFormat(), Format::Argb32);
        QCOMPARE(alpha.Pixel(1, 1), MakeRgb(100, 50, 0));
        // Only the alpha is compared, as a fully transparent pixel has no visible colour.
        QCOMPARE(RgbAlpha(alpha.Pixel(0, 0)), 0);

        QVERIFY(ui::ToQImage(PixelImage()).isNull());
        QVERIFY(ui::FromQImage(QImage()).IsNull());
    }
};

GLYPHORIA_REGISTER_TEST(QtPictureTest);
#include "QtPictureTest.moc"
