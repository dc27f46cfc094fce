// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <cstring>

#include <QBuffer>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "PictureDifference.h"
#include "QtPictures.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "picturefiles/PngForm.h"
#include "picturefiles/PngStreamWriter.h"
#include "render/PngBandWriter.h"
#include "render/PngWorkspace.h"

using namespace glyphoria;

namespace {

// `count` distinct opaque colours, not grey.
QList<Rgb> Colours(int count) {
    QList<Rgb> colours;
    // Green is odd (a multiple of 40 plus 1) and blue is 200, so no colour can have three equal
    // parts and the list cannot end up as a grey form. Red counts up with k: k = 1 gives (1, 1,
    // 200) and k = 40 gives (40, 41, 200), since 280 / 256 is 1.
    for (int k = 0; k < count; ++k) colours.append(MakeRgb(k % 256, (k * 7) / 256 * 40 + 1, 200));
    return colours;
}

// A drawing of width x height pixels of the colours, in runs of various
// lengths (rows repeat now and then, as blank lines and zoomed rows do).
PixelImage Drawing(const QList<Rgb>& colours, int width, int height) {
    // Argb32 keeps a pixel in four bytes, which is what lets the row be written through an Rgb
    // pointer below.
    PixelImage drawing(width, height, PixelImage::Format::Argb32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Rgb*>(drawing.Row(y));
        // Row 3 takes the seed of row 2, row 8 that of row 7, and so on, which makes the two rows
        // identical.
        const int seed = y % 5 == 3 ? y - 1 : y;
        for (int x = 0; x < width; ++x) {
            // The divisor runs through 1 to 4 as x grows, which makes the runs uneven: with seed 0
            // and enough colours, x = 0 to 7 gives the indices 0 0 0 0 4 2 2 1. The list must not
            // be empty, or this divides by zero.
            const int k = (seed * 3 + x / (1 + (seed + x) % 4)) % int(colours.size());
            row[x] = colours[k];
        }
    }
    return drawing;
}

// The drawing enlarged into zoom x zoom blocks, cut to width x height.
PixelImage Enlarged(const PixelImage& drawing, int zoom, int width, int height) {
    PixelImage picture(width, height, PixelImage::Format::Argb32);
    for (int y = 0; y < height; ++y) {
        // The drawing needs width / zoom columns and height / zoom rows, both rounded up. 50 x 31
        // at zoom 3 needs 17 x 11: the last block is 2 pixels wide and 1 high.
        for (int x = 0; x < width; ++x) picture.SetPixel(x, y, drawing.Pixel(x / zoom, y / zoom));
    }
    return picture;
}

// What one write gave: Fault is empty on success, and File holds whatever bytes reached the
// buffer, also after a failure.
struct Written {
    std::optional<Failure> Fault;
    QByteArray File;
};

// Describes the drawing to the writer. Width and Height are those of the finished picture, while
// Draw hands out rows of the unzoomed drawing, so the enlarging is left to the writer. The lambda
// keeps a reference to the drawing, which therefore has to outlive the returned picture.
PngPicture PictureOf(const PixelImage& drawing, const QList<Rgb>& colours, int zoom, int width,
                     int height) {
    PngPicture picture;
    picture.Width = width;
    picture.Height = height;
    picture.Zoom = zoom;
    picture.Form = PngForm::For(colours);
    picture.BandFormat = PixelImage::Format::Argb32;
    picture.Draw = [&drawing](PixelImage& band, qint64 top) {
        for (int y = 0; y < band.Height(); ++y) {
            // A plain copy works because BandFormat and the drawing are both Argb32. The band's
            // rows count from top in the drawing, not in the enlarged picture.
            std::memcpy(band.Row(y), drawing.ConstRow(int(top) + y), size_t(band.Width()) * 4);
        }
    };
    return picture;
}

// Writes into memory, so that a test can compare files byte by byte or hand them to a reader. A
// failure is returned and not checked here, because some tests expect one.
Written Write(const PixelImage& drawing, const QList<Rgb>& colours, int zoom, int width, int height,
              const PngOptions& options) {
    const PngPicture picture = PictureOf(drawing, colours, zoom, width, height);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Written written;
    written.Fault = PngBandWriter(picture, options).Write(buffer);
    written.File = buffer.data();
    return written;
}

// Grey, palette and RGB files come back from Qt in different pixel formats; converting to Argb32
// makes them comparable with the drawings, alpha included.
PixelImage ReadWithQt(const QByteArray& file) {
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    return fixture::FromQt(reader.read()).ConvertedTo(PixelImage::Format::Argb32);
}

// A test picture written as a PNG file in `dir` for a reader from outside:
// the file's path (empty when it could not be written) and the pixels it holds.
struct FileForReader {
    QString Path;
    PixelImage Expected;
};
FileForReader WriteForReader(const QTemporaryDir& dir, const QList<Rgb>& colours, int width,
                             int height, int zoom, const PngOptions& options) {
    // Rounded up, so that a last block cut by the picture's edge still has its pixel: 97 wide at
    // zoom 10 needs 10 columns, the last showing 7 of its 10 pixels.
    const PixelImage drawing =
        Drawing(colours, (width + zoom - 1) / zoom, (height + zoom - 1) / zoom);
    const QString path = dir.filePath("picture.png");
    // The empty path is what the callers test before they start the outside reader.
    if (!WriteFile(path, Write(drawing, colours, zoom, width, height, options).File)) return {};
    return {path, Enlarged(drawing, zoom, width, height)};
}

// Code stays -1 when the program gave no result, so a check for 0 fails then too.
struct Tool {
    int Code = -1;
    QByteArray Out;
};

Tool Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // This is false when the program could not be started as well as when it ran longer than a
    // minute. A process still running is killed when the QProcess is destroyed.
    if (!process.waitForFinished(60000)) return {};
    return {process.exitCode(), process.readAllStandardOutput()};
}

}  // namespace

// Test columns carry their values through Qt's meta-type system, which has to know this enum for
// addColumn and QFETCH.
Q_DECLARE_METATYPE(PngForm::Kind)

// The PNG writer: the form each set of colours gets, and pictures that read
// back exactly, through Qt's reader, netpbm's and Pillow's.
class PngWriterTest : public QObject {
    Q_OBJECT

private:
    // The order here is the order in which AddPictures streams its values, and the names are those
    // QFETCH asks for. Columns must exist before the first row is added, so this is called first.
    // A test may leave columns it does not need unfetched.
    static void AddPictureColumns() {
        QTest::addColumn<QList<Rgb>>("colours");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<PngForm::Kind>("kind");
        QTest::addColumn<int>("depth");
    }

    // Rows shared by the round trips: each form, each depth, odd widths
    // (bits left over in a row's last byte), zoom with the last block cut.
    static void AddPictures() {
        using K = PngForm::Kind;
        const Rgb black = MakeRgb(0, 0, 0), white = MakeRgb(255, 255, 255);
        const QList<Rgb> many = Colours(300);
        // 13 pixels of one bit fill one byte and 5 bits of a second.
        QTest::newRow("grey 1 bit, width 13")
            << QList<Rgb>{black, white} << 13 << 7 << 1 << K::Grey << 1;
        // These are the four levels that two bits of grey can express, in steps of 85. A row of 31
        // pixels leaves its eighth byte with three pixels in it.
        QTest::newRow("grey 2 bits")
            << QList<Rgb>{black, MakeRgb(85, 85, 85), MakeRgb(170, 170, 170), white} << 31 << 9 << 1
            << K::Grey << 2;
        // 17 is not among the 2-bit grey levels 0, 85, 170 and 255, so grey would need more bits,
        // while three palette entries fit in two.
        QTest::newRow("grey 8 bits from 3 levels: a palette is smaller")
            << QList<Rgb>{black, MakeRgb(17, 17, 17), white} << 9 << 5 << 1 << K::Palette << 2;
        QTest::newRow("palette 1 bit, width 1")
            << QList<Rgb>{MakeRgb(255, 0, 0), MakeRgb(0, 0, 255)} << 1 << 6 << 1 << K::Palette << 1;
        // Five entries are one too many for two bits, and PNG has no depth of three, so the depth
        // is 4.
        QTest::newRow("palette 4 bits, zoom 3, last block cut")
            << Colours(5) << 50 << 31 << 3 << K::Palette << 4;
        // 200 entries are more than the 16 that four bits can index.
        QTest::newRow("palette 8 bits, zoom 10")
            << Colours(200) << 97 << 64 << 10 << K::Palette << 8;
        QTest::newRow("palette with a transparent background")
            << QList<Rgb>{MakeRgb(16, 32, 48, 0), white, MakeRgb(255, 0, 0)} << 21 << 11 << 2
            << K::Palette << 2;
        // Partial alpha does not rule out a palette: PNG stores an alpha value for a palette
        // entry, not just a clear flag.
        QTest::newRow("palette with half alpha")
            << QList<Rgb>{MakeRgb(255, 0, 0, 128), white} << 8 << 8 << 1 << K::Palette << 1;
        // 300 colours exceed the 256 entries of a PNG palette, and none is transparent, so no
        // alpha channel is needed.
        QTest::newRow("RGB") << many << 40 << 17 << 1 << K::Rgb << 8;
        QTest::newRow("RGBA: more colours than a palette, one transparent")
            << many + QList<Rgb>{MakeRgb(1, 2, 3, 0)} << 40 << 17 << 2 << K::Rgba << 8;
        // (0, 1, 200) is also the first colour of Colours(300), so the two list entries differ in
        // alpha alone.
        QTest::newRow("RGBA: the transparent colour also opaque")
            << many + QList<Rgb>{MakeRgb(0, 1, 200, 0)} << 40 << 17 << 1 << K::Rgba << 8;
    }

private slots:
    void formFitsTheColours_data() {
        AddPictureColumns();
        AddPictures();
    }
    // Checks the choice alone, without writing a file: PngForm::For sees just the list of colours.
    void formFitsTheColours() {
        QFETCH(QList<Rgb>, colours);
        QFETCH(PngForm::Kind, kind);
        QFETCH(int, depth);
        const PngForm form = PngForm::For(colours);
        QCOMPARE(form.Type(), kind);
        QCOMPARE(form.BitDepth(), depth);
        if (kind == PngForm::Kind::Palette) {
            // The palette has one entry for each listed colour: none is added and none is merged.
            QCOMPARE(form.Palette().size(), colours.size());
            // Transparent entries first, so that tRNS stays short.
            for (int k = 0; k < form.TransparentEntries(); ++k) {
                QVERIFY(RgbAlpha(form.Palette()[k]) != 255);
            }
            // Each palette row of the table lists at least one opaque colour, so with the
            // transparent ones in front the last entry must be opaque.
            QVERIFY(RgbAlpha(form.Palette().back()) == 255);
        }
    }

    // Every form, read back by Qt: exactly the pixels drawn, colour and alpha,
    // in one piece and in many, at any level, on any number of threads.
    void picturesReadBackExactly_data() {
        AddPictureColumns();
        AddPictures();
    }
    void picturesReadBackExactly() {
        QFETCH(QList<Rgb>, colours);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, zoom);
        QFETCH(int, depth);
        QFETCH(PngForm::Kind, kind);
        const PixelImage drawing =
            Drawing(colours, (width + zoom - 1) / zoom, (height + zoom - 1) / zoom);
        const PixelImage expected = Enlarged(drawing, zoom, width, height);
        // After the defaults come levels 0, 9 and 1 with 1, 3 and 2 workers. Pieces of 1 byte are
        // smaller than any row, since even a row one pixel wide takes 2 bytes with its filter
        // byte.
        for (const PngOptions& options : {PngOptions{}, PngOptions{0, 1, 64, {}},
                                          PngOptions{9, 3, 200, {}}, PngOptions{1, 2, 1, {}}}) {
            const Written written = Write(drawing, colours, zoom, width, height, options);
            // The message looks into Fault just when there is one, because the macro may evaluate
            // its second argument even if the check passes.
            QVERIFY2(!written.Fault, qPrintable(written.Fault ? written.Fault->Description : ""));
            // IHDR: bit depth and colour type as the form says.
            QCOMPARE(int(uchar(written.File[24])), depth);
            // The signature takes 8 bytes, the chunk's length and type 8 and the width and height
            // 8, which puts the depth at offset 24 and the colour type at 25.
            QCOMPARE(int(uchar(written.File[25])), PngForm::For(colours).ColourType());
            const QString difference = FirstDifference(ReadWithQt(written.File), expected);
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QStringLiteral("level %1, %2 workers, pieces of %3: %4")
                                    .arg(options.Level)
                                    .arg(options.Workers)
                                    .arg(options.PieceBytes)
                                    .arg(difference)));
        }
        // The column belongs to the shared table; formFitsTheColours is the test that compares it.
        Q_UNUSED(kind);
    }

    // The pieces do not depend on the threads: the same bytes on one or four,
    // also where a small picture is cut finer for the threads to share.
    void theFileDoesNotDependOnTheThreads_data() {
        QTest::addColumn<int>("colourCount");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<qint64>("pieceBytes");
        // Seven colours take 4 bits, so a row is 60 bytes and its filter byte; 400 rows make 24400
        // bytes, far more than one piece.
        QTest::newRow("pieces of 500 bytes") << 7 << 120 << 400 << qint64(500);
        // A row is 275 bytes and a filter byte, times 1200 rows: 331200 bytes. The piece size is
        // the default here, so the finer cut is the writer's own.
        QTest::newRow("a 1-bit picture of 330 KB, cut for the threads")
            << 2 << 2200 << 1200 << PngOptions{}.PieceBytes;
        QTest::newRow("a 4-bit picture of 1.6 MB, cut for the threads")
            << 7 << 1100 << 3000 << PngOptions{}.PieceBytes;
    }
    void theFileDoesNotDependOnTheThreads() {
        QFETCH(int, colourCount);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(qint64, pieceBytes);
        const QList<Rgb> colours = Colours(colourCount);
        const PixelImage drawing = Drawing(colours, width, height);
        // Level and piece size are the same in both writes, as both may change the bytes; the
        // number of workers is the one difference.
        const Written one =
            Write(drawing, colours, 1, width, height, PngOptions{1, 1, pieceBytes, {}});
        const Written four =
            Write(drawing, colours, 1, width, height, PngOptions{1, 4, pieceBytes, {}});
        QVERIFY(!one.Fault && !four.Fault);
        QCOMPARE(one.File, four.File);
        // Two files could be equal and both wrong, so the pixels are compared as well.
        const QString difference = FirstDifference(ReadWithQt(four.File), drawing);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // A workspace kept from picture to picture (a run's) writes every picture
    // as a fresh one does: whatever size, zoom, level or threads the picture
    // before it had. Each picture: colours, width, height, zoom, level, workers.
    void aKeptWorkspaceWritesWhatAFreshOneWrites_data() {
        QTest::addColumn<QList<QList<int>>>("pictures");
        // The widths shrink and grow in turn: with one bit a pixel the rows take 11, 5, 17 and 1
        // bytes, so what a longer row left behind would show in a shorter one.
        QTest::newRow("small captions of varying widths") << QList<QList<int>>{
            {2, 88, 13, 1, 1, 0}, {2, 40, 13, 1, 1, 0}, {2, 130, 13, 1, 1, 0}, {2, 8, 13, 1, 1, 0}};
        QTest::newRow("a large picture, then a small one")
            << QList<QList<int>>{{7, 1100, 3000, 1, 1, 4}, {2, 30, 9, 1, 1, 0}};
        QTest::newRow("a small picture, then a large one on threads") << QList<QList<int>>{
            {2, 30, 9, 1, 1, 0}, {7, 1100, 3000, 1, 1, 4}, {5, 50, 31, 3, 1, 0}};
        // The last picture has 300 colours and so three bytes a pixel: its rows take 1200 bytes,
        // against 25 for the 50 pixels of 4 bits before it.
        QTest::newRow("zoom, then none, then wider rows") << QList<QList<int>>{
            {5, 50, 31, 3, 1, 0}, {5, 50, 31, 1, 1, 0}, {300, 400, 40, 1, 1, 0}};
        // Compression state kept from one picture must not carry its level into the next: the size
        // and colours stay the same, so a stale level would be the cause of a difference.
        QTest::newRow("the level changes between pictures")
            << QList<QList<int>>{{7, 120, 400, 1, 9, 1},
                                 {7, 120, 400, 1, 0, 1},
                                 {7, 120, 400, 1, 1, 2},
                                 {7, 120, 400, 1, 9, 2}};
        QTest::newRow("fewer threads than the picture before") << QList<QList<int>>{
            {2, 2200, 1200, 1, 1, 4}, {2, 2200, 1200, 1, 1, 1}, {2, 2200, 1200, 1, 1, 3}};
    }
    void aKeptWorkspaceWritesWhatAFreshOneWrites() {
        QFETCH(QList<QList<int>>, pictures);
        // Lives through the whole table row, so each picture after the first finds what its
        // predecessors left.
        PngWorkspace kept;
        for (qsizetype k = 0; k < pictures.size(); ++k) {
            const QList<int>& p = pictures[k];
            const QList<Rgb> colours = Colours(p[0]);
            const int width = p[1], height = p[2], zoom = p[3];
            const PixelImage drawing =
                Drawing(colours, (width + zoom - 1) / zoom, (height + zoom - 1) / zoom);
            // Made anew for each picture, so that the first write below runs before the kept
            // workspace is set and can serve as the reference.
            PngOptions options;
            options.Level = p[4];
            options.Workers = p[5];
            const Written fresh = Write(drawing, colours, zoom, width, height, options);
            options.Workspace = &kept;
            const Written again = Write(drawing, colours, zoom, width, height, options);
            QVERIFY(!fresh.Fault && !again.Fault);
            // Bytes are compared, not just pixels: a leftover in the compression state could
            // change the file and still decode correctly.
            QVERIFY2(again.File == fresh.File, qPrintable(QStringLiteral("picture %1").arg(k)));
            const QString difference =
                FirstDifference(ReadWithQt(again.File), Enlarged(drawing, zoom, width, height));
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
    }

    // A colour the list missed would be stored as another: the write fails,
    // wherever in the row the pixel is, whichever way the row is packed.
    void aColourNotListedFailsTheWrite_data() {
        QTest::addColumn<QList<Rgb>>("colours");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("zoom");
        const QList<Rgb> two{MakeRgb(0, 0, 0), MakeRgb(255, 255, 255)};
        const QList<Rgb> four{MakeRgb(0, 0, 0), MakeRgb(85, 85, 85), MakeRgb(170, 170, 170),
                              MakeRgb(255, 255, 255)};
        // The drawing is 10 pixels wide. At one bit, pixels 0 to 7 share a full byte and 8 and 9
        // are left for the last; at two bits the full bytes end at pixels 3 and 7. The columns 4,
        // 2 and 9 are picked to land on either side of that split.
        QTest::newRow("1 bit, a full byte") << two << 4 << 1;
        QTest::newRow("1 bit, the last byte's pixels") << two << 9 << 1;
        QTest::newRow("1 bit, zoom 2") << two << 4 << 2;
        QTest::newRow("2 bits, a full byte") << four << 2 << 1;
        QTest::newRow("2 bits, the last byte's pixels") << four << 9 << 1;
        QTest::newRow("4 bits") << Colours(5) << 9 << 1;
    }
    void aColourNotListedFailsTheWrite() {
        QFETCH(QList<Rgb>, colours);
        QFETCH(int, x);
        QFETCH(int, zoom);
        PixelImage drawing = Drawing(colours, 10, 10);
        // Pure red is in none of the lists: it is not grey, and Colours gives blue 200. Row 7 of
        // 10 places it after rows that pack without trouble.
        drawing.SetPixel(x, 7, MakeRgb(255, 0, 0));
        // Even the smallest picture here, 10 rows of 3 bytes, is larger than one piece of 16
        // bytes. With three workers the fault may arise on another thread and still has to reach
        // the caller.
        for (const int workers : {1, 3}) {
            const Written written =
                Write(drawing, colours, zoom, 10 * zoom, 10 * zoom, PngOptions{1, workers, 16, {}});
            QVERIFY(written.Fault);
        }
    }

    // A transparent picture drawn opaque: its pixels of the aliased colour are
    // stored as the transparent entry, the others as they are.
    void anAliasedColourIsStoredAsItsEntry_data() {
        QTest::addColumn<int>("zoom");
        QTest::newRow("zoom 1") << 1;
        QTest::newRow("zoom 3") << 3;
    }
    void anAliasedColourIsStoredAsItsEntry() {
        QFETCH(int, zoom);
        const Rgb clear = MakeRgb(0, 0, 0, 0), black = MakeRgb(0, 0, 0), red = MakeRgb(255, 0, 0);
        const PixelImage drawing = Drawing({black, red}, 21, 9);
        // The form is made from clear and red, while the drawing holds opaque black, which is not
        // listed. The width is one pixel short of whole blocks: at zoom 3 it is 62, so the last
        // block shows 2 of its 3 columns.
        PngPicture picture = PictureOf(drawing, {clear, red}, zoom, 21 * zoom - 1, 9 * zoom);
        // Has to come before the write: black would otherwise count as a colour not listed, which
        // fails it.
        QVERIFY(picture.Form.Alias(black, clear));
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(!PngBandWriter(picture, PngOptions{}).Write(buffer));
        PixelImage expected = Enlarged(drawing, zoom, 21 * zoom - 1, 9 * zoom);
        for (int y = 0; y < expected.Height(); ++y) {
            for (int x = 0; x < expected.Width(); ++x) {
                // Expects full transparency in the file where the drawing had opaque black; red
                // keeps its alpha of 255.
                if (expected.Pixel(x, y) == black) expected.SetPixel(x, y, clear);
            }
        }
        const QString difference = FirstDifference(ReadWithQt(buffer.data()), expected);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Opening the device is the caller's task: the writer reports a closed one as a failure and
    // does not open it.
    void aFailingDeviceFailsTheWrite() {
        const QList<Rgb> colours = Colours(3);
        const PixelImage drawing = Drawing(colours, 10, 10);
        const PngPicture picture = PictureOf(drawing, colours, 1, 10, 10);
        QBuffer closed;  // never opened: every write fails
        const std::optional<Failure> failure = PngBandWriter(picture, PngOptions{}).Write(closed);
        QVERIFY(failure);
        QCOMPARE(failure->Code, int(kDeviceIO));
    }

    void sizesBeyondPngAreRefused_data() {
        QTest::addColumn<qint64>("width");
        QTest::addColumn<qint64>("height");
        QTest::newRow("no width") << qint64(0) << qint64(5);
        // PNG limits width and height to 2^31 - 1, so this is the first number of rows too many.
        // The columns are qint64 because it does not fit in an int.
        QTest::newRow("2^31 rows") << qint64(5) << (qint64(1) << 31);
    }
    void sizesBeyondPngAreRefused() {
        QFETCH(qint64, width);
        QFETCH(qint64, height);
        QVERIFY(PngStreamWriter::CheckSize(width, height));
        // Both table rows have a height above 1, so both check here that the largest legal height,
        // 2147483647, is accepted.
        QVERIFY(!PngStreamWriter::CheckSize(1, height > 1 ? (qint64(1) << 31) - 1 : 1));
    }

    // libpng's guard for readers, a million rows, does not stop the writer:
    // a long document is a picture of many rows.
    void moreThanAMillionRowsAreWritten() {
        constexpr qint64 kRows = 1000001;
        const Rgb black = MakeRgb(0, 0, 0), white = MakeRgb(255, 255, 255);
        PngPicture picture;
        picture.Width = 3;
        picture.Height = kRows;
        // Black and white fit one bit of grey, so a row of three pixels is one byte, or two with
        // its filter byte. The sizes below rest on this.
        picture.Form = PngForm::For({black, white});
        // Row r: white where the column is r % 4, else black.
        picture.Draw = [=](PixelImage& band, qint64 top) {
            // Rows are computed from their number as they are asked for, so the test never holds
            // the million rows as an image.
            for (int y = 0; y < band.Height(); ++y) {
                auto* row = reinterpret_cast<Rgb*>(band.Row(y));
                for (int x = 0; x < band.Width(); ++x) {
                    // Three rows in four have one white pixel; where r % 4 is 3 no column matches
                    // and the row is black.
                    row[x] = (top + y) % 4 == x ? white : black;
                }
            }
        };
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        const std::optional<Failure> fault = PngBandWriter(picture, PngOptions{}).Write(buffer);
        QVERIFY2(!fault, qPrintable(fault ? fault->Description : QString()));
        const QByteArray file = buffer.data();
        // The height follows the width in IHDR, at offset 20, with its highest byte first.
        QCOMPARE(qFromBigEndian<quint32>(file.constData() + 20), quint32(kRows));
        // The image data, read back by zlib behind Qt's length prefix.
        QByteArray stream(4, '\0');
        // qUncompress expects the unpacked size as four big-endian bytes before the zlib stream.
        qToBigEndian<quint32>(quint32(kRows * 2), stream.data());
        // The walk starts behind the 8-byte signature. A chunk is its length, type, data and
        // checksum, 12 bytes besides the data, and the loop ends when not even an empty chunk
        // would fit.
        for (qsizetype at = 8; at + 12 <= file.size();) {
            const auto length = qsizetype(qFromBigEndian<quint32>(file.constData() + at));
            // The IDAT chunks together hold one zlib stream, which may be split at any byte, so
            // their data is joined before it is unpacked.
            if (file.mid(at + 4, 4) == "IDAT") stream += file.mid(at + 8, length);
            at += 12 + length;
        }
        const QByteArray rows = qUncompress(stream);
        QCOMPARE(rows.size(), kRows * 2);
        // The step leaves 3 when divided by 4, so the 11 rows sampled go through all four
        // patterns: r % 4 is 0, 3, 2, 1 and again.
        for (qint64 r = 0; r < kRows; r += 99991) {
            // White is a set bit and the first pixel is the highest one: r % 4 = 1 gives 0x40. The
            // comparison skips the filter byte at r * 2, and holds as long as rows are not
            // filtered against the row above.
            const uchar expected = r % 4 == 3 ? 0 : uchar(0x80 >> (r % 4));
            QCOMPARE(uchar(rows[r * 2 + 1]), expected);
        }
    }

    // netpbm's reader, another decoder than Qt's, reads the same pixels.
    void netpbmReadsThePictures_data() {
        AddPictureColumns();
        AddPictures();
    }
    void netpbmReadsThePictures() {
        const QString pngtopnm = QStandardPaths::findExecutable(QStringLiteral("pngtopnm"));
        if (pngtopnm.isEmpty()) QSKIP("pngtopnm (Debian package netpbm) is not installed");
        QFETCH(QList<Rgb>, colours);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, zoom);
        QTemporaryDir dir;
        const auto [path, expected] =
            WriteForReader(dir, colours, width, height, zoom, PngOptions{1, 2, 100, {}});
        QVERIFY(!path.isEmpty());
        // The tool's normal output has no alpha, so a second run with -alpha fetches the opacity
        // as a grey picture of its own.
        const Tool pixels = Run(pngtopnm, {path});
        const Tool alpha = Run(pngtopnm, {QStringLiteral("-alpha"), path});
        QCOMPARE(pixels.Code, 0);
        QCOMPARE(alpha.Code, 0);
        // The tool picks a bitmap, grey or colour format to suit the picture; Rgb32 brings them to
        // one form.
        const PixelImage colour =
            fixture::ReadByQt(pixels.Out).ConvertedTo(PixelImage::Format::Rgb32);
        const PixelImage opacity =
            fixture::ReadByQt(alpha.Out).ConvertedTo(PixelImage::Format::Rgb32);
        QCOMPARE(colour.Size(), expected.Size());
        QCOMPARE(opacity.Size(), expected.Size());
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Rgb want = expected.Pixel(x, y);
                // Alpha is masked off because this output has none. The colour of transparent
                // pixels is compared too, so it must survive in the file.
                QCOMPARE(colour.Pixel(x, y) & 0xFFFFFFu, want & 0xFFFFFFu);
                // In a grey picture the three parts are equal and qGray returns that value
                // unchanged, which is the alpha itself.
                QCOMPARE(qGray(opacity.Pixel(x, y)), RgbAlpha(want));
            }
        }
    }

    // Pillow, the Python world's reader, reads the same pixels.
    void pillowReadsThePictures_data() {
        AddPictureColumns();
        AddPictures();
    }
    void pillowReadsThePictures() {
        const QString python = QStringLiteral("/usr/bin/python3");
        // Run gives -1 when the interpreter is missing, so that case is skipped just like a
        // missing module.
        if (Run(python, {"-c", "import PIL"}).Code != 0) {
            QSKIP("Pillow for /usr/bin/python3 (Debian package python3-pil) is not installed");
        }
        QFETCH(QList<Rgb>, colours);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, zoom);
        QTemporaryDir dir;
        const auto [path, expected] =
            WriteForReader(dir, colours, width, height, zoom, PngOptions{6, 1, 100, {}});
        QVERIFY(!path.isEmpty());
        // Converting to RGBA gives grey, palette and RGB files the same layout. The bytes go
        // through stdout.buffer because sys.stdout itself takes text.
        const Tool read = Run(python, {"-c",
                                       "import sys; from PIL import Image; "
                                       "sys.stdout.buffer.write(Image.open(sys.argv[1])"
                                       ".convert('RGBA').tobytes())",
                                       path});
        QCOMPARE(read.Code, 0);
        // This must come before the loop, which walks the output by pointer and would read past
        // the end of a shorter one.
        QCOMPARE(read.Out.size(), qsizetype(width) * height * 4);
        const auto* rgba = reinterpret_cast<const uchar*>(read.Out.constData());
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x, rgba += 4) {
                // Pillow's bytes run red, green, blue, alpha without padding between rows, so the
                // pointer just moves on by four.
                QCOMPARE(MakeRgb(rgba[0], rgba[1], rgba[2], rgba[3]), expected.Pixel(x, y));
            }
        }
    }
};

GLYPHORIA_REGISTER_TEST(PngWriterTest);
#include "PngWriterTest.moc"
