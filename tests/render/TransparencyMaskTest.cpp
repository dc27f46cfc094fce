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

// Checks the transparency mask against a background found independently: the same text is rendered
// with two back colours, and pixels that differ between the two must be clear in the mask, the
// others opaque. This is done for window pictures of this fixed size and for pictures fitted to
// their text. Two smaller tests cover the steps around the mask, its magnification and its use as
// the alpha channel of a picture.
constexpr QSize kSize{40, 24};

// The window's picture for the text, with the back colour given both to the
// settings and to the picture itself.
PixelImage Rendered(const QString& text, const FontRecord& font, RenderSettings settings,
                    Colour back) {
    RenderSurfaces surfaces;
    surfaces.Output.Resize(kSize.width(), kSize.height());
    surfaces.Output.SetBackColor(back);
    // Changes only this function's copy, since the settings come in by value; the caller can pass
    // the same settings for both colours.
    settings.BackColor = back;
    // RenderText returns a value when it fails, and the result is then an empty picture.
    if (RenderText(text, font, settings, surfaces)) return {};
    return surfaces.Output.Image();
}

// The background, found without the mask: the pixels that follow the back
// colour when it changes.
PixelImage BackgroundOf(const QString& text, const FontRecord& font,
                        const RenderSettings& settings) {
    // The two colours differ in every channel. A glyph pixel that happens to equal one of them
    // still counts as opaque, because it stays the same in both renderings.
    const PixelImage one = Rendered(text, font, settings, RgbColour(1, 2, 3));
    const PixelImage other = Rendered(text, font, settings, RgbColour(250, 251, 252));
    PixelImage mask(kSize, PixelImage::Format::Rgb32);
    for (int y = 0; y < kSize.height(); ++y)
        for (int x = 0; x < kSize.width(); ++x)
            mask.SetPixel(x, y,
                          one.Pixel(x, y) != other.Pixel(x, y) ? TransparencyMask::kClear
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
        // Cells are 3 pixels wide, so a gap of -2 moves each one only a pixel on. A key pixel of
        // one cell can then lie over a glyph pixel of another, which must stay opaque.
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
            // Cuts the strip from 11 to 9 columns. The third cell starts at column 8, so only its
            // first column is left.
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
        // The small x is not in the charset, so the mask is also checked for a line holding a
        // character the font lacks.
        const QString text = QStringLiteral("ABC CBA\r\nCxA");

        // The settings here carry neither of the two reference back colours, so the mask has to
        // come out right without them.
        const PixelImage mask =
            PictureJob(text, font, settings, PictureFrame::Window(kSize.width(), kSize.height()))
                .Mask()
                .Value();
        QCOMPARE(mask, BackgroundOf(text, font, settings));
        // Some of each, or the comparison proves little.
        QCOMPARE(mask.Pixel(0, 0), TransparencyMask::kClear);
        // The top left pixel of the first cell: margins of 2 and 1 scale with the zoom, so at zoom
        // 3 it is (6, 3).
        QVERIFY(mask.Pixel(2 * zoom, 1 * zoom) == TransparencyMask::kOpaque);
    }

    void fittedMaskFollowsTheFittedPicture_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("lineGap");
        QTest::newRow("zoom 1") << 1 << 1;
        // A gap of -7 outweighs the cell height of 3, so the second line lies above the first and
        // the fitted size cannot be taken from the last line alone.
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
        // The same two-colour comparison as in BackgroundOf, but on fitted pictures, whose size
        // comes from the text instead of kSize.
        RenderSettings one = settings, other = settings;
        one.BackColor = RgbColour(1, 2, 3);
        other.BackColor = RgbColour(250, 251, 252);
        const PixelImage a = FittedPicture(text, font, one).Value();
        const PixelImage b = FittedPicture(text, font, other).Value();

        const PixelImage mask =
            PictureJob(text, font, settings, PictureFrame::Fitted()).Mask().Value();
        // Comes before the loops, which take their bounds from the picture and use them to read
        // the mask.
        QCOMPARE(mask.Size(), a.Size());
        int clear = 0;
        for (int y = 0; y < a.Height(); ++y) {
            for (int x = 0; x < a.Width(); ++x) {
                const bool background = a.Pixel(x, y) != b.Pixel(x, y);
                QCOMPARE(mask.Pixel(x, y),
                         background ? TransparencyMask::kClear : TransparencyMask::kOpaque);
                clear += background ? 1 : 0;
            }
        }
        // An all-clear or all-opaque picture would pass the loop without showing that the mask
        // tells the two apart.
        QVERIFY(clear > 0 && clear < a.Width() * a.Height());
    }

    void zoomMakesBlocksOfTheUnzoomedMask() {
        PixelImage plain(5, 4, PixelImage::Format::Rgb32);
        plain.Fill(TransparencyMask::kClear);
        plain.SetPixel(1, 2, TransparencyMask::kOpaque);
        plain.SetPixel(4, 3, TransparencyMask::kOpaque);
        PixelImage zoomed(plain.Size(), PixelImage::Format::Rgb32);
        // The target has the size of the source, so it holds only the top left part of the
        // magnified mask: x / 3 and y / 3 go no further than 1, and target pixel (4, 3) is
        // compared with source pixel (1, 1).
        Zoom(3).MagnifyBand(plain, 0, zoomed, 0, 4);
        QCOMPARE(zoomed.Size(), plain.Size());
        for (int y = 0; y < zoomed.Height(); ++y)
            for (int x = 0; x < zoomed.Width(); ++x)
                QCOMPARE(zoomed.Pixel(x, y), plain.Pixel(x / 3, y / 3));
    }

    void applyClearsBackgroundAndKeepsColours() {
        PixelImage picture(2, 1, PixelImage::Format::Rgb32);
        picture.SetPixel(0, 0, MakeRgb(10, 20, 30));
        picture.SetPixel(1, 0, MakeRgb(40, 50, 60));
        PixelImage mask(2, 1, PixelImage::Format::Rgb32);
        mask.SetPixel(0, 0, TransparencyMask::kClear);
        mask.SetPixel(1, 0, TransparencyMask::kOpaque);
        const PixelImage result = TransparencyMask::Apply(picture, mask);
        // Both inputs are Rgb32, so the result needs another format to hold the alpha values.
        QCOMPARE(result.PixelFormat(), PixelImage::Format::Argb32);
        // Only the alpha drops to 0; the colour beneath stays 10, 20, 30 instead of being
        // blackened or multiplied by the alpha.
        QCOMPARE(result.Pixel(0, 0), MakeRgb(10, 20, 30, 0));
        QCOMPARE(result.Pixel(1, 0), MakeRgb(40, 50, 60, 255));
    }
};

GLYPHORIA_REGISTER_TEST(TransparencyMaskTest);
#include "TransparencyMaskTest.moc"
