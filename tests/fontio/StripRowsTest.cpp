// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "QtPictures.h"
#include "TestRegistry.h"
#include "fontio/FontFolderWriter.h"
#include "fonts/FontLoader.h"
#include "picturefiles/PictureReader.h"
#include "render/FontCheck.h"
#include "render/PictureJob.h"
#include "render/StripPicture.h"
#include "render/Surface.h"

using namespace glyphoria;

namespace {

// 30 glyphs of 3 x 4, each with its own pattern.
GlyphSet Patterns() {
    // 26 letters and the digits 0 to 3 make 30 glyphs; the row counts further down are worked out
    // from that number.
    GlyphSet set(3, 4);
    for (char32_t c = U'a'; c < U'a' + 26; ++c) set.Add(c);
    for (char32_t c = U'0'; c < U'4'; ++c) set.Add(c);
    for (qsizetype g = 0; g < set.Size(); ++g) {
        for (int bit = 0; bit < 12; ++bit) {
            // The low 12 bits of the product become the 12 pixels, row by row. The factor is odd,
            // so the numbers 1 to 30 give 30 different patterns and none is blank; a cell taken
            // from the wrong place thus changes the picture. For g = 0 the bits 0, 4, 5, 7, 8 and
            // 11 are set.
            if (((g + 1) * 2654435761u >> bit) & 1) set.SetPixel(g, bit % 3, bit / 3, 0xFFFFFFFFu);
        }
    }
    return set;
}

// Writes the set as a font whose strip holds `perRow` cells a row.
bool WriteRows(const GlyphSet& set, const QString& folder, qsizetype perRow) {
    if (!QDir().mkpath(folder)) return false;
    // The strip and the descriptor must name the same key colour, so it is chosen once for both.
    const Colour key = FontFolderWriter::KeyFor(set);
    QFile descriptor(folder + "/font.dat");
    // The steps run in this order and stop at the first failure. The descriptor is closed, and so
    // flushed, when the function returns, before a caller reads the font.
    return fixture::SaveByQt(FontFolderWriter::Strip(set, key, perRow), folder + "/font.bmp",
                             "BMP") &&
           descriptor.open(QIODevice::WriteOnly) &&
           descriptor.write(FontFolderWriter::Descriptor(set, key, perRow).toUtf8()) > 0;
}

FontRecord Record(const QString& fonts, const QString& name) {
    return FontLoader::ReadFontDescriptor(fonts, name).Value();
}

}  // namespace

// Fonts whose strip is broken into several rows are compared with the same font in one row, and
// the descriptor's sixth line, which states the cells in a row, is read in its various forms.
class StripRowsTest : public QObject {
    Q_OBJECT

private slots:
    void drawsAStripOfSeveralRowsLikeOneRow_data() {
        QTest::addColumn<int>("perRow");
        // 30 glyphs at 7 a row make four full rows and one of 2; at 10 they fill three rows
        // exactly.
        QTest::newRow("7 a row, last row short") << 7;
        QTest::newRow("10 a row, rows full") << 10;
        QTest::newRow("1 a row") << 1;
    }
    void drawsAStripOfSeveralRowsLikeOneRow() {
        QFETCH(int, perRow);
        QTemporaryDir dir;
        const GlyphSet set = Patterns();
        // All cells in one row: such a font states no column count and reads back as 0, not 30.
        QVERIFY(WriteRows(set, dir.filePath("One"), set.Size()));
        QVERIFY(WriteRows(set, dir.filePath("Rows"), perRow));
        const FontRecord one = Record(dir.path(), "One");
        const FontRecord rows = Record(dir.path(), "Rows");
        QCOMPARE(one.StripColumns, 0);
        QCOMPARE(rows.StripColumns, perRow);
        // Rounds the number of rows up and counts 5 pixels for each, 4 of glyph and 1 of
        // separator: 7 a row gives 5 rows and a height of 25.
        QCOMPARE(PictureReader::Load(rows.BitmapPath).Value().Height(),
                 int((30 + perRow - 1) / perRow) * 5);

        RenderSettings settings;
        settings.ForeColor = RgbColour(255, 255, 0);
        settings.CharGap = 1;
        settings.LineGap = 1;
        settings.LeftMargin = settings.UpperMargin = 2;
        settings.Zoom = 2;
        // The text uses all 26 letters and the four digits, so each glyph of the set is drawn at
        // least once. It also has spaces, which the set lacks, and a line break.
        const QString text = QStringLiteral("the quick brown fox\r\njumps over 0123 lazy dogs");
        const Result<PixelImage> expected =
            PictureJob(text, one, settings, PictureFrame::Fitted()).Picture();
        const Result<PixelImage> actual =
            PictureJob(text, rows, settings, PictureFrame::Fitted()).Picture();
        // The window's frame too, and the mask the transparent pictures take.
        const PictureJob window(text, rows, settings);
        QCOMPARE(window.Picture().Value(), PictureJob(text, one, settings).Picture().Value());
        QCOMPARE(window.Mask().Value(), PictureJob(text, one, settings).Mask().Value());
        QVERIFY(expected.Ok() && actual.Ok());
        QCOMPARE(actual.Value(), expected.Value());
        QCOMPARE(Reason::EnglishOf(FontCheck::Problems(rows)), QStringList());
    }

    void readsExistingFontsExactlyAsBefore() {
        const QString shipped = QStringLiteral(GLYPHORIA_SHIPPED_FONTS);
        const QStringList names = FontLoader::ListFontNames(shipped);
        // Without this an empty folder would let the loop below pass without checking a font.
        QVERIFY(!names.isEmpty());
        for (const QString& name : names) {
            const FontRecord font = Record(shipped, name);
            QCOMPARE(font.StripColumns, 0);
            // For a strip of one row, loading must return the bitmap pixel for pixel.
            QCOMPARE(StripPicture::Load(font).Value(),
                     PictureReader::Load(font.BitmapPath).Value());
        }
    }

    void readsTheSixthLine_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("failure");
        QTest::newRow("cells a row") << "cols:3" << 3 << "";
        QTest::newRow("blanks and case") << "COLS: 12 " << 12 << "";
        // A sixth line that does not start with cols: is left alone and means one row; a bad
        // number after cols: is an error.
        QTest::newRow("other sixth line") << "made by hand" << 0 << "";
        QTest::newRow("empty sixth line") << "" << 0 << "";
        QTest::newRow("zero") << "cols:0" << 0 << "line 6: cells a row: 0 is not a positive number";
        QTest::newRow("no number") << "cols:many" << 0 << "line 6: cells a row: ";
    }
    void readsTheSixthLine() {
        QFETCH(QString, line);
        QFETCH(int, columns);
        QFETCH(QString, failure);
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("F");
        QFile descriptor(dir.filePath("F/font.dat"));
        QVERIFY(descriptor.open(QIODevice::WriteOnly));
        // Five valid lines come first, so that the line under test is the sixth and the only
        // possible cause of a failure.
        descriptor.write(
            ("sz:3,4\nchrs:abcdef\ntype:FNT\ncolor:255,0,255\ncomp:BIN\n" + line + "\n").toUtf8());
        // Closing writes out the buffered text; the descriptor is still in scope when the loader
        // opens the file.
        descriptor.close();
        const Result<FontRecord> font = FontLoader::ReadFontDescriptor(dir.path(), "F");
        if (failure.isEmpty()) {
            QVERIFY2(font.Ok(), qPrintable(font.Ok() ? QString() : font.Error().WithPath()));
            QCOMPARE(font.Value().StripColumns, columns);
        } else {
            QVERIFY(!font.Ok());
            // The path comes along in the message, so the expected text is only searched for in
            // it.
            QVERIFY2(font.Error().WithPath().contains(failure),
                     qPrintable(font.Error().WithPath()));
        }
    }

    void leavesOutRowsThePictureLacks() {
        FontRecord font;
        // Seven characters at three a row need three rows of 2 pixels, a height of 6. The picture
        // has 4.
        font.Charset = QStringLiteral("abcdefg");
        font.GlyphWidth = 2;
        font.GlyphHeight = 1;
        font.StripColumns = 3;
        font.KeyColor = RgbColour(255, 0, 255);
        // Two rows of three cells present; the third row (cell "g") is missing.
        PixelImage strip(8, 4, PixelImage::Format::Rgb32);
        strip.Fill(0xFF00FF00u);
        const PixelImage row = StripPicture::OneRow(strip, font);
        // The first row takes 9 columns, three cells of 2 with a separator each, and the second
        // the 8 the picture has, without a last separator.
        QCOMPARE(row.Size(), QSize(9 + 8, 2));
        // The picture ends at column 7, so this separator is filled in with the key colour.
        QCOMPARE(row.Pixel(8, 1), 0xFFFF00FFu);  // the separator after a row's last cell
        QCOMPARE(row.Pixel(9, 1), 0xFF00FF00u);
        // The missing cell is not made up: the check sees a strip too short for seven characters
        // and reports its width, 9 + 8.
        QVERIFY(Reason::EnglishOf(FontCheck::ProblemsOfStrip(row, font))
                    .join(' ')
                    .contains("the strip is 17 pixels wide"));
    }
};

GLYPHORIA_REGISTER_TEST(StripRowsTest);
#include "StripRowsTest.moc"
