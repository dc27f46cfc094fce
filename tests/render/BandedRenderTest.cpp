// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QtEndian>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "FittedPicture.h"
#include "FixtureFont.h"
#include "QtPictures.h"
#include "TestRegistry.h"
#include "render/BandedRender.h"
#include "render/PictureJob.h"
#include "render/RenderSurfaces.h"

using namespace glyphoria;

namespace {

// Three glyphs in the strip; a fourth character, Q, lies beyond its right
// edge, so its cell shows what a strip shows outside itself.
const QStringList kStrip = {
    "xxxxxxxxxxx",  //
    "rrrxbgbxyyy",  // A B Z
    "r.rxg.bxdwy",  //
    "rwrxbbbxyky",
};

// A document of random characters, spaces and line ends of every kind.
QString RandomText(quint32 seed, int length) {
    // A seeded QRandomGenerator repeats its sequence, so a seed names one text for good and a
    // failing row can be run again with the same characters.
    QRandomGenerator random(seed);
    // Eleven characters with equal chances: the space, the carriage return and the line feed stand
    // here twice, so each comes up about twice as often as a letter. The lower-case a is not in
    // the ABZQ list the fonts are written with. A return followed by a line feed also arises by
    // chance, next to lone ones of either kind.
    const QString letters = QStringLiteral("ABZQa  \r\n\r\n");
    QString text;
    // bounded(n) gives 0 to n - 1, so the index stays inside the letters.
    for (int i = 0; i < length; ++i) text += letters[random.bounded(int(letters.size()))];
    return text;
}

// Random settings that leave a picture: margins from 0, gaps down to overlap.
RenderSettings RandomSettings(quint32 seed, qint16 zoom) {
    // The seed is changed so that the settings don't follow the same random sequence as RandomText
    // with that seed: seed 5 gives 36 here. The fields below take their values from the sequence
    // in turn, so adding, removing or moving a draw changes the settings of the tests that use
    // this function.
    QRandomGenerator random(seed * 7 + 1);
    RenderSettings settings;
    settings.ForeColor = RgbColour(255, 128, 0);
    settings.BackColor = fixture::kSettingsBack;
    // True for about one seed in four.
    settings.NoIndents = random.bounded(4) == 0;
    // The upper bound is excluded: the gaps run from -4 to 3, the margins below from 0 to 4.
    settings.LineGap = static_cast<qint16>(random.bounded(-4, 4));
    settings.CharGap = static_cast<qint16>(random.bounded(-4, 4));
    settings.LeftMargin = static_cast<qint16>(random.bounded(0, 5));
    settings.UpperMargin = static_cast<qint16>(random.bounded(0, 5));
    // The zoom is handed in and not drawn, so the same seed at another zoom keeps the other
    // settings.
    settings.Zoom = zoom;
    return settings;
}

// Decodes with Qt's own BMP reader, so the files are judged by code other than the writer under
// test. Converting to Rgb32 gives palette and 24-bit files one layout, which lets SamePixels
// compare them with drawn pictures.
PixelImage ReadBmp(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return fixture::FromQt(QImageReader(&buffer, "bmp").read())
        .ConvertedTo(PixelImage::Format::Rgb32);
}

// Collects the file in memory. Callers vary the band height and the number of workers, and take 0
// rows with 1 worker as the reference for comparing bytes.
QByteArray Streamed(const BandedRender& render, qint64 bandRows, int workers,
                    const BmpForm& form = {}) {
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    // The condition holds on failure: WriteBmp returns what went wrong, or nothing when it
    // succeeds. The reason is printed here because the caller sees just an empty array.
    if (const auto failure = render.WriteBmp(file, bandRows, workers, form)) {
        qWarning("%s", qPrintable(failure->Description));
        return {};
    }
    return file.data();
}

// Equal pixels; the message names the first that differs.
bool SamePixels(const PixelImage& actual, const PixelImage& expected, QByteArray& where) {
    // The sizes come first because the loops below run over the size of actual and read expected
    // at the same places.
    if (actual.Size() != expected.Size()) {
        where = QStringLiteral("size %1x%2, expected %3x%4")
                    .arg(actual.Width())
                    .arg(actual.Height())
                    .arg(expected.Width())
                    .arg(expected.Height())
                    .toUtf8();
        return false;
    }
    for (int y = 0; y < actual.Height(); ++y) {
        for (int x = 0; x < actual.Width(); ++x) {
            // The top byte is forced to FF on both sides, so it takes no part: 0x00FF8000 and
            // 0xFFFF8000 count as equal. Just red, green and blue are compared.
            if ((actual.Pixel(x, y) | 0xFF000000u) != (expected.Pixel(x, y) | 0xFF000000u)) {
                where = QStringLiteral("pixel (%1, %2)").arg(x).arg(y).toUtf8();
                return false;
            }
        }
    }
    // where is left as it was when the pictures agree; it has a meaning after false.
    return true;
}

}  // namespace

class BandedRenderTest : public QObject {
    Q_OBJECT

private:
    // Holds the font files and the saved pictures, and is deleted with its contents when the test
    // object goes. Declared ahead of the fonts, it is destroyed after them.
    QTemporaryDir dir_;
    // Filled once by initTestCase and just read by the tests, which therefore don't depend on the
    // order they run in.
    FontRecord pic_, fnt_;

    const FontRecord& FontFor(bool fnt) const { return fnt ? fnt_ : pic_; }

private slots:
    // Qt Test calls this once before the test functions, and skips them if a check in here fails.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // Both fonts come from the same strip, cell size and characters. They differ in the kind
        // of font, the key colour and the way characters are compared, so the tests cover both
        // kinds with one set of glyphs.
        pic_ = fixture::WriteFont(dir_.filePath("pic"), fixture::Picture(kStrip), 3, 3, "ABZQ");
        fnt_ = fixture::WriteFont(dir_.filePath("fnt"), fixture::Picture(kStrip), 3, 3, "ABZQ",
                                  kFntFont, fixture::kKey, kBinaryCompare);
    }

    // The file written band by band holds exactly the picture drawn whole in
    // memory, whatever the bands and threads; and the same bytes every time.
    void streamedFileIsTheWholePicture_data() {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<qint16>("zoom");
        QTest::addColumn<bool>("fnt");
        QTest::addColumn<qint64>("bandRows");
        QTest::addColumn<int>("workers");
        // Heights of 1, 7 and 13 rows cut blocks of zoom 2 and 3 at changing places, as 7 and 13
        // are multiples of neither.
        const qint64 bandRows[] = {1, 7, 13, 100000};
        quint32 seed = 1;
        // The casts are needed: Qt Test stops the run if the type of a value differs from that of
        // its column, and a plain 2 would be an int.
        for (const qint16 zoom : {qint16(1), qint16(2), qint16(3)}) {
            for (const qint64 rows : bandRows) {
                for (const int workers : {1, 3}) {
                    // The 3 zooms, 4 heights and 2 worker counts make 24 rows with seeds 1 to 24,
                    // odd seeds taking the PIC font. The workers loop is innermost and has two
                    // steps, so rows with one worker use PIC and rows with three use FNT. The font
                    // is settled here, before the seed is advanced below.
                    const bool fnt = seed % 2 == 0;
                    QTest::addRow("zoom %d, bands of %lld, %d workers, %s", zoom, rows, workers,
                                  fnt ? "FNT" : "PIC")
                        << seed++ << zoom << fnt << rows << workers;
                }
            }
        }
    }
    void streamedFileIsTheWholePicture() {
        QFETCH(quint32, seed);
        QFETCH(qint16, zoom);
        QFETCH(bool, fnt);
        QFETCH(qint64, bandRows);
        QFETCH(int, workers);
        // The length grows with the seed, from 133 characters for seed 1 to 432 for seed 24.
        const QString text = RandomText(seed, 120 + int(seed) * 13);
        const RenderSettings settings = RandomSettings(seed, zoom);
        const Result<PixelImage> whole = FittedPicture(text, FontFor(fnt), settings);
        const Result<BandedRender> render = FittedBands(text, FontFor(fnt), settings);
        // Both results are checked before Value is called on either.
        QVERIFY(whole.Ok() && render.Ok());

        const QByteArray file = Streamed(render.Value(), bandRows, workers);
        QByteArray where;
        // The pixels are checked before the bytes below, so a failure here names the first wrong
        // pixel instead of a byte position.
        QVERIFY2(SamePixels(ReadBmp(file), whole.Value(), where), where.constData());
        // The reference is the same picture written with one worker and a band height of 0. Equal
        // bytes mean that neither cutting into bands nor sharing them among threads leaves a trace
        // in the file.
        QCOMPARE(file, Streamed(render.Value(), 0, 1));
    }

    // A palette file holds the same pixels as the 24-bit one, whatever the
    // bands, threads and zoom: 1 bit for the two colours of one-colour text,
    // 4 and 8 for the colours of a coloured strip; its header says so.
    void paletteFileIsTheWholePicture_data() {
        QTest::addColumn<int>("bits");
        QTest::addColumn<bool>("twoColours");
        QTest::addColumn<qint16>("zoom");
        QTest::addColumn<qint64>("bandRows");
        QTest::addColumn<int>("workers");
        QTest::addColumn<int>("expectedBits");
        // 0 bits asks for the smallest form that holds the colours; the last column tells which
        // one that must be. In the rows with a fixed depth both columns agree.
        QTest::newRow("auto, two colours: 1 bit") << 0 << true << qint16(1) << qint64(0) << 0 << 1;
        QTest::newRow("1 bit, zoom 3, rows of 7 on 3 threads")
            << 1 << true << qint16(3) << qint64(7) << 3 << 1;
        QTest::newRow("1 bit, zoom 2, one thread") << 1 << true << qint16(2) << qint64(5) << 1 << 1;
        QTest::newRow("4 bits, two colours") << 4 << true << qint16(1) << qint64(3) << 2 << 4;
        QTest::newRow("auto, coloured strip: 4 bits")
            << 0 << false << qint16(1) << qint64(0) << 0 << 4;
        QTest::newRow("4 bits, zoom 3, one thread")
            << 4 << false << qint16(3) << qint64(4) << 1 << 4;
        QTest::newRow("8 bits, zoom 2, 4 threads")
            << 8 << false << qint16(2) << qint64(9) << 4 << 8;
    }
    void paletteFileIsTheWholePicture() {
        QFETCH(int, bits);
        QFETCH(bool, twoColours);
        QFETCH(qint16, zoom);
        QFETCH(qint64, bandRows);
        QFETCH(int, workers);
        QFETCH(int, expectedBits);
        // Text and settings keep seed 23 in all rows, so the rows differ just in font, zoom, depth
        // and the way the file is written.
        const QString text = RandomText(23, 400);
        RenderSettings settings = RandomSettings(23, zoom);
        // An FNT font with a key colour and a white fore colour paints white
        // on the back colour: two colours.
        settings.ForeColor = RgbColour(255, 255, 255);
        // The coloured strip is drawn by the PIC font, whose glyphs bring more than two colours
        // and so need at least 4 bits.
        const FontRecord& font = twoColours ? fnt_ : pic_;
        const PictureJob job(text, font, settings, PictureFrame::Fitted());
        QVERIFY(!job.Check());
        // The form is made from the colours the job reports, so its palette must cover whatever
        // the bands then paint.
        const Result<BmpForm> form = BmpForm::For(job.Colours(), bits);
        QVERIFY(form.Ok());
        QCOMPARE(form.Value().BitsPerPixel(), expectedBits);

        const QByteArray file = Streamed(job.Bands(), bandRows, workers, form.Value());
        // The file header takes 14 bytes and the bit count lies 14 bytes into the info header,
        // hence 28. BMP numbers are little-endian, so they are converted and not read as the
        // machine's own.
        QCOMPARE(qFromLittleEndian<quint16>(file.constData() + 28), quint16(expectedBits));
        // The number of colours used lies 32 bytes into the info header: 14 + 32 = 46. It must
        // equal the palette's length, because a reader works out from it how many entries to load.
        QCOMPARE(qFromLittleEndian<quint32>(file.constData() + 46),
                 quint32(form.Value().Palette().size()));
        // The size worked out beforehand, from width, height and form, must be that of the real
        // file, headers and palette included.
        QCOMPARE(qint64(file.size()),
                 BmpStreamWriter::FileBytes(job.Width(), job.Height(), form.Value()));
        QByteArray where;
        const Result<PixelImage> whole = job.Picture();
        QVERIFY(whole.Ok());
        QVERIFY2(SamePixels(ReadBmp(file), whole.Value(), where), where.constData());
        // As for 24 bits, bands and threads must leave no trace in the bytes. This matters more
        // below 8 bits, where neighbouring pixels share a byte.
        QCOMPARE(file, Streamed(job.Bands(), 0, 1, form.Value()));
    }

    // Bits asked for that cannot hold the picture's colours are refused
    // before anything is written.
    void tooFewBitsAreRefused() {
        const PictureJob job(RandomText(5, 100), pic_, RandomSettings(5, 1),
                             PictureFrame::Fitted());
        QVERIFY(!job.Check());
        // Guards the premise: with two colours or fewer, 1 bit would do and the refusal below
        // would not be tested.
        QVERIFY(job.Colours().size() > 2);
        const Result<BmpForm> form = BmpForm::For(job.Colours(), 1);
        QVERIFY(!form.Ok());
        QVERIFY2(form.Error().Description.contains("1-bit"), qPrintable(form.Error().Description));
        // The same colours are accepted when the depth is left open: more than 2 and at most 16 of
        // them give 4 bits.
        QCOMPARE(BmpForm::For(job.Colours(), BmpForm::kAuto).Value().BitsPerPixel(), 4);
    }

    // Any band of the magnified picture, drawn on its own, is those rows of
    // the whole picture, in both pixel layouts the renderer draws.
    void picturesBandsAreItsRows_data() {
        QTest::addColumn<qint16>("zoom");
        QTest::addColumn<int>("bandHeight");
        QTest::newRow("zoom 1, one row") << qint16(1) << 1;
        QTest::newRow("zoom 1, seven rows") << qint16(1) << 7;
        // At zoom 3 the second band starts at row 5, inside the block of rows 3 to 5. That block's
        // source row must show in rows 3 and 4 of the first band and again in the first row of the
        // second.
        QTest::newRow("zoom 3, five rows: blocks split") << qint16(3) << 5;
        QTest::newRow("zoom 2, taller than the picture") << qint16(2) << 1000;
    }
    void picturesBandsAreItsRows() {
        QFETCH(qint16, zoom);
        QFETCH(int, bandHeight);
        const QString text = RandomText(99, 300);
        const RenderSettings settings = RandomSettings(99, zoom);
        const Result<PixelImage> whole = FittedPicture(text, fnt_, settings);
        const Result<BandedRender> render = FittedBands(text, fnt_, settings);
        QVERIFY(whole.Ok() && render.Ok());
        const PixelImage& expected = whole.Value();
        for (int top = 0; top < expected.Height(); top += bandHeight) {
            // A new image for each band, so rows that DrawPictureBand failed to paint can't pass
            // on pixels left from the band before.
            PixelImage band(expected.Width(), bandHeight, PixelImage::Format::Rgb32);
            render.Value().DrawPictureBand(band, top);
            // The last band may reach below the picture, and just the rows inside are compared:
            // with 23 rows in bands of 7, the band at 21 has 2. In the row with bands of 1000, the
            // part below the picture is left out the same way.
            const int rows = std::min(bandHeight, expected.Height() - top);
            QByteArray where;
            QVERIFY2(SamePixels(band.Copy(0, 0, band.Width(), rows),
                                expected.Copy(0, top, expected.Width(), rows), where),
                     qPrintable(QStringLiteral("band at %1: %2").arg(top).arg(where.constData())));
        }
        // The unmagnified drawing in three bytes a pixel equals four.
        const qint64 width = render.Value().DrawingWidth();
        const qint64 height = render.Value().DrawingHeight();
        // The drawing's size is counted in 64 bits, as it may be larger than an image can be; the
        // 300 characters here keep it small enough for the casts to int.
        PixelImage wide(int(width), int(height), PixelImage::Format::Rgb32);
        PixelImage packed(int(width), int(height), PixelImage::Format::Bgr888);
        // Starting at 0 with an image of the full height, one band covers the whole drawing.
        render.Value().DrawBand(wide, 0);
        render.Value().DrawBand(packed, 0);
        QByteArray where;
        QVERIFY2(SamePixels(packed.ConvertedTo(PixelImage::Format::Rgb32), wide, where),
                 where.constData());
    }

    // What a window shows of a picture too large to keep whole: any part,
    // at any zoom, with the effects reaching into it from outside.
    void picturesAreasAreItsParts_data() {
        QTest::addColumn<qint16>("zoom");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<bool>("effects");
        QTest::newRow("zoom 1, the top-left") << qint16(1) << QRect(0, 0, 40, 30) << false;
        QTest::newRow("zoom 1, inside") << qint16(1) << QRect(13, 7, 21, 9) << false;
        QTest::newRow("zoom 3, blocks cut on every side")
            << qint16(3) << QRect(4, 5, 23, 17) << false;
        // Pixel (9, 11) at zoom 4 lies inside the block of source pixel (2, 2), which covers
        // columns and rows 8 to 11.
        QTest::newRow("zoom 4, one pixel") << qint16(4) << QRect(9, 11, 1, 1) << false;
        QTest::newRow("zoom 2, to the bottom-right corner")
            << qint16(2) << QRect(-1, -1, 31, 29) << false;  // moved to the corner below
        QTest::newRow("outline and shadow, zoom 1") << qint16(1) << QRect(6, 3, 25, 19) << true;
        QTest::newRow("outline and shadow, zoom 3") << qint16(3) << QRect(17, 10, 40, 33) << true;
    }
    void picturesAreasAreItsParts() {
        QFETCH(qint16, zoom);
        QFETCH(QRect, area);
        QFETCH(bool, effects);
        const QString text = RandomText(7, 200);
        RenderSettings settings = RandomSettings(7, zoom);
        // The effects paint outside the glyphs themselves, so a part drawn alone must also take
        // account of text that lies beyond its edges.
        if (effects) {
            settings.Outline = OutlineEffect{RgbColour(0, 0, 255), 2, true};
            settings.Shadow = ShadowEffect{RgbColour(0, 255, 0), 3, 2};
        }
        const Result<PixelImage> whole = FittedPicture(text, fnt_, settings);
        const Result<BandedRender> render = FittedBands(text, fnt_, settings);
        QVERIFY(whole.Ok() && render.Ok());
        const PixelImage& expected = whole.Value();
        // A negative left marks the row whose place depends on the picture's size. QRect counts
        // its right and bottom edges as inside, hence the - 1: in a picture of 100 by 80, an area
        // of 31 by 29 moves to (69, 51).
        if (area.left() < 0) {
            area.moveBottomRight(QPoint(expected.Width() - 1, expected.Height() - 1));
        }
        // If other text or settings made the picture too small for an area, this stops the test
        // before pixels outside the picture are compared.
        QVERIFY(QRect(QPoint(), expected.Size()).contains(area));
        PixelImage part(area.size(), PixelImage::Format::Rgb32);
        // True means success here, unlike Check, RenderText and SaveBmp, which return a failure.
        QVERIFY(render.Value().DrawPictureArea(part, area.left(), area.top()));
        QByteArray where;
        QVERIFY2(
            SamePixels(part, expected.Copy(area.x(), area.y(), area.width(), area.height()), where),
            where.constData());
    }

    // The window's picture written band by band: cut at the output picture's
    // edges, its top-left part enlarged by the zoom.
    void windowPictureMatchesRenderText_data() {
        QTest::addColumn<qint16>("zoom");
        QTest::addColumn<QSize>("size");
        QTest::newRow("zoom 1") << qint16(1) << QSize(23, 17);
        // 31 by 19 at zoom 2 is 15 blocks and one column by 9 blocks and one row, so the last
        // block is cut on both sides.
        QTest::newRow("zoom 2, odd size") << qint16(2) << QSize(31, 19);
        // 14 columns hold four blocks of 3 and two columns of a fifth, so the text is cut off on
        // the right.
        QTest::newRow("zoom 3, text cut off") << qint16(3) << QSize(14, 40);
    }
    void windowPictureMatchesRenderText() {
        QFETCH(qint16, zoom);
        QFETCH(QSize, size);
        const QString text = RandomText(7, 400);
        const RenderSettings settings = RandomSettings(7, zoom);
        RenderSurfaces surfaces;
        // The output surface gets its size and back colour before RenderText, which draws into a
        // surface set up by its caller. The job below gets the same size through its frame.
        surfaces.Output.Resize(size.width(), size.height());
        surfaces.Output.SetBackColor(settings.BackColor);
        QVERIFY(!RenderText(text, fnt_, settings, surfaces));
        const PictureJob job(text, fnt_, settings,
                             PictureFrame::Window(size.width(), size.height()));
        QVERIFY(!job.Check());
        QByteArray where;
        // Bands of 3 rows on 2 workers split the blocks of zoom 2, so cutting at the window's edge
        // and cutting into bands are tested together.
        QVERIFY2(SamePixels(ReadBmp(Streamed(job.Bands(), 3, 2)), surfaces.Output.Image(), where),
                 where.constData());
    }

    void savingReplacesAFileWhole() {
        const QString path = dir_.filePath("saved.bmp");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older picture");
        // Closing writes the old content out, so that SaveBmp meets a file that really holds it.
        old.close();
        const Result<BandedRender> render =
            FittedBands(RandomText(3, 200), pic_, RandomSettings(3, 2));
        QVERIFY(render.Ok());
        QVERIFY(!render.Value().SaveBmp(path));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The bytes are compared to the end of the file, so a remainder of the old content would
        // show as well as a wrong start.
        QCOMPARE(saved.readAll(), Streamed(render.Value(), 0, 1));
    }

    // Refusals leave the folder as it was: the file of that name untouched
    // and no temporary file behind.
    void refusalsLeaveTheFolderAlone() {
#ifndef Q_OS_UNIX
        QSKIP("pipes in a folder are a Unix matter");
#else
        // A folder of its own, not dir_, because the list of its entries at the end must be exact
        // and dir_ also holds the fonts and saved pictures.
        QTemporaryDir folder;
        const QString existing = folder.filePath("picture.bmp");
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep me");
        file.close();
        const QString pipe = folder.filePath("pipe.bmp");
        // mkfifo returns 0 on success. A pipe has a name in the folder like a file but can't be
        // replaced by a picture as a file can.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

        // About 30,000 lines 32,770 pixels apart: far more than 4 GB.
        RenderSettings tall = RandomSettings(5, 1);
        tall.LineGap = 32767;
        // The A on the last line gives the picture a width. Some 983 million rows of three pixels,
        // 12 bytes each, come to about 11.8 billion bytes.
        const Result<BandedRender> huge = FittedBands(QString(30000, u'\r') + u'A', pic_, tall);
        // Setting up the bands works even at this size, since the whole picture is not drawn; the
        // refusal comes from SaveBmp.
        QVERIFY(huge.Ok());
        const auto refused = huge.Value().SaveBmp(existing);
        QVERIFY(refused);
        QVERIFY2(refused->Description.contains("4 GB"), qPrintable(refused->Description));

        const Result<BandedRender> small =
            FittedBands(QStringLiteral("AB"), pic_, RandomSettings(5, 1));
        QVERIFY(small.Ok());
        // On Unix, opening a pipe for writing normally waits until something reads from it.
        // Nothing does here, so the refusal has to come without such a wait or the test would
        // hang.
        const auto notAFile = small.Value().SaveBmp(pipe);
        QVERIFY(notAFile);
        QVERIFY2(notAFile->Description.contains(pipe), qPrintable(notAFile->Description));
        // Here the folder itself is missing, so there is no place for the picture or for a
        // temporary file.
        QVERIFY(small.Value().SaveBmp(folder.filePath("missing/picture.bmp")));

        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("keep me"));
        // The pipe must still be a pipe, not a regular file that has taken its name.
        QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
        // QDir::System is needed for the pipe to be listed at all. QDir sorts by name unless told
        // otherwise, which puts picture.bmp before pipe.bmp.
        QCOMPARE(
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
            QStringList({"picture.bmp", "pipe.bmp"}));
#endif
    }

    // Other programs read the streamed file as Qt does.
    void otherReadersAgree_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");  // %in: the file
        QTest::addColumn<int>("bits");               // BmpForm::kAuto: the fewest
        QTest::addColumn<bool>("pic");               // the coloured strip
        const QStringList bmptopnm{"%in"};
        const QStringList pillow{"-c",
                                 "import sys; from PIL import Image; "
                                 "Image.open(sys.argv[1]).convert('RGB')"
                                 ".save(sys.stdout.buffer, 'PPM')",
                                 "%in"};
        // Forced to 8 bits a channel: a two-colour picture would be a PPM whose
        // largest value is 1.
        const QStringList magick{"%in", "-depth", "8", "ppm:-"};
        // The 1-bit form goes with the two colours of the FNT font, the 4-bit and 8-bit forms with
        // the coloured strip. With three programs this gives 12 rows.
        const struct {
            const char* name;
            int bits;
            bool pic;
        } forms[] = {
            {"24 bits", 24, false}, {"1 bit", 1, false}, {"4 bits", 4, true}, {"8 bits", 8, true}};
        for (const auto& form : forms) {
            QTest::addRow("netpbm bmptopnm, %s", form.name)
                << "bmptopnm" << bmptopnm << form.bits << form.pic;
            QTest::addRow("Pillow, %s", form.name)
                << "/usr/bin/python3" << pillow << form.bits << form.pic;
            QTest::addRow("ImageMagick, %s", form.name)
                << "convert" << magick << form.bits << form.pic;
        }
    }
    void otherReadersAgree() {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(int, bits);
        QFETCH(bool, pic);
        // findExecutable searches the PATH for a bare name; the second test covers a program given
        // by its full path. A machine without the reader skips the row instead of failing it.
        if (QStandardPaths::findExecutable(program).isEmpty() && !QFileInfo(program).isExecutable())
            QSKIP("the reader is not installed");
        RenderSettings settings = RandomSettings(11, 3);
        // White on the back colour, as in paletteFileIsTheWholePicture, keeps the FNT picture to
        // two colours; without it the 1-bit form might be refused.
        settings.ForeColor = RgbColour(255, 255, 255);
        const PictureJob job(RandomText(11, 500), pic ? pic_ : fnt_, settings,
                             PictureFrame::Fitted());
        QVERIFY(!job.Check());
        const Result<BmpForm> form = BmpForm::For(job.Colours(), bits);
        QVERIFY(form.Ok());
        QCOMPARE(form.Value().BitsPerPixel(), bits);
        const QString path = dir_.filePath("for-readers.bmp");
        QVERIFY(!job.SaveBmp(path, form.Value()));
        // Puts the real path in place of the mark. The arguments go to the program as a list
        // without a shell, so spaces or quotes in the path need no care.
        arguments.replaceInStrings("%in", path);

        QProcess reader;
        reader.start(program, arguments);
        // Waits up to 30 seconds, and also gives false if the program could not be started.
        QVERIFY(reader.waitForFinished(30000));
        const QByteArray error = reader.readAllStandardError();
        // Python may be there without Pillow. It then ends with an error naming the module, which
        // is told apart from a reader that rejects the file.
        if (reader.exitCode() != 0 && error.contains("No module named")) QSKIP("no Pillow here");
        QCOMPARE(reader.exitCode(), 0);
        const PixelImage read = fixture::ReadByQt(reader.readAllStandardOutput(), "ppm");
        QVERIFY(!read.IsNull());
        QByteArray where;
        // The other side is the same file read back from disk by Qt, so a difference means that
        // the two readers understand its bytes differently.
        QVERIFY2(SamePixels(read.ConvertedTo(PixelImage::Format::Rgb32), ReadBmp([&] {
                                QFile file(path);
                                file.open(QIODevice::ReadOnly);
                                return file.readAll();
                            }()),
                            where),
                 where.constData());
    }
};

// The moc file is included below because a class with Q_OBJECT defined in a .cpp file needs its
// generated code in the same unit.
GLYPHORIA_REGISTER_TEST(BandedRenderTest);
#include "BandedRenderTest.moc"
