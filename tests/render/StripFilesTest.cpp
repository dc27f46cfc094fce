// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QImageWriter>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "FixtureFont.h"
#include "FixtureSettings.h"
#include "QtPictures.h"
#include "TestRegistry.h"
#include "picturefiles/PictureReader.h"
#include "render/PictureJob.h"
#include "render/StripCache.h"
#include "render/Surface.h"

using namespace glyphoria;

namespace {

// Two glyphs, A and B; tests/data/strips/grid.gif holds the same grid.
const QStringList kGrid = {"xxxxxxx", "rrrxbbb", "r.rxb.b", "rrrxbbb"};
// The macro has to expand to a string literal, because the compiler joins it with the rest of the
// path.
const QString kGif = QStringLiteral(GLYPHORIA_TEST_DATA "/strips/grid.gif");

QByteArray Encoded(const PixelImage& picture, const char* format) {
    // Qt's writers, which make other files than the program's: the readers must take both.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, format).write(fixture::ToQt(picture)))
        qWarning("cannot write %s", format);
    return bytes;
}

// A file that cannot be opened gives an empty array, which acceptedFormatsDrawTheSamePicture
// rejects before it uses the bytes.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole content, since WriteOnly truncates. The file is closed when the function
// returns, so a SetModified that follows is not undone by a late flush.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Dates the file's modification back, as for a strip saved a while ago.
bool SetModified(const QString& path, const QDateTime& when) {
    // The file must be open for its time to be set. ReadWrite keeps the content, where WriteOnly
    // alone would empty it.
    QFile file(path);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(when, QFileDevice::FileModificationTime);
}

// glyphoria-render scans no plugin folder; these tests read as it does.
class NoPluginFolders {
public:
    // The paths are copied before the body clears them. The list belongs to the whole application,
    // so clearing it affects all code that runs while this object lives.
    NoPluginFolders() : saved_(QCoreApplication::libraryPaths()) {
        QCoreApplication::setLibraryPaths({});
    }
    // Restoring in the destructor also covers a test that returns early, as a failed QVERIFY does;
    // later tests then still find their plugins.
    ~NoPluginFolders() { QCoreApplication::setLibraryPaths(saved_); }

private:
    // The application's library paths as they were before this object cleared them.
    QStringList saved_;
};

}  // namespace

class StripFilesTest : public QObject {
    Q_OBJECT

private:
    // Shared by all tests of the class and removed with it. Each test therefore uses file and
    // folder names of its own, while the rows of one table overwrite the same files.
    QTemporaryDir dir_;

private slots:
    // Strips are told by their content, whatever their name, and read alike
    // with or without the plugin folders (the window scans them,
    // glyphoria-render does not).
    void acceptedFormatsDrawTheSamePicture_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("pluginFolders");
        const PixelImage grid = fixture::Picture(kGrid);
        QTest::newRow("BMP") << Encoded(grid, "bmp") << false;
        QTest::newRow("PNG") << Encoded(grid, "png") << false;
        QTest::newRow("GIF, plugin folders scanned") << FileBytes(kGif) << true;
        QTest::newRow("GIF, no plugin folder") << FileBytes(kGif) << false;
    }
    void acceptedFormatsDrawTheSamePicture() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, pluginFolders);
        QVERIFY(!bytes.isEmpty());
        const FontRecord bmp =
            fixture::WriteFont(dir_.filePath("bmp"), fixture::Picture(kGrid), 3, 3, "AB");
        FontRecord other = bmp;
        other.BitmapPath = dir_.filePath("other-font.bmp");  // the name does not decide
        QVERIFY(WriteBytes(other.BitmapPath, bytes));

        const PictureJob expected(QStringLiteral("AB\r\nBA"), bmp, fixture::Settings(),
                                  PictureFrame::Window(12, 10));
        std::optional<NoPluginFolders> without;
        if (!pluginFolders) without.emplace();
        const PictureJob job(QStringLiteral("AB\r\nBA"), other, fixture::Settings(),
                             PictureFrame::Window(12, 10));
        without.reset();
        QVERIFY2(!job.Check(), qPrintable(job.Check() ? job.Check()->WithPath() : QString()));
        QCOMPARE(fixture::Rows(job.Picture().Value()), fixture::Rows(expected.Picture().Value()));
        QCOMPARE(fixture::Rows(job.Strip()), kGrid);
    }

    // A strip of one bit or one byte a pixel is kept so, and draws what the
    // same strip at four bytes a pixel draws: PIC and FNT fonts, key pixels,
    // ink for proportional spacing, the cells beyond the strip.
    void compactStripsDrawAsWideOnes_data() {
        QTest::addColumn<int>("format");  // PixelImage::Format of the strip kept
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("fnt");
        const QStringList twoColours = {"xxxxxxx", "rrrxrrr", "r.rxr.r", "rrrx.r."};
        // Qt's own conversions, as another program would make such files.
        const PixelImage mono = fixture::FromQt(
            fixture::ToQt(fixture::Picture(twoColours)).convertToFormat(QImage::Format_Mono));
        const PixelImage indexed = fixture::FromQt(
            fixture::ToQt(fixture::Picture(kGrid)).convertToFormat(QImage::Format_Indexed8));
        for (const bool fnt : {false, true}) {
            const char* kind = fnt ? "FNT" : "PIC";
            QTest::addRow("1-bit BMP, %s", kind)
                << int(PixelImage::Format::Mono) << Encoded(mono, "bmp") << fnt;
            QTest::addRow("8-bit BMP, %s", kind)
                << int(PixelImage::Format::Indexed8) << Encoded(indexed, "bmp") << fnt;
            QTest::addRow("palette PNG, %s", kind)
                << int(PixelImage::Format::Indexed8) << Encoded(indexed, "png") << fnt;
        }
    }
    void compactStripsDrawAsWideOnes() {
        QFETCH(int, format);
        QFETCH(QByteArray, file);
        QFETCH(bool, fnt);
        const FontRecord compact = fixture::WriteFont(
            dir_.filePath(QStringLiteral("compact%1").arg(QTest::currentDataTag()).remove(u' ')),
            fixture::Picture(kGrid), 3, 3, "ABQ", fnt ? kFntFont : kPicFont);
        QVERIFY(WriteBytes(compact.BitmapPath, file));
        // The same pixels at four bytes a pixel.
        FontRecord wide = compact;
        wide.BitmapPath = dir_.filePath(QStringLiteral("wide%1.bmp").arg(format));
        const PixelImage decoded = fixture::ReadByQt(file);
        QVERIFY(!decoded.IsNull());
        QVERIFY(fixture::SaveByQt(decoded.ConvertedTo(PixelImage::Format::Rgb32), wide.BitmapPath,
                                  "bmp"));
        for (const bool proportional : {false, true}) {
            RenderSettings settings = fixture::Settings();
            settings.Proportional = proportional;
            settings.ForeColor = RgbColour(200, 60, 10);
            const QString text = QStringLiteral("ABQ BA\r\nQQA");
            const PictureJob kept(text, compact, settings, PictureFrame::Fitted());
            const PictureJob expected(text, wide, settings, PictureFrame::Fitted());
            QVERIFY(!kept.Check() && !expected.Check());
            QCOMPARE(int(kept.Strip().PixelFormat()), format);
            QCOMPARE(kept.Picture().Value(), expected.Picture().Value());
            QCOMPARE(kept.Mask().Value(), expected.Mask().Value());
            const QList<Rgb> keptColours = kept.Colours();
            const QList<Rgb> expectedColours = expected.Colours();
            QCOMPARE(QSet<Rgb>(keptColours.begin(), keptColours.end()),
                     QSet<Rgb>(expectedColours.begin(), expectedColours.end()));
        }
    }

    // Pictures of other formats are refused before any reader sees them,
    // even where Qt has a reader for them.
    void otherFormatsAreRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        const PixelImage grid = fixture::Picture(kGrid);
        QTest::newRow("SVG") << QByteArray(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"7\" "
            "height=\"4\"><image href=\"file:///etc/passwd\"/></svg>");
        QTest::newRow("PPM, which Qt reads itself") << Encoded(grid, "ppm");
        QTest::newRow("XPM, which Qt reads itself") << Encoded(grid, "xpm");
        QTest::newRow("JPEG") << Encoded(grid, "jpeg");
        QTest::newRow("text") << QByteArray("GIF is what this says, but it is not one");
    }
    void otherFormatsAreRefused() {
        QFETCH(QByteArray, bytes);
        if (bytes.isEmpty()) QSKIP("Qt cannot write this format here");
        const QString path = dir_.filePath(QStringLiteral("refused.bmp"));
        QVERIFY(WriteBytes(path, bytes));
        const Result<PixelImage> picture = PictureReader::Load(path);
        QVERIFY(!picture.Ok());
        QCOMPARE(picture.Error().Path, path);
        QVERIFY2(picture.Error().Description.contains("no BMP, PNG or GIF picture"),
                 qPrintable(picture.Error().Description));
    }

    void theCacheDecodesAStripOnceWhileItStandsStill() {
        const FontRecord font =
            fixture::WriteFont(dir_.filePath("still"), fixture::Picture(kGrid), 3, 3, "AB");
        QVERIFY(SetModified(font.BitmapPath, QDateTime::currentDateTimeUtc().addSecs(-60)));
        StripCache strips;
        for (int keystroke = 0; keystroke < 3; ++keystroke) {
            const PictureJob job(QStringLiteral("AB"), font, fixture::Settings(),
                                 PictureFrame::Window(10, 5), &strips);
            QVERIFY(!job.Check());
            QCOMPARE(fixture::Rows(job.Strip()), kGrid);
        }
        QCOMPARE(strips.Decodes(), 1);
    }

    // A cache keeps the font's character lookup from picture to picture and
    // makes it again for a font whose characters, comparison, aliases or
    // default character differ: each picture is the one made without it.
    void theCacheLooksCharactersUpInTheFontItIsGiven_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("the same font") << "";
        QTest::newRow("other characters") << "charset";
        QTest::newRow("letters compared as text") << "compare";
        QTest::newRow("an alias") << "alias";
        QTest::newRow("a default character") << "default";
    }
    void theCacheLooksCharactersUpInTheFontItIsGiven() {
        QFETCH(QString, change);
        const FontRecord first =
            fixture::WriteFont(dir_.filePath("lookup"), fixture::Picture(kGrid), 3, 3, "AB");
        QVERIFY(SetModified(first.BitmapPath, QDateTime::currentDateTimeUtc().addSecs(-60)));
        FontRecord second = first;
        if (change == "charset") second.Charset = QStringLiteral("BA");
        if (change == "compare")
            second.CompareMode = first.CompareMode == kTextCompare ? kBinaryCompare : kTextCompare;
        if (change == "alias") second.Shape.Aliases.insert(U'c', U'B');
        if (change == "default") second.Shape.DefaultCharacter = U'A';
        StripCache strips;
        for (const FontRecord* font :
             std::initializer_list<const FontRecord*>{&first, &second, &first}) {
            const QString text = QStringLiteral("ABabc");
            const PictureJob cached(text, *font, fixture::Settings(), PictureFrame::Fitted(),
                                    &strips);
            const PictureJob alone(text, *font, fixture::Settings(), PictureFrame::Fitted());
            QCOMPARE(cached.Missing(), alone.Missing());
            const Result<PixelImage> shown = cached.ShownPicture(false);
            QVERIFY(shown.Ok());
            QVERIFY(shown.Value() == alone.ShownPicture(false).Value());
        }
        // The change shows: the second font draws its text otherwise.
        const PictureJob before(QStringLiteral("ABabc"), first, fixture::Settings(),
                                PictureFrame::Fitted());
        const PictureJob after(QStringLiteral("ABabc"), second, fixture::Settings(),
                               PictureFrame::Fitted());
        QCOMPARE(before.Missing() == after.Missing() &&
                     before.ShownPicture(false).Value() == after.ShownPicture(false).Value(),
                 change.isEmpty());
    }

    // A strip edited on disk shows at the next render: another size, another
    // modification time, or a file modified so lately that its time cannot
    // tell two writes apart.
    void theCacheReadsAChangedStripAgain_data() {
        QTest::addColumn<bool>("sameSize");
        QTest::addColumn<int>("secondsAgo");  // the edit's modification time
        QTest::addColumn<bool>("renamedIn");  // a new file put in its place
        QTest::newRow("same size, older time") << true << 120 << false;
        QTest::newRow("other size, same time") << false << 60 << false;
        QTest::newRow("same size and time, but just now") << true << 0 << false;
        // What cp -p leaves: the same file rewritten, its times set back.
        QTest::newRow("same size and time, rewritten") << true << 60 << false;
        // What rsync -t and archives leave: another file under the name.
        QTest::newRow("same size and time, renamed in") << true << 60 << true;
    }
    void theCacheReadsAChangedStripAgain() {
        QFETCH(bool, sameSize);
        QFETCH(int, secondsAgo);
        QFETCH(bool, renamedIn);
        const FontRecord font =
            fixture::WriteFont(dir_.filePath("edited"), fixture::Picture(kGrid), 3, 3, "AB");
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QVERIFY(SetModified(font.BitmapPath, secondsAgo == 0 ? now : now.addSecs(-60)));
        StripCache strips;
        QVERIFY(strips.Load(font.BitmapPath).Ok());

        QStringList edited = kGrid;
        edited[1] = "bbbxrrr";
        if (!sameSize) edited.append("xxxxxxx");
        // The change time ticks with the kernel's clock: let it move on.
        QThread::msleep(20);
        const QString written = renamedIn ? font.BitmapPath + ".new" : font.BitmapPath;
        QVERIFY(WriteBytes(written, Encoded(fixture::Picture(edited), "bmp")));
        QVERIFY(SetModified(written, secondsAgo == 0 ? now : now.addSecs(-secondsAgo)));
        if (renamedIn) {
            QVERIFY(QFile::remove(font.BitmapPath));
            QVERIFY(QFile::rename(written, font.BitmapPath));
        }
        const Result<PixelImage> strip = strips.Load(font.BitmapPath);
        QVERIFY(strip.Ok());
        QCOMPARE(fixture::Rows(strip.Value()), edited);
        QCOMPARE(strips.Decodes(), 2);
    }

    // A run keeps the strip it read: the pictures of one run are of one
    // font, whatever happens to its file meanwhile; the window's cache reads
    // the edited file.
    void aRunKeepsTheStripItRead_data() {
        QTest::addColumn<bool>("oneRun");
        QTest::newRow("one run of the command line") << true;
        QTest::newRow("the window") << false;
    }
    void aRunKeepsTheStripItRead() {
        QFETCH(bool, oneRun);
        const FontRecord font = fixture::WriteFont(dir_.filePath(oneRun ? "run" : "window"),
                                                   fixture::Picture(kGrid), 3, 3, "AB");
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QVERIFY(SetModified(font.BitmapPath, now.addSecs(-60)));
        StripCache strips(oneRun ? StripCache::Watch::OneRun : StripCache::Watch::FileChanges);
        QVERIFY(strips.Load(font.BitmapPath).Ok());
        QStringList edited = kGrid;
        edited.append("xxxxxxx");
        QVERIFY(WriteBytes(font.BitmapPath, Encoded(fixture::Picture(edited), "bmp")));
        QVERIFY(SetModified(font.BitmapPath, now.addSecs(-30)));
        const Result<PixelImage> strip = strips.Load(font.BitmapPath);
        QVERIFY(strip.Ok());
        QCOMPARE(fixture::Rows(strip.Value()), oneRun ? kGrid : edited);
        QCOMPARE(strips.Decodes(), oneRun ? 1 : 2);
    }

    // The cells are painted once for the pictures that share the strip, the
    // font and the colours, and again when one of them changes; the pictures
    // are those made without a cache.
    void theCachePaintsTheCellsOnce_data() {
        QTest::addColumn<bool>("otherFore");
        QTest::addColumn<bool>("otherBack");
        QTest::addColumn<int>("paintings");
        QTest::newRow("same colours") << false << false << 1;
        QTest::newRow("another fore colour") << true << false << 2;
        QTest::newRow("another back colour") << false << true << 2;
    }
    void theCachePaintsTheCellsOnce() {
        QFETCH(bool, otherFore);
        QFETCH(bool, otherBack);
        QFETCH(int, paintings);
        const FontRecord font =
            fixture::WriteFont(dir_.filePath("painted"), fixture::Picture(kGrid), 3, 3, "AB",
                               kFntFont, fixture::kKey, kBinaryCompare);
        StripCache strips(StripCache::Watch::OneRun);
        RenderSettings second = fixture::Settings();
        if (otherFore) second.ForeColor = RgbColour(10, 200, 30);
        if (otherBack) second.BackColor = RgbColour(90, 0, 60);
        for (const RenderSettings& settings : {fixture::Settings().Value(), second}) {
            const PictureJob cached(QStringLiteral("ABBA"), font, settings,
                                    PictureFrame::Window(14, 5), &strips);
            const PictureJob fresh(QStringLiteral("ABBA"), font, settings,
                                   PictureFrame::Window(14, 5));
            QVERIFY(!cached.Check() && !fresh.Check());
            QCOMPARE(cached.Picture().Value(), fresh.Picture().Value());
            const QList<Rgb> cachedColours = cached.Colours();
            const QList<Rgb> freshColours = fresh.Colours();
            QCOMPARE(QSet<Rgb>(cachedColours.begin(), cachedColours.end()),
                     QSet<Rgb>(freshColours.begin(), freshColours.end()));
        }
        QCOMPARE(strips.Paintings(), paintings);
    }

    // A failure must not be remembered: the same cache is asked for the same path before and after
    // the file appears.
    void aStripThatCouldNotBeReadIsTriedAgain() {
        const QString path = dir_.filePath(QStringLiteral("later/font.bmp"));
        StripCache strips;
        // The cast gives both sides of QCOMPARE the same type, which the macro requires.
        QCOMPARE(strips.Load(path).Error().Code, int(kFileNotFound));
        fixture::WriteFont(dir_.filePath("later"), fixture::Picture(kGrid), 3, 3, "AB");
        QVERIFY(strips.Load(path).Ok());
    }
};

GLYPHORIA_REGISTER_TEST(StripFilesTest);
#include "StripFilesTest.moc"
