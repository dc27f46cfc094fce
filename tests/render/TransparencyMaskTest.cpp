// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QTemporaryDir>
#include <QTest>

#include "FittedPicture.h"
#include "FixtureFont.h"
#include "TestRegistry.h"
#include "render/PictureJob.h"
#include "render/RenderSurfaces.h"
#include "render/TransparencyMask.h"
#include "render/Zoom.h"

using namespace glyphoria;

namespace {

constexpr QSize kSize{40, 24};

// The window's picture for the text, with the back colour given both to the
// settings and to the picture itself.
QImage Rendered(const QString& text, const FontRecord& font, RenderSettings settings, Colour back) {
    RenderSurfaces surfaces;
    surfaces.Output.Resize(kSize.width(), kSize.height());
    surfaces.Output.SetBackColor(back);
    settings.BackColor = back;
    if (RenderText(text, font, settings, surfaces)) return {};
    return surfaces.Output.Image();
}

// The background, found without the mask: the pixels that follow the back
// colour when it changes.
QImage BackgroundOf(const QString& text, const FontRecord& font, const RenderSettings& settings) {
    const QImage one = Rendered(text, font, settings, RgbColour(1, 2, 3));
    const QImage other = Rendered(text, font, settings, RgbColour(250, 251, 252));
    QImage mask(kSize, QImage::Format_RGB32);
    for (int y = 0; y < kSize.height(); ++y)
        for (int x = 0; x < kSize.width(); ++x)
            mask.setPixel(x, y,
                          one.pixel(x, y) != other.pixel(x, y) ? TransparencyMask::kClear
                                                               : TransparencyMask::kOpaque);
    return mask;
}

}  // namespace

class TransparencyMaskTest : public QObject {
    Q_OBJECT

private slots:
    void maskIsClearExactlyWhereTheBackColourShows_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("shortStrip");  // the last cells lie partly outside the strip
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("charGap");
        QTest::newRow("PIC") << int(kPicFont) << false << 1 << 1;
        QTest::newRow("FNT") << int(kFntFont) << false << 1 << 1;
        QTest::newRow("PIC, short strip") << int(kPicFont) << true << 1 << 1;
        QTest::newRow("FNT, short strip") << int(kFntFont) << true << 1 << 1;
        QTest::newRow("PIC, zoom 3") << int(kPicFont) << false << 3 << 1;
        QTest::newRow("FNT, short strip, zoom 2") << int(kFntFont) << true << 2 << 1;
        QTest::newRow("overlapping cells") << int(kPicFont) << false << 1 << -2;
    }

    void maskIsClearExactlyWhereTheBackColourShows() {
        QFETCH(int, kind);
        QFETCH(bool, shortStrip);
        QFETCH(int, zoom);
        QFETCH(int, charGap);
        QTemporaryDir dir;
        // Black glyph pixels ('k') must stay opaque although they match no key.
        QStringList rows = {"xxxxxxxxxxx", "rk.xb.bxy.y", "r.rx.b.x.y.", "rrrxbbbxyyk"};
        if (shortStrip) {
            for (QString& row : rows) row.chop(2);
        }
        const FontRecord font = fixture::WriteFont(dir.filePath("F"), fixture::Picture(rows), 3, 3,
                                                   "ABC", static_cast<FontKind>(kind));
        RenderSettings settings;
        settings.ForeColor = RgbColour(200, 100, 50);
        settings.LineGap = 1;
        settings.CharGap = static_cast<qint16>(charGap);
        settings.LeftMargin = 2;
        settings.UpperMargin = 1;
        settings.Zoom = static_cast<qint16>(zoom);
        const QString text = QStringLiteral("ABC CBA\r\nCxA");

        const QImage mask =
            PictureJob(text, font, settings, PictureFrame::Window(kSize.width(), kSize.height()))
                .Mask()
                .Value();
        QCOMPARE(mask, BackgroundOf(text, font, settings));
        // Some of each, or the comparison proves little.
        QCOMPARE(mask.pixel(0, 0), TransparencyMask::kClear);
        QVERIFY(mask.pixel(2 * zoom, 1 * zoom) == TransparencyMask::kOpaque);
    }

    void fittedMaskFollowsTheFittedPicture_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("lineGap");
        QTest::newRow("zoom 1") << 1 << 1;
        QTest::newRow("zoom 2, lines overlapping upwards") << 2 << -7;
    }

    void fittedMaskFollowsTheFittedPicture() {
        QFETCH(int, zoom);
        QFETCH(int, lineGap);
        QTemporaryDir dir;
        const FontRecord font = fixture::WriteFont(
            dir.filePath("F"),
            fixture::Picture({"xxxxxxxxxxx", "rk.xb.bxy.y", "r.rx.b.x.y.", "rrrxbbbxyyk"}), 3, 3,
            "ABC", kFntFont);
        RenderSettings settings;
        settings.ForeColor = RgbColour(200, 100, 50);
        settings.LineGap = static_cast<qint16>(lineGap);
        settings.CharGap = 1;
        settings.LeftMargin = 2;
        settings.UpperMargin = 1;
        settings.Zoom = static_cast<qint16>(zoom);
        const QString text = QStringLiteral("AB C\r\nCA");
        RenderSettings one = settings, other = settings;
        one.BackColor = RgbColour(1, 2, 3);
        other.BackColor = RgbColour(250, 251, 252);
        const QImage a = FittedPicture(text, font, one).Value();
        const QImage b = FittedPicture(text, font, other).Value();

        const QImage mask = PictureJob(text, font, settings, PictureFrame::Fitted()).Mask().Value();
        QCOMPARE(mask.size(), a.size());
        int clear = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const bool background = a.pixel(x, y) != b.pixel(x, y);
                QCOMPARE(mask.pixel(x, y),
                         background ? TransparencyMask::kClear : TransparencyMask::kOpaque);
                clear += background ? 1 : 0;
            }
        }
        QVERIFY(clear > 0 && clear < a.width() * a.height());
    }

    void zoomMakesBlocksOfTheUnzoomedMask() {
        QImage plain(5, 4, QImage::Format_RGB32);
        plain.fill(TransparencyMask::kClear);
        plain.setPixel(1, 2, TransparencyMask::kOpaque);
        plain.setPixel(4, 3, TransparencyMask::kOpaque);
        QImage zoomed(plain.size(), QImage::Format_RGB32);
        Zoom(3).MagnifyBand(plain, 0, zoomed, 0, 4);
        QCOMPARE(zoomed.size(), plain.size());
        for (int y = 0; y < zoomed.height(); ++y)
            for (int x = 0; x < zoomed.width(); ++x)
                QCOMPARE(zoomed.pixel(x, y), plain.pixel(x / 3, y / 3));
    }

    void applyClearsBackgroundAndKeepsColours() {
        QImage picture(2, 1, QImage::Format_RGB32);
        picture.setPixel(0, 0, qRgb(10, 20, 30));
        picture.setPixel(1, 0, qRgb(40, 50, 60));
        QImage mask(2, 1, QImage::Format_RGB32);
        mask.setPixel(0, 0, TransparencyMask::kClear);
        mask.setPixel(1, 0, TransparencyMask::kOpaque);
        const QImage result = TransparencyMask::Apply(picture, mask);
        QCOMPARE(result.format(), QImage::Format_ARGB32);
        QCOMPARE(result.pixel(0, 0), qRgba(10, 20, 30, 0));
        QCOMPARE(result.pixel(1, 0), qRgba(40, 50, 60, 255));
    }
};

GLYPHORIA_REGISTER_TEST(TransparencyMaskTest);
#include "TransparencyMaskTest.moc"
