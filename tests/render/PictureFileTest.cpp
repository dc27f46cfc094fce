// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include "FixtureFont.h"
#include "FixtureSettings.h"
#include "PictureDifference.h"
#include "QtPictures.h"
#include "TestRegistry.h"
#include "picturefiles/PictureFormat.h"
#include "picturefiles/PictureReader.h"
#include "render/PictureFile.h"
#include "render/PictureJob.h"

using namespace glyphoria;

namespace {

// Two glyphs with key pixels inside them, so that a transparent picture has
// clear pixels among the ink.
const QStringList kStrip = {
    "xxxxxxx",  //
    "rk.xbgb",  //
    "r.rxg.b",  //
    "rwrxbbb",
};

// Only the zoom varies between the data rows. The colour and the margins are the same for all of
// them, so a difference between two rows comes from the format, transparency, frame or zoom.
RenderSettings Settings(qint16 zoom) {
    return fixture::Settings().Fore(RgbColour(200, 100, 50)).Margins(2, 1).Zoom(zoom);
}

// The file as Qt's reader sees it: its pixels and the resolution it states.
QImage ReadBack(const QString& path) {
    // The reader finds the format from the content when the file name has no suffix to go by, as
    // with "whole" and "banded" below. A file it can't read gives a null image, which has to be
    // checked before its pixels are compared.
    QImageReader reader(path);
    return reader.read();
}

// Counts pixels whose alpha is exactly 0; a partly transparent one doesn't count. Each comparison
// adds 0 or 1 to the sum.
qint64 ClearPixels(const PixelImage& picture) {
    qint64 clear = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) clear += RgbAlpha(picture.Pixel(x, y)) == 0;
    }
    return clear;
}

}  // namespace

// The one writer of picture files: a job's picture drawn band by band, or a
// picture already in memory.
class PictureFileTest : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object and is deleted with it, so the font written once in
    // initTestCase stays on disk for all the test functions.
    QTemporaryDir dir_;
    FontRecord font_;

private slots:
    void initTestCase() {
        // The strip is 7 x 4 pixels: a top row and a middle column of x frame two 3 x 3 cells, the
        // left one for A, the right one for B.
        font_ = fixture::WriteFont(dir_.filePath("font"), fixture::Picture(kStrip), 3, 3, "AB");
    }

    // The picture in memory and the picture drawn in bands come out of the
    // file alike, pixel for pixel, and both files state 72 dots an inch.
    void wholeAndBandedWriteTheSamePixelsAndResolution_data() {
        // The format travels as an int and is cast back to PictureFormat::Type in the test.
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<bool>("fitted");
        QTest::addColumn<int>("zoom");
        QTest::newRow("BMP, window frame") << int(PictureFormat::kBmp) << false << false << 1;
        QTest::newRow("BMP, fitted, zoom 3") << int(PictureFormat::kBmp) << false << true << 3;
        QTest::newRow("PNG, window frame, zoom 2")
            << int(PictureFormat::kPng) << false << false << 2;
        QTest::newRow("PNG, transparent, fitted") << int(PictureFormat::kPng) << true << true << 1;
        QTest::newRow("PNG, transparent, window frame, zoom 2")
            << int(PictureFormat::kPng) << true << false << 2;
    }
    void wholeAndBandedWriteTheSamePixelsAndResolution() {
        QFETCH(int, format);
        QFETCH(bool, transparent);
        QFETCH(bool, fitted);
        QFETCH(int, zoom);
        const auto type = static_cast<PictureFormat::Type>(format);
        const PictureJob job(QStringLiteral("AB\r\nBA A"), font_, Settings(qint16(zoom)),
                             fitted ? PictureFrame::Fitted() : PictureFrame::Window(40, 20));
        QVERIFY(!job.Check());
        // This one picture is both the source of the whole file and the expected result for the
        // two files. The banded file is drawn from the job again, so its comparison also checks
        // that drawing in bands agrees with drawing at once.
        const Result<PixelImage> shown = job.ShownPicture(transparent);
        QVERIFY(shown.Ok());

        QTemporaryDir files;
        const QString whole = files.filePath("whole");
        const QString banded = files.filePath("banded");
        PictureFileOptions options;
        options.Transparent = transparent;
        // Both calls return a failure or nothing, hence the negation for success.
        QVERIFY(!PictureFile::SaveImage(shown.Value(), whole, type, options));
        QVERIFY(!PictureFile::Save(job, banded, type, options));

        const QImage fromWhole = ReadBack(whole);
        const QImage fromBands = ReadBack(banded);
        QVERIFY(!fromWhole.isNull());
        QVERIFY(!fromBands.isNull());
        // Both sides are brought to Argb32, so that the pixel format the reader picks for a file
        // doesn't count as a difference.
        const PixelImage expected = shown.Value().ConvertedTo(PixelImage::Format::Argb32);
        // An empty text means no difference; otherwise the text becomes the message of the failed
        // check.
        const QString wholeDifference = FirstDifference(
            fixture::FromQt(fromWhole).ConvertedTo(PixelImage::Format::Argb32), expected);
        QVERIFY2(wholeDifference.isEmpty(), qPrintable(wholeDifference));
        const QString bandedDifference = FirstDifference(
            fixture::FromQt(fromBands).ConvertedTo(PixelImage::Format::Argb32), expected);
        QVERIFY2(bandedDifference.isEmpty(), qPrintable(bandedDifference));
        for (const QImage& read : {fromWhole, fromBands}) {
            QCOMPARE(read.dotsPerMeterX(), PictureFormat::kPixelsPerMetre);
            QCOMPARE(read.dotsPerMeterY(), PictureFormat::kPixelsPerMetre);
        }
        // A transparent picture has clear pixels beside opaque ones, an opaque one none.
        const qint64 clear = ClearPixels(expected);
        QCOMPARE(clear > 0, transparent);
        // At least one pixel must not be clear, or a wholly blank picture would pass. The cast
        // comes before the product, so that it is computed in 64 bits.
        QVERIFY(clear < qint64(expected.Width()) * expected.Height());
    }

    void savesA24BitBmpThatReadsBack() {
        QTemporaryDir dir;
        const QString path = dir.filePath("picture.bmp");
        // A row takes 7 * 3 = 21 bytes at 24 bits a pixel and is padded to 24, a multiple of four.
        PixelImage picture(7, 3,
                           PixelImage::Format::Rgb32);  // odd width: rows are padded in the file
        // Every pixel gets its own colour, so swapped rows, columns or channels show up. Red
        // reaches 6 * 37 = 222 and green 2 * 91 = 182; only the third product, up to 12 * 53 =
        // 636, needs the modulo to stay below 256.
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 7; ++x)
                picture.SetPixel(x, y, MakeRgb(x * 37, y * 91, (x * y * 53) % 256));
        }
        QVERIFY(!PictureFile::SaveImage(picture, path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        // Byte 28 is the low byte of the bit count: 14 bytes of file header, then 14 into the info
        // header.
        QCOMPARE(int(quint8(bytes[28])), 24);  // bits per pixel
        const Result<PixelImage> read = PictureReader::Load(path);
        QVERIFY(read.Ok());
        QCOMPARE(read.Value().Size(), picture.Size());
        // A picture made elsewhere states the program's resolution too.
        QCOMPARE(ReadBack(path).dotsPerMeterX(), PictureFormat::kPixelsPerMetre);
        QCOMPARE(ReadBack(path).dotsPerMeterY(), PictureFormat::kPixelsPerMetre);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 7; ++x) QCOMPARE(read.Value().Pixel(x, y), picture.Pixel(x, y));
        }
    }

    void aFailedSaveLeavesTheOldFile_data() {
        QTest::addColumn<PixelImage>("picture");
        QTest::addColumn<int>("format");
        // The path is writable, so it is the empty picture that makes the save fail.
        QTest::newRow("empty picture") << PixelImage() << int(PictureFormat::kBmp);
        QTest::newRow("empty picture, PNG") << PixelImage() << int(PictureFormat::kPng);
    }
    void aFailedSaveLeavesTheOldFile() {
        QFETCH(PixelImage, picture);
        QFETCH(int, format);
        QTemporaryDir dir;
        const QString path = dir.filePath("old.bmp");
        {
            // The inner block closes the file, so its content is on disk before the save starts.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("the old content");
        }
        const auto failure =
            PictureFile::SaveImage(picture, path, static_cast<PictureFormat::Type>(format));
        QVERIFY(failure);
        QVERIFY2(failure->WithPath().contains(path), qPrintable(failure->WithPath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("the old content"));
        // The temporary file the picture was written to is gone too.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"old.bmp"}));
    }

    void savingThroughLinksReplacesTheFileTheyPointAt() {
#ifdef Q_OS_UNIX
        QTemporaryDir dir;
        const QString file = dir.filePath("picture.bmp");
        const QString middle = dir.filePath("middle.bmp");
        const QString outer = dir.filePath("outer.bmp");
        {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the old content");
        }
        // The first argument is the target: outer points at middle, and middle at the file.
        QVERIFY(QFile::link(file, middle));
        QVERIFY(QFile::link(middle, outer));
        QVERIFY(!PictureFile::SaveImage(fixture::Picture({"rg"}), outer));
        // Replacing the given path itself would turn outer into a plain file, and following just
        // one link would do so to middle. Both must still be links.
        QVERIFY(QFileInfo(outer).isSymLink());
        QVERIFY(QFileInfo(middle).isSymLink());
        const Result<PixelImage> read = PictureReader::Load(file);
        // The old content was plain text, so a readable 2 x 1 picture proves that the file at the
        // end of the chain was replaced.
        QVERIFY(read.Ok());
        QCOMPARE(read.Value().Size(), QSize(2, 1));
#else
        QSKIP("symbolic links are a Unix matter here");
#endif
    }

    void saveIntoAMissingDirectoryFails() {
        QTemporaryDir dir;
        const QString path = dir.filePath("missing/picture.bmp");
        // Here a returned failure is the expected result, so there is no negation.
        QVERIFY(PictureFile::SaveImage(fixture::Picture({"r"}), path));
        QVERIFY(!QFile::exists(path));
    }
};

GLYPHORIA_REGISTER_TEST(PictureFileTest);
#include "PictureFileTest.moc"
