// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QDir>
#include <QTest>

#include "FixtureSettings.h"
#include "QtPictures.h"
#include "TestRegistry.h"
#include "picturefiles/PictureReader.h"
#include "render/RenderSurfaces.h"
#include "render/Surface.h"

using namespace glyphoria;

Q_DECLARE_METATYPE(glyphoria::FontKind)

namespace {

const QString kSuite = QStringLiteral(GLYPHORIA_TEST_DATA "/bmpsuite");

constexpr int kCell = 8;
const QString kCharset = QStringLiteral("ABCDEFGHIJKLMN");
const QString kText = QStringLiteral("ABCDEFGHIJKLMN\r\nNMLKJIHGFEDCBA\r\nAAAA");

FontRecord StripFont(const QString& path, FontKind kind) {
    FontRecord font;
    font.Name = QFileInfo(path).completeBaseName();
    font.BitmapPath = path;
    font.Charset = kCharset;
    font.GlyphWidth = kCell;
    font.GlyphHeight = kCell;
    font.Kind = kind;
    font.KeyColor = kNoColour;  // every strip pixel drawn as it is
    font.CompareMode = kBinaryCompare;
    return font;
}

QStringList SuiteFiles(const QString& folder) {
    return QDir(kSuite + u'/' + folder)
        .entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name);
}

// Pixels that differ between two pictures of one size, as "(x,y) a b" for the first few.
QString Differences(const PixelImage& actual, const PixelImage& expected) {
    QStringList differences;
    int count = 0;
    for (int y = 0; y < expected.Height(); ++y) {
        for (int x = 0; x < expected.Width(); ++x) {
            const Rgb a = actual.Pixel(x, y) & 0xFFFFFF;
            const Rgb e = expected.Pixel(x, y) & 0xFFFFFF;
            if (a == e) continue;
            if (++count <= 3) {
                differences << QStringLiteral("(%1,%2) %3 instead of %4")
                                   .arg(x)
                                   .arg(y)
                                   .arg(a, 6, 16, QChar(u'0'))
                                   .arg(e, 6, 16, QChar(u'0'));
            }
        }
    }
    if (count == 0) return {};
    return QStringLiteral("%1 pixels differ: %2")
        .arg(count)
        .arg(differences.join(QStringLiteral(", ")));
}

// The picture with each channel cut to its top bits ("565": red 5, green 6,
// blue 5), as a reader that widens by shifting gives them.
PixelImage WithChannelBits(PixelImage picture, const QString& bits) {
    const auto mask = [&](int channel) {
        return 0xFF & ~((1 << (8 - bits[channel].digitValue())) - 1);
    };
    const Rgb keep = MakeRgb(mask(0), mask(1), mask(2));
    for (int y = 0; y < picture.Height(); ++y) {
        auto* row = reinterpret_cast<Rgb*>(picture.Row(y));
        for (int x = 0; x < picture.Width(); ++x) row[x] &= keep;
    }
    return picture;
}

}  // namespace

// Every file of the BMP suite as a glyph strip, through the program's own
// loading and drawing path.
class BmpSuiteTest : public QObject {
    Q_OBJECT

private slots:
    // Guards against a missing or half-copied suite passing every test below.
    void suiteIsComplete() {
        QCOMPARE(SuiteFiles(QStringLiteral("g")).size(), 27);
        QCOMPARE(SuiteFiles(QStringLiteral("q")).size(), 40);
        QCOMPARE(SuiteFiles(QStringLiteral("b")).size(), 20);
    }

    void goodFilesDecodeToTheirReference_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("channelBits");  // red, green, blue bits that must match
        // Where Qt's reader departs from the suite's reference pictures:
        // | files                        | bits | difference and why                            |
        // |------------------------------|------|-----------------------------------------------|
        // | rgb16, rgb16bfdef            | 555  | Qt widens a 5-bit channel by shifting it up   |
        // | rgb16-565, rgb16-565pal      | 565  | (low bits 0: 0x1F gives 0xF8); the reference  |
        // |                              |      | repeats the top bits (0x1F gives 0xFF)        |
        // | pal8nonsquare                | 888  | compared with the -e reference: the file's    |
        // |                              |      | own pixels; Qt, like the program, ignores the |
        // |                              |      | pixel aspect the -v reference shows           |
        // Every other file matches its reference exactly.
        const struct {
            const char* file;
            const char* reference;
            const char* bits;
        } kCases[] = {
            {"pal1.bmp", "pal1.png", "888"},
            {"pal1bg.bmp", "pal1bg.png", "888"},
            {"pal1wb.bmp", "pal1.png", "888"},
            {"pal4.bmp", "pal4.png", "888"},
            {"pal4gs.bmp", "pal4gs.png", "888"},
            {"pal4rle.bmp", "pal4.png", "888"},
            {"pal8-0.bmp", "pal8.png", "888"},
            {"pal8.bmp", "pal8.png", "888"},
            {"pal8gs.bmp", "pal8gs.png", "888"},
            {"pal8nonsquare.bmp", "pal8nonsquare-e.png", "888"},
            {"pal8os2.bmp", "pal8.png", "888"},
            {"pal8rle.bmp", "pal8.png", "888"},
            {"pal8topdown.bmp", "pal8.png", "888"},
            {"pal8v4.bmp", "pal8.png", "888"},
            {"pal8v5.bmp", "pal8.png", "888"},
            {"pal8w124.bmp", "pal8w124.png", "888"},
            {"pal8w125.bmp", "pal8w125.png", "888"},
            {"pal8w126.bmp", "pal8w126.png", "888"},
            {"rgb16-565.bmp", "rgb16-565.png", "565"},
            {"rgb16-565pal.bmp", "rgb16-565.png", "565"},
            {"rgb16.bmp", "rgb16.png", "555"},
            {"rgb16bfdef.bmp", "rgb16.png", "555"},
            {"rgb24.bmp", "rgb24.png", "888"},
            {"rgb24pal.bmp", "rgb24.png", "888"},
            {"rgb32.bmp", "rgb24.png", "888"},
            {"rgb32bf.bmp", "rgb24.png", "888"},
            {"rgb32bfdef.bmp", "rgb24.png", "888"},
        };
        for (const auto& c : kCases) {
            QTest::newRow(c.file) << QString(c.file) << QString(c.reference) << QString(c.bits);
        }
    }

    void goodFilesDecodeToTheirReference() {
        QFETCH(QString, file);
        QFETCH(QString, reference);
        QFETCH(QString, channelBits);
        const Result<PixelImage> picture =
            PictureReader::Load(kSuite + QStringLiteral("/g/") + file);
        QVERIFY2(picture.Ok(), picture.Ok() ? "" : qPrintable(picture.Error().Description));
        const PixelImage expected =
            fixture::ReadByQt(kSuite + QStringLiteral("/html/") + reference);
        QVERIFY(!expected.IsNull());
        QCOMPARE(picture.Value().Size(), expected.Size());
        const QString differences = Differences(
            picture.Value(),
            WithChannelBits(expected.ConvertedTo(PixelImage::Format::Rgb32), channelBits));
        QVERIFY2(differences.isEmpty(), qPrintable(differences));
    }

    // Files whose headers lie about their size are refused by name and reason
    // before Qt's reader, which would draw some of them from missing data.
    void lyingFilesAreRefused_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("badbitcount") << "b/badbitcount.bmp"
                                     << "30000 bits per pixel";
        QTest::newRow("badbitssize") << "b/badbitssize.bmp"
                                     << "the size of the pixel data (2129588012 bytes)";
        QTest::newRow("badfilesize") << "b/badfilesize.bmp"
                                     << "the file size (2111692253 bytes)";
        QTest::newRow("badheadersize") << "b/badheadersize.bmp"
                                       << "header size 66";
        QTest::newRow("badpalettesize") << "b/badpalettesize.bmp"
                                        << "a palette of 305402420 colours";
        QTest::newRow("badwidth") << "b/badwidth.bmp"
                                  << "-127 x 64 pixels";
        QTest::newRow("reallybig") << "b/reallybig.bmp"
                                   << "too large: 3000000 x 2000000";
        QTest::newRow("shortfile") << "b/shortfile.bmp"
                                   << "273 bytes long";
    }

    void lyingFilesAreRefused() {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        const QString path = kSuite + u'/' + file;
        const Result<PixelImage> picture = PictureReader::Load(path);
        QVERIFY(!picture.Ok());
        QCOMPARE(picture.Error().Path, path);
        QVERIFY2(picture.Error().Description.contains(reason),
                 qPrintable(picture.Error().Description));
    }

    void everyFileDrawsOrFailsClearly_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<FontKind>("kind");
        QTest::addColumn<bool>("mustDraw");
        for (const QString& folder :
             {QStringLiteral("g"), QStringLiteral("q"), QStringLiteral("b")}) {
            for (const QString& file : SuiteFiles(folder)) {
                const QString path = kSuite + u'/' + folder + u'/' + file;
                const QString row = folder + u'/' + file;
                QTest::newRow(qPrintable(row + QStringLiteral(" PIC")))
                    << path << kPicFont << (folder == u"g");
                QTest::newRow(qPrintable(row + QStringLiteral(" FNT")))
                    << path << kFntFont << (folder == u"g");
            }
        }
    }

    // A picture, or a failure that names the file and the reason; and what is
    // drawn is the strip's own pixels.
    void everyFileDrawsOrFailsClearly() {
        QFETCH(QString, path);
        QFETCH(FontKind, kind);
        QFETCH(bool, mustDraw);
        const FontRecord font = StripFont(path, kind);
        RenderSurfaces surfaces;
        surfaces.Output.SetBackColor(RgbColour(1, 2, 3));
        const std::optional<Failure> failure =
            RenderText(kText, font, fixture::Settings().Back(0).Gaps(0, 0).Margins(0, 0), surfaces);
        if (failure) {
            QVERIFY2(!mustDraw, qPrintable(failure->Description));
            QCOMPARE(failure->Path, path);
            QVERIFY(failure->Description.size() > 8);
            QVERIFY(failure->Code != 0);
            QCOMPARE(surfaces.Output.PixelAt(0, 0), RgbColour(1, 2, 3));  // cleared, nothing drawn
            return;
        }
        if (kind == kPicFont) VerifyStripPixelsDrawn(surfaces);
    }

private:
    // Cell k of the first line is strip cell k: rows 1..8, columns k*9 .. k*9+7.
    static void VerifyStripPixelsDrawn(const RenderSurfaces& surfaces) {
        const PixelImage& strip = surfaces.Strip.Picture();
        const Surface& output = surfaces.Output;
        for (int glyph = 0; glyph < kCharset.size(); ++glyph) {
            for (int y = 0; y < kCell; ++y) {
                for (int x = 0; x < kCell; ++x) {
                    const int sx = glyph * (kCell + 1) + x;
                    const int sy = y + 1;
                    if (sx >= strip.Width() || sy >= strip.Height()) continue;
                    const Colour expected = FromRgb(strip.Pixel(sx, sy));
                    if (output.PixelAt(glyph * kCell + x, y) != expected) {
                        QFAIL(qPrintable(QStringLiteral("glyph %1 pixel (%2,%3) not the strip's")
                                             .arg(glyph)
                                             .arg(x)
                                             .arg(y)));
                    }
                }
            }
        }
    }
};

GLYPHORIA_REGISTER_TEST(BmpSuiteTest);
#include "BmpSuiteTest.moc"
