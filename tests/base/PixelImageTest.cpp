// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QColor>
#include <QImage>
#include <QTest>
#include <cstring>
#include <limits>

#include "TestRegistry.h"
#include "base/PixelImage.h"
#include "ui/QtPicture.h"

using namespace glyphoria;
using Format = PixelImage::Format;

Q_DECLARE_METATYPE(glyphoria::PixelImage::Format)

// The window shows the core's rows as Qt's images, so the two must agree on
// every layout: row sizes, pixel values, conversions. Qt is the reference.
namespace {

QImage::Format QtFormat(Format format) { return ui::QtFormatOf(format); }

// A colour for each pixel that differs from its neighbours, with alpha, so a
// swapped channel, a lost alpha or a shifted column shows.
Rgb SampleColour(int x, int y) {
    return MakeRgb(17 * x + 3, 29 * y + 5, 7 * (x + y) + 11, (x * 37 + y * 11) % 256);
}

const QList<Rgb> kTable{MakeRgb(10, 20, 30), MakeRgb(200, 100, 50, 128), MakeRgb(0, 0, 255),
                        MakeRgb(1, 2, 3, 0)};

// The same pixels drawn in both: palette layouts through kTable.
std::pair<PixelImage, QImage> SamplePair(Format format, int width, int height) {
    PixelImage ours(width, height, format);
    QImage qt(width, height, QtFormat(format));
    const bool palette = PixelImage::HasColourTable(format);
    const int entries = format == Format::Indexed8 ? int(kTable.size()) : 2;
    if (palette) {
        ours.SetColourTable(kTable.mid(0, entries));
        qt.setColorTable(kTable.mid(0, entries));
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (palette) {
                const int index = (x * 3 + y) % entries;
                ours.SetPixelIndex(x, y, index);
                qt.setPixel(x, y, uint(index));
            } else {
                ours.SetPixel(x, y, SampleColour(x, y));
                qt.setPixel(x, y, SampleColour(x, y));
            }
        }
    return {ours, qt};
}

void CompareWithQt(const PixelImage& ours, const QImage& qt) {
    QCOMPARE(ours.IsNull(), qt.isNull());
    QCOMPARE(ours.Width(), qt.width());
    QCOMPARE(ours.Height(), qt.height());
    QCOMPARE(ours.BytesPerLine(), qt.bytesPerLine());
    for (int y = 0; y < qt.height(); ++y)
        for (int x = 0; x < qt.width(); ++x)
            if (ours.Pixel(x, y) != qt.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2: %3 against Qt's %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(ours.Pixel(x, y), 8, 16, QChar('0'))
                                     .arg(qt.pixel(x, y), 8, 16, QChar('0'))));
}

void AddFormatRows() {
    QTest::addColumn<Format>("format");
    QTest::newRow("Rgb32") << Format::Rgb32;
    QTest::newRow("Argb32") << Format::Argb32;
    QTest::newRow("Indexed8") << Format::Indexed8;
    QTest::newRow("Mono") << Format::Mono;
    QTest::newRow("MonoLsb") << Format::MonoLsb;
    QTest::newRow("Bgr888") << Format::Bgr888;
}

}  // namespace

class PixelImageTest : public QObject {
    Q_OBJECT

private slots:
    void componentsInQtsLayout() {
        QCOMPARE(MakeRgb(1, 2, 3, 4), qRgba(1, 2, 3, 4));
        QCOMPARE(MakeRgb(250, 128, 7), qRgb(250, 128, 7));
        const Rgb rgb = qRgba(200, 150, 100, 50);
        QCOMPARE(RgbRed(rgb), 200);
        QCOMPARE(RgbGreen(rgb), 150);
        QCOMPARE(RgbBlue(rgb), 100);
        QCOMPARE(RgbAlpha(rgb), 50);
    }

    // Widths around every padding boundary of every layout.
    void rowsAndPixelsAgreeWithQt_data() { AddFormatRows(); }
    void rowsAndPixelsAgreeWithQt() {
        QFETCH(Format, format);
        for (int width : {1, 2, 3, 7, 8, 9, 31, 32, 33}) {
            const auto [ours, qt] = SamplePair(format, width, 3);
            QVERIFY(!ours.IsNull());
            QCOMPARE(ours.PixelFormat(), format);
            QCOMPARE(ours.BytesPerLine() % 4, 0);
            CompareWithQt(ours, qt);
            // The bytes of the rows as well, where the window reads them.
            const qsizetype used = (qsizetype(width) * qt.depth() + 7) / 8;
            for (int y = 0; y < qt.height(); ++y) {
                QByteArray a(reinterpret_cast<const char*>(ours.Row(y)), used);
                QByteArray b(reinterpret_cast<const char*>(qt.constScanLine(y)), used);
                if (qt.depth() == 1 && width % 8 != 0) {  // the bits past the row are no pixels
                    const uchar keep = format == Format::Mono ? uchar(0xFF00 >> (width % 8))
                                                              : uchar((1 << (width % 8)) - 1);
                    a.back() = char(a.back() & keep);
                    b.back() = char(b.back() & keep);
                }
                QCOMPARE(a, b);
            }
        }
    }

    void newPixelsAreZero_data() { AddFormatRows(); }
    void newPixelsAreZero() {
        QFETCH(Format, format);
        const PixelImage image(13, 5, format);
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.BytesPerLine(); ++x) QCOMPARE(int(image.Row(y)[x]), 0);
    }

    void sizesRefused_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<Format>("format");
        QTest::newRow("no width") << 0 << 5 << Format::Rgb32;
        QTest::newRow("no height") << 5 << 0 << Format::Mono;
        QTest::newRow("negative") << -3 << 5 << Format::Indexed8;
        QTest::newRow("no format") << 5 << 5 << Format::Invalid;
        // A row whose bytes do not fit an int, as Qt refuses it too.
        QTest::newRow("row too wide")
            << int(PixelImage::kMaxRowBits / 32 + 1) << 1 << Format::Argb32;
        QTest::newRow("bit row too wide") << std::numeric_limits<int>::max() << 1 << Format::Mono;
        // Far beyond any address space: refused before memory is asked for,
        // which a sanitized run would end the program for.
        QTest::newRow("beyond the address space")
            << (1 << 25) << std::numeric_limits<int>::max() << Format::Rgb32;
    }
    void sizesRefused() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(Format, format);
        PixelImage image(width, height, format);
        QVERIFY(image.IsNull());
        QCOMPARE(image.Width(), 0);
        QCOMPARE(image.PixelFormat(), Format::Invalid);
        QVERIFY(image.Row(0) == nullptr);
        image.Fill(0);  // harmless on a null picture
        QVERIFY(image == PixelImage());
    }

    void widestRowsAreKept() {
        const int width = int(PixelImage::kMaxRowBits / 32);
        const PixelImage image(width, 1, Format::Rgb32);
        QVERIFY(!image.IsNull());
        QCOMPARE(image.BytesPerLine(), qsizetype(width) * 4);
    }

    void copiesShareUntilWritten() {
        PixelImage original(4, 3, Format::Rgb32);
        original.Fill(MakeRgb(1, 2, 3));
        PixelImage copy = original;
        const PixelImage& constCopy = copy;
        QCOMPARE(constCopy.Row(0), std::as_const(original).Row(0));  // shared
        QVERIFY(!copy.IsDetached());

        copy.SetPixel(1, 1, MakeRgb(9, 9, 9));
        QVERIFY(constCopy.Row(0) != std::as_const(original).Row(0));
        QVERIFY(copy.IsDetached() && original.IsDetached());
        QCOMPARE(original.Pixel(1, 1), MakeRgb(1, 2, 3));
        QCOMPARE(copy.Pixel(1, 1), MakeRgb(9, 9, 9));
        QCOMPARE(copy.Pixel(0, 0), MakeRgb(1, 2, 3));  // the rest came along

        PixelImage third = original;
        third.Row(2)[0] = 0x55;  // a written row detaches as well
        QCOMPARE(original.Pixel(0, 2), MakeRgb(1, 2, 3));
        third.SetColourTable({1});
        QVERIFY(original.ColourTable().isEmpty());
    }

    void fillsLikeQt_data() { AddFormatRows(); }
    void fillsLikeQt() {
        QFETCH(Format, format);
        auto [ours, qt] = SamplePair(format, 11, 2);
        const uint value = PixelImage::HasColourTable(format) ? 1u : MakeRgb(5, 6, 7, 8);
        ours.Fill(value);
        // Qt's fill of a number stores the 24-bit layout's bytes as they come: a colour for those.
        if (format == Format::Bgr888)
            qt.fill(QColor(RgbRed(value), RgbGreen(value), RgbBlue(value)));  // no alpha to keep
        else
            qt.fill(value);
        CompareWithQt(ours, qt);
    }

    // Areas inside, across the edges and beyond: what lies outside reads as 0.
    void copiesAreasLikeQt_data() { AddFormatRows(); }
    void copiesAreasLikeQt() {
        QFETCH(Format, format);
        const auto [ours, qt] = SamplePair(format, 21, 9);
        const QList<QRect> areas{{0, 0, 21, 9},  {3, 2, 10, 4}, {-2, -3, 8, 6},
                                 {15, 5, 12, 9}, {30, 0, 4, 4}, {9, 1, 1, 1}};
        for (const QRect& area : areas) {
            const PixelImage copy = ours.Copy(area.x(), area.y(), area.width(), area.height());
            QCOMPARE(copy.ColourTable(), ours.ColourTable());
            QImage reference = qt.copy(area);
            CompareWithQt(copy, reference);
        }
        QVERIFY(ours.Copy(0, 0, 0, 4).IsNull());
    }

    // To the 32-bit layouts and 24-bit rows from every layout, as Qt converts.
    void convertsLikeQt_data() {
        QTest::addColumn<Format>("from");
        QTest::addColumn<Format>("to");
        const std::pair<const char*, Format> formats[] = {
            {"Rgb32", Format::Rgb32}, {"Argb32", Format::Argb32},   {"Indexed8", Format::Indexed8},
            {"Mono", Format::Mono},   {"MonoLsb", Format::MonoLsb}, {"Bgr888", Format::Bgr888}};
        for (const auto& [fromName, from] : formats)
            for (const auto& [toName, to] : formats)
                if (to == Format::Rgb32 || to == Format::Argb32 || to == Format::Bgr888)
                    QTest::addRow("%s to %s", fromName, toName) << from << to;
    }
    void convertsLikeQt() {
        QFETCH(Format, from);
        QFETCH(Format, to);
        const auto [ours, qt] = SamplePair(from, 19, 4);
        const PixelImage converted = ours.ConvertedTo(to);
        QCOMPARE(converted.PixelFormat(), to);
        CompareWithQt(converted, qt.convertToFormat(QtFormat(to)));
    }

    // Indices the table lacks read as Qt's conversions show them.
    void indicesBeyondTheTable_data() {
        QTest::addColumn<Format>("format");
        QTest::addColumn<int>("entries");
        QTest::newRow("bytes, no table") << Format::Indexed8 << 0;
        QTest::newRow("bytes, short table") << Format::Indexed8 << 2;
        QTest::newRow("bits, no table") << Format::Mono << 0;
        QTest::newRow("bits, one entry") << Format::MonoLsb << 1;
    }
    void indicesBeyondTheTable() {
        QFETCH(Format, format);
        QFETCH(int, entries);
        const int width = format == Format::Indexed8 ? 256 : 2;
        PixelImage ours(width, 1, format);
        QImage qt(width, 1, QtFormat(format));
        ours.SetColourTable(kTable.mid(0, entries));
        qt.setColorTable(kTable.mid(0, entries));
        for (int x = 0; x < width; ++x) ours.SetPixelIndex(x, 0, x);
        // Qt's setPixel refuses such indices: the same bytes by hand.
        std::memcpy(qt.scanLine(0), ours.Row(0), size_t(qt.bytesPerLine()));
        for (Format to : {Format::Rgb32, Format::Argb32})
            CompareWithQt(ours.ConvertedTo(to), qt.convertToFormat(QtFormat(to)));
    }

    // A palette only where it is exact, in the order the colours appear.
    void palettesOnlyWhereExact() {
        PixelImage few(5, 3, Format::Rgb32);
        few.Fill(MakeRgb(1, 1, 1));
        few.SetPixel(3, 0, MakeRgb(7, 8, 9));
        few.SetPixel(0, 2, MakeRgb(200, 0, 0));
        const PixelImage indexed = few.ConvertedTo(Format::Indexed8);
        QCOMPARE(indexed.PixelFormat(), Format::Indexed8);
        QCOMPARE(indexed.ColourTable(),
                 QList<Rgb>({MakeRgb(1, 1, 1), MakeRgb(7, 8, 9), MakeRgb(200, 0, 0)}));
        QCOMPARE(indexed.PixelIndex(3, 0), 1);
        QCOMPARE(indexed.PixelIndex(0, 2), 2);
        QVERIFY(indexed.ConvertedTo(Format::Rgb32) == few);

        PixelImage many(257, 1, Format::Rgb32);
        for (int x = 0; x < 257; ++x) many.SetPixel(x, 0, MakeRgb(x % 256, x / 256, 0));
        QVERIFY(many.ConvertedTo(Format::Indexed8).IsNull());
        QVERIFY(!many.Copy(0, 0, 256, 1).ConvertedTo(Format::Indexed8).IsNull());
        QVERIFY(many.ConvertedTo(Format::Mono).IsNull());  // no quantising
    }

    // The table in the order Qt's exact conversion makes it: the strips the
    // font writer stores as palette BMP files keep their bytes.
    void palettesInQtsOrder() {
        PixelImage ours(23, 9, Format::Rgb32);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 23; ++x)
                ours.SetPixel(x, y, MakeRgb((x * 7 + y * 3) % 40 * 6, y % 3 * 100, 0));
        QImage qt(23, 9, QImage::Format_RGB32);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 23; ++x) qt.setPixel(x, y, ours.Pixel(x, y));
        const PixelImage indexed = ours.ConvertedTo(Format::Indexed8);
        const QImage reference =
            qt.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
        QCOMPARE(indexed.ColourTable(), reference.colorTable());
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 23; ++x)
                QCOMPARE(indexed.PixelIndex(x, y), reference.pixelIndex(x, y));
    }

    void equalityLooksAtPixelsOnly() {
        PixelImage a(3, 2, Format::Rgb32);
        PixelImage b(3, 2, Format::Rgb32);
        a.Fill(MakeRgb(4, 5, 6));
        b.Fill(MakeRgb(4, 5, 6));
        QVERIFY(a == b);
        reinterpret_cast<Rgb*>(b.Row(1))[2] = 0x00040506;  // Rgb32 has no alpha to differ in
        QVERIFY(a == b);
        b.SetPixel(2, 1, MakeRgb(4, 5, 7));
        QVERIFY(a != b);
        QVERIFY(a != a.ConvertedTo(Format::Argb32));  // another layout is another picture
        QVERIFY(a != a.Copy(0, 0, 3, 1));

        // Padding is no pixel.
        PixelImage c(3, 1, Format::Bgr888);
        PixelImage d(3, 1, Format::Bgr888);
        d.Row(0)[10] = 0x77;
        QVERIFY(c == d);
        d.Row(0)[8] = 0x77;
        QVERIFY(c != d);

        // Palette pictures through their tables: other indexes, same colours.
        PixelImage e(2, 1, Format::Indexed8);
        PixelImage f(2, 1, Format::Indexed8);
        e.SetColourTable({MakeRgb(1, 1, 1), MakeRgb(2, 2, 2)});
        f.SetColourTable({MakeRgb(2, 2, 2), MakeRgb(1, 1, 1)});
        e.SetPixelIndex(0, 0, 1);
        f.SetPixelIndex(1, 0, 1);
        QVERIFY(e == f);
        f.SetPixelIndex(0, 0, 1);
        QVERIFY(e != f);
    }

    void alphaOfLayoutsAndTables() {
        QVERIFY(PixelImage(1, 1, Format::Argb32).HasAlpha());
        QVERIFY(!PixelImage(1, 1, Format::Rgb32).HasAlpha());
        PixelImage palette(1, 1, Format::Mono);
        palette.SetColourTable({MakeRgb(0, 0, 0), MakeRgb(1, 1, 1)});
        QVERIFY(!palette.HasAlpha());
        palette.SetColourTable({MakeRgb(0, 0, 0), MakeRgb(1, 1, 1, 254)});
        QVERIFY(palette.HasAlpha());
    }
};

GLYPHORIA_REGISTER_TEST(PixelImageTest);
#include "PixelImageTest.moc"
