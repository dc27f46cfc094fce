// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#include "FixtureFont.h"
#include "FixtureSettings.h"
#include "PictureDifference.h"
#include "TestRegistry.h"
#include "render/PictureJob.h"
#include "render/TransparencyMask.h"

using namespace glyphoria;

namespace {

// A B Z; Z's last column and a cell beyond the strip (Q) show what lies
// outside it. 'k' is black, which is no key colour.
const QStringList kStrip = {
    "xxxxxxxxxx",  //
    "rk.xbgbxyy",  //
    "r.rxg.bxdw",  //
    "rwrxbbbxyk",
};

RenderSettings Settings(qint16 zoom, qint16 charGap = 1) {
    return fixture::Settings()
        .Fore(RgbColour(200, 100, 50))
        .CharGap(charGap)
        .Margins(2, 1)
        .Zoom(zoom);
}

PictureFrame FrameOf(bool fitted) {
    return fitted ? PictureFrame::Fitted() : PictureFrame::Window(37, 23);
}

// The background of a job's picture found without the mask: the pixels that
// follow the back colour when it changes.
PixelImage BackgroundOf(const QString& text, const FontRecord& font, RenderSettings settings,
                        const PictureFrame& frame) {
    settings.BackColor = RgbColour(1, 2, 3);
    const PixelImage one = PictureJob(text, font, settings, frame).Picture().Value();
    settings.BackColor = RgbColour(250, 251, 252);
    const PixelImage other = PictureJob(text, font, settings, frame).Picture().Value();
    return glyphoria::BackgroundOf(one, other);
}

// The picture band by band, `rows` rows a band, in the band's format.
PixelImage InBands(const PictureJob& job, bool mask, int rows, PixelImage::Format format) {
    PixelImage whole(job.Size(), PixelImage::Format::Rgb32);
    const BandedRender maskBands = job.MaskBands();
    for (int top = 0; top < whole.Height(); top += rows) {
        PixelImage band(int(job.Width()), std::min(rows, whole.Height() - top), format);
        if (mask) {
            maskBands.DrawPictureBand(band, top);
        } else {
            job.DrawBand(band, top);
        }
        const PixelImage wide = band.ConvertedTo(PixelImage::Format::Rgb32);
        for (int y = 0; y < wide.Height(); ++y)
            std::memcpy(whole.Row(top + y), wide.ConstRow(y), size_t(wide.Width()) * 4);
    }
    return whole;
}

}  // namespace

// The one entry point for the picture: whatever is asked of it (the whole
// picture, bands, the mask, the colours) agrees with the rest.
class PictureJobTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    FontRecord pic_;
    FontRecord fnt_;

private slots:
    void initTestCase() {
        pic_ = fixture::WriteFont(dir_.filePath("pic"), fixture::Picture(kStrip), 3, 3, "ABZQ");
        fnt_ = fixture::WriteFont(dir_.filePath("fnt"), fixture::Picture(kStrip), 3, 3, "ABZQ",
                                  kFntFont);
    }

    void bandsMakeTheWholePicture_data() {
        QTest::addColumn<bool>("fnt");
        QTest::addColumn<bool>("fitted");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("packed");  // three bytes a pixel, as files are written
        QTest::addColumn<bool>("proportional");
        QTest::newRow("PIC window, zoom 1, bands of 1")
            << false << false << 1 << 1 << false << false;
        QTest::newRow("FNT window, zoom 3, bands of 4") << true << false << 3 << 4 << true << false;
        QTest::newRow("PIC fitted, zoom 2, bands of 5") << false << true << 2 << 5 << true << false;
        QTest::newRow("FNT fitted, zoom 10, bands of 7")
            << true << true << 10 << 7 << false << false;
        QTest::newRow("PIC fitted, proportional, zoom 2")
            << false << true << 2 << 3 << true << true;
        QTest::newRow("FNT window, proportional, zoom 3")
            << true << false << 3 << 2 << false << true;
    }
    void bandsMakeTheWholePicture() {
        QFETCH(bool, fnt);
        QFETCH(bool, fitted);
        QFETCH(int, zoom);
        QFETCH(int, rows);
        QFETCH(bool, packed);
        QFETCH(bool, proportional);
        RenderSettings settings = Settings(qint16(zoom));
        settings.Proportional = proportional;
        const PictureJob job(QStringLiteral("AB Q\r\nZ\r\n\r\n BAZ"), fnt ? fnt_ : pic_, settings,
                             FrameOf(fitted));
        QVERIFY(!job.Check());
        const PixelImage::Format format =
            packed ? PixelImage::Format::Bgr888 : PixelImage::Format::Rgb32;
        QCOMPARE(InBands(job, false, rows, format), job.Picture().Value());
        QCOMPARE(InBands(job, true, rows, format), job.Mask().Value());
    }

    // The mask is clear exactly where the picture shows the back colour:
    // cleared pixels, key pixels, and what lies outside the strip where that
    // is the back colour (PIC fonts).
    void maskIsClearWhereTheBackColourShows_data() {
        QTest::addColumn<bool>("fnt");
        QTest::addColumn<bool>("fitted");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("charGap");
        QTest::addColumn<bool>("proportional");
        QTest::newRow("PIC window") << false << false << 1 << 1 << false;
        QTest::newRow("FNT window, zoom 2") << true << false << 2 << 1 << false;
        QTest::newRow("PIC fitted, overlapping cells") << false << true << 1 << -2 << false;
        QTest::newRow("FNT fitted, zoom 3") << true << true << 3 << 0 << false;
        QTest::newRow("PIC window, proportional, overlapping") << false << false << 1 << -2 << true;
        QTest::newRow("FNT fitted, proportional, zoom 2") << true << true << 2 << 1 << true;
    }
    void maskIsClearWhereTheBackColourShows() {
        QFETCH(bool, fnt);
        QFETCH(bool, fitted);
        QFETCH(int, zoom);
        QFETCH(int, charGap);
        const QString text = QStringLiteral("QZ BA\r\nAQ");
        const FontRecord& font = fnt ? fnt_ : pic_;
        QFETCH(bool, proportional);
        RenderSettings settings = Settings(qint16(zoom), qint16(charGap));
        settings.Proportional = proportional;
        const Result<PixelImage> mask = PictureJob(text, font, settings, FrameOf(fitted)).Mask();
        QVERIFY(mask.Ok());
        const PixelImage expected = BackgroundOf(text, font, settings, FrameOf(fitted));
        QCOMPARE(mask.Value(), expected);
        // Some of each, or the comparison proves little.
        const PixelImage& m = mask.Value();
        int clear = 0;
        for (int y = 0; y < m.Height(); ++y)
            for (int x = 0; x < m.Width(); ++x) clear += m.Pixel(x, y) == TransparencyMask::kClear;
        QVERIFY(clear > 0 && clear < m.Width() * m.Height());
    }

    // A tiny strip whose descriptor claims huge cells: what the job holds is
    // bounded by the strip and the picture, never by the claimed cells (a
    // strip of 2 x 1 pixels claiming 64 cells of 1023 x 32767 once cost
    // gigabytes for the mask alone).
    void hugeClaimedCellsCostOnlyThePicture_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<Rgb>("cellShows");  // in the mask, where the cell lies
        QTest::newRow("PIC: outside the strip is background")
            << int(kPicFont) << TransparencyMask::kClear;
        QTest::newRow("FNT: outside the strip is tinted, so glyph")
            << int(kFntFont) << TransparencyMask::kOpaque;
    }
    void hugeClaimedCellsCostOnlyThePicture() {
        QFETCH(int, kind);
        QFETCH(Rgb, cellShows);
        QString charset;
        for (int i = 0; i < 64; ++i) charset += QChar(u'!' + i);
        const FontRecord font = fixture::WriteFont(
            dir_.filePath(QStringLiteral("huge%1").arg(kind)), fixture::Picture({"r."}), 1023,
            32767, charset, static_cast<FontKind>(kind));
        const PictureJob job(QStringLiteral("A"), font, Settings(1), PictureFrame::Window(40, 20));
        QVERIFY(!job.Check());
        const Result<PixelImage> mask = job.Mask();
        QVERIFY(mask.Ok());
        QCOMPARE(mask.Value().Size(), QSize(40, 20));
        QCOMPARE(mask.Value().Pixel(0, 0), TransparencyMask::kClear);  // the margin
        QCOMPARE(mask.Value().Pixel(10, 10), cellShows);
        QCOMPARE(mask.Value(), BackgroundOf("A", font, Settings(1), PictureFrame::Window(40, 20)));
    }

    // A strip that cannot be read: the cleared picture, all background, and
    // still the characters the font lacks.
    void anUnreadableStripGivesTheClearedPicture() {
        FontRecord font = pic_;
        font.BitmapPath = dir_.filePath(QStringLiteral("gone/font.bmp"));
        const PictureJob job(QStringLiteral("A?B"), font, Settings(2), PictureFrame::Window(9, 7));
        QVERIFY(job.StripFailure());
        QCOMPARE(job.StripFailure()->Code, int(kFileNotFound));
        QCOMPARE(job.StripFailure()->Path, font.BitmapPath);
        QVERIFY(job.Check() == job.StripFailure());
        QVERIFY(job.Strip().IsNull());
        QCOMPARE(fixture::Rows(job.Picture().Value()), QStringList(7, QString(9, u'-')));
        PixelImage clear(9, 7, PixelImage::Format::Rgb32);
        clear.Fill(TransparencyMask::kClear);
        QCOMPARE(job.Mask().Value(), clear);
        QCOMPARE(job.Missing(), QList<char32_t>{U'?'});
        QCOMPARE(job.Colours(), QList<Rgb>{ToRgb(fixture::kSettingsBack)});
    }

    // The colours a picture file can be told to hold before it is drawn:
    // every colour the picture shows is among them; where the text shows
    // every cell whole (and the outside of the strip, with Q), nothing else.
    void coloursHoldEveryColourOfThePicture_data() {
        QTest::addColumn<bool>("fnt");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("exactly");
        QTest::newRow("PIC, every cell") << false << "ABZQ" << true;
        QTest::newRow("FNT, every cell") << true << "ABZQ" << true;
        QTest::newRow("PIC, empty text") << false << "" << false;
        QTest::newRow("FNT, one cell") << true << "B" << false;
    }
    void coloursHoldEveryColourOfThePicture() {
        QFETCH(bool, fnt);
        QFETCH(QString, text);
        QFETCH(bool, exactly);
        const PictureJob job(text, fnt ? fnt_ : pic_, Settings(1), PictureFrame::Window(30, 10));
        const QList<Rgb> list = job.Colours();
        const QSet<Rgb> colours(list.begin(), list.end());
        QCOMPARE(colours.size(), list.size());  // each once
        const PixelImage picture = job.Picture().Value();
        QSet<Rgb> shown;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) shown.insert(picture.Pixel(x, y));
        QVERIFY(colours.contains(shown));
        if (exactly) QCOMPARE(colours, shown);
        QVERIFY(shown.size() > (text.isEmpty() ? 0 : 2));
    }

    void coloursStopPastWhatAPaletteHolds() {
        PixelImage photo(300, 3, PixelImage::Format::Rgb32);
        for (int x = 0; x < photo.Width(); ++x)
            for (int y = 0; y < photo.Height(); ++y)
                photo.SetPixel(x, y, MakeRgb(x % 256, x / 256, y));
        const FontRecord font =
            fixture::WriteFont(dir_.filePath("photo"), photo, 299, 2, "A", kPicFont, kNoColour);
        const PictureJob job(QStringLiteral("A"), font, Settings(1), PictureFrame::Window(5, 5));
        QCOMPARE(job.Colours().size(), PictureJob::kColoursAtMost);
    }

    void theFrameMustLeaveAPicture() {
        RenderSettings settings = Settings(1);
        settings.LeftMargin = -3;
        const PictureJob job(QStringLiteral("A"), pic_, settings, PictureFrame::Fitted());
        QVERIFY(job.Check());
        QCOMPARE(job.Check()->Code, int(kInvalidArgument));
        QVERIFY(!job.Picture().Ok());
        QVERIFY(!job.Mask().Ok());
        QVERIFY(job.CheckWritable());
    }
};

GLYPHORIA_REGISTER_TEST(PictureJobTest);
#include "PictureJobTest.moc"
