// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

#include "FontioFixtures.h"
#include "QtPictures.h"
#include "TestRegistry.h"
#include "fontio/BdfReader.h"
#include "fontio/FontFolderReader.h"
#include "fontio/FontFolderWriter.h"
#include "fonts/FontLoader.h"
#include "picturefiles/PictureReader.h"
#include "render/GlyphLookup.h"
#include "render/Surface.h"

using namespace glyphoria;
// Checks that glyph sets survive being written as font folders: the tests build a GlyphSet, write
// it with FontFolderWriter, then read the descriptor with FontLoader and the picture with
// PictureReader, and let FontFolderReader cut the strip back into cells to compare. Others compare
// the strip file's bytes with Qt's own BMP output, test how a set stores its colours, and check
// that refused or failed writes leave the disk as it was. Write returns an error or nothing, so a
// negated call means success. The metatype declaration is needed for a GlyphSet to travel through
// a QTest data column.
Q_DECLARE_METATYPE(GlyphSet)
namespace FontioFixtures = glyphoria_test::FontioFixtures;

namespace {

// A one-colour set of the characters, each cell with its index's bits in the top row.
GlyphSet SetOf(const QString& text, int width = 4, int height = 3) {
    // toUcs4 gives one cell to a character outside the basic plane, although it takes two units in
    // a QString. The bits are those of g + 1, so cell 0 is not empty on top: cell 2 has the value
    // 3 and sets x = 0 and x = 1. At width 4 the first 15 cells differ, which makes swapped cells
    // visible. With the default height, row 1 stays empty for tests to draw in.
    GlyphSet set(width, height);
    for (uint c : text.toUcs4()) {
        const qsizetype g = set.Add(char32_t(c));
        for (int x = 0; x < width; ++x) {
            if ((g + 1) & (1 << x)) set.SetPixel(g, x, 0, 0xFFFFFFFFu);
        }
        set.SetPixel(g, 0, height - 1, 0xFFFFFFFFu);
    }
    return set;
}

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

class FontFolderWriterTest : public QObject {
    Q_OBJECT

private slots:
    void writesAFolderTheLoaderReads() {
        QTemporaryDir dir;
        const Result<GlyphSet> set = BdfReader::Read(FontioFixtures::TinyBdf(), "t.bdf", "t");
        QVERIFY(set.Ok());
        QVERIFY(!FontFolderWriter::Write(set.Value(), dir.path(), "Tiny", false));
        // A single entry also means that no temporary folder stayed beside the font.
        QCOMPARE(Entries(dir.path()), QStringList{"Tiny"});
        const Result<FontRecord> record = FontLoader::ReadFontDescriptor(dir.path(), "Tiny");
        QVERIFY2(record.Ok(), qPrintable(record.Ok() ? QString() : record.Error().WithPath()));
        QCOMPARE(record.Value().GlyphWidth, qint16(5));
        QCOMPARE(record.Value().GlyphHeight, qint16(8));
        QCOMPARE(record.Value().Charset, QStringLiteral("Ag'"));
        QVERIFY(record.Value().Kind == kFntFont);
        QVERIFY(record.Value().CompareMode == kBinaryCompare);
        QCOMPARE(record.Value().KeyColor, RgbColour(255, 0, 255));
        // The strip: cells side by side after row 0, one separator column between.
        const Result<PixelImage> strip = PictureReader::Load(record.Value().BitmapPath);
        QVERIFY(strip.Ok());
        // Three cells of 5 pixels with a separator between neighbours make 3 * 6 - 1 = 17 columns;
        // row 0 and the 8 rows of a cell make 9 rows.
        QCOMPARE(strip.Value().Size(), QSize(3 * 6 - 1, 9));
        // The OR sets the alpha byte, so only the colour is compared. Row 4 of the strip is row 3
        // of the glyph, because the cells start below row 0. Column 5 is the separator after the
        // first cell, and the second cell starts at column 6.
        QCOMPARE(strip.Value().Pixel(2, 4) | 0xFF000000u, 0xFFFFFFFFu);  // "A"'s apex
        QCOMPARE(strip.Value().Pixel(5, 4) | 0xFF000000u, 0xFFFF00FFu);  // separator
        QCOMPARE(strip.Value().Pixel(2, 0) | 0xFF000000u, 0xFFFF00FFu);  // row 0
        // Read back, every pixel is where it was.
        const GlyphSet back = FontFolderReader::FromStrip(strip.Value(), record.Value());
        QCOMPARE(back.Text(), set.Value().Text());
        for (qsizetype g = 0; g < back.Size(); ++g) {
            QCOMPARE(FontioFixtures::Art(back, g), FontioFixtures::Art(set.Value(), g));
        }
    }

    void keepsCharacterSetsLiteral_data() {
        // The texts must come back as plain lists of characters, whatever notation they resemble:
        // "x2:abc" stands for six cells, one each for x, 2, the colon, a, b and c.
        QTest::addColumn<QString>("text");
        QTest::newRow("set letters") << "AB";
        QTest::newRow("four letters") << "dhgf";
        QTest::newRow("one letter") << "A";
        QTest::newRow("prefix") << "x2:abc";
        QTest::newRow("other prefix") << "xN:Q";
        QTest::newRow("long") << "ABCDE";
        QTest::newRow("outside the basic plane") << QString::fromUcs4(U"\U0001F600");
    }
    void keepsCharacterSetsLiteral() {
        QFETCH(QString, text);
        QTemporaryDir dir;
        const GlyphSet set = SetOf(text);
        QVERIFY(!FontFolderWriter::Write(set, dir.path(), "F", false));
        const Result<FontRecord> record = FontLoader::ReadFontDescriptor(dir.path(), "F");
        QVERIFY(record.Ok());
        // Each character finds its own cell the way the renderer looks it up.
        const GlyphLookup lookup(record.Value());
        const Result<PixelImage> strip = PictureReader::Load(record.Value().BitmapPath);
        QVERIFY(strip.Ok());
        const GlyphSet back = FontFolderReader::FromStrip(strip.Value(), record.Value());
        QCOMPARE(back.Text(), text);
        for (qsizetype g = 0; g < set.Size(); ++g) {
            // The lookup must give the cell's index in the order of Add, and the picture must hold
            // that glyph's pixels at the same index. Checking both catches a descriptor and a
            // strip that disagree.
            QCOMPARE(lookup.Find(set.Character(g)), qint32(g));
            QCOMPARE(FontioFixtures::Art(back, g), FontioFixtures::Art(set, g));
        }
    }

    void picksAKeyColourNoPixelHas() {
        GlyphSet set = SetOf("ab");
        set.Coloured = true;
        set.SetPixel(0, 1, 1, 0xFFFF00FFu);  // magenta ink
        // Magenta is the key in the plain font of the first test. Here it is ink, and a magenta
        // key would turn that pixel into background on reading.
        const Colour key = FontFolderWriter::KeyFor(set);
        QVERIFY(key != RgbColour(255, 0, 255));
        QTemporaryDir dir;
        QVERIFY(!FontFolderWriter::Write(set, dir.path(), "P", false));
        const Result<FontRecord> record = FontLoader::ReadFontDescriptor(dir.path(), "P");
        QVERIFY(record.Ok());
        QVERIFY(record.Value().Kind == kPicFont);
        const GlyphSet back = FontFolderReader::FromStrip(
            PictureReader::Load(record.Value().BitmapPath).Value(), record.Value());
        QCOMPARE(back.Pixel(0, 1, 1), 0xFFFF00FFu);
        // This pixel was never set, so it was written in the key colour and must read back as 0.
        QCOMPARE(back.Pixel(0, 2, 1), 0u);
    }

    // The strip file written from the cells is, byte for byte, what Qt's
    // writer makes of the strip picture, as every folder was written before.
    void stripFileIsWhatQtWrites_data() {
        QTest::addColumn<GlyphSet>("set");
        QTest::addColumn<int>("cellsPerRow");
        QTest::addColumn<int>("bits");
        const GlyphSet plain = SetOf("abcdefg");
        QTest::newRow("one colour, one row") << plain << 7 << 4;
        QTest::newRow("rows of cells, the last one short") << plain << 3 << 4;
        // The strip is 3 * 6 - 1 = 17 pixels wide. At 4 bits a pixel a row ends halfway through
        // its ninth byte, and BMP pads it to 12 bytes.
        QTest::newRow("odd cell width, odd strip width") << SetOf("abc", 5, 2) << 3 << 4;
        QTest::newRow("one glyph, listed twice") << SetOf("a") << 2 << 4;
        GlyphSet inkLate = SetOf("abcd");
        // A BMP's palette stands before its pixels, so a colour found only in cell 3 must be known
        // before any row is written.
        for (int x = 0; x < 4; ++x)
            inkLate.SetPixel(3, x, 2, 0xFF00FF00u);  // in the last cell only
        inkLate.Coloured = true;
        QTest::newRow("a colour first met in the last cell") << inkLate << 2 << 4;
        GlyphSet alpha = SetOf("ab");
        alpha.SetPixel(1, 2, 1, 0x00FFFFFFu);  // white but for its alpha
        alpha.SetPixel(0, 3, 1, 0x12345678u);
        alpha.SetPixel(0, 3, 1, 0u);  // a colour given, then taken back
        QTest::newRow("colours alike but for alpha, one given and gone") << alpha << 2 << 4;
        // 40 greys: 8 bits a pixel. Cells of 4, 5 to a row: 24 pixels, no padding.
        GlyphSet greys(4, 2);
        // The greys g * 8 + i run from 0 to 79: too many for the 16 entries of a 4-bit palette,
        // few enough for 8 bits.
        for (int g = 0; g < 10; ++g) {
            greys.Add(char32_t(U'a' + g));
            for (int i = 0; i < 8; ++i)
                greys.SetPixel(g, i % 4, i / 4, qRgb(g * 8 + i, g * 8 + i, g * 8 + i));
        }
        QTest::newRow("40 colours") << greys << 5 << 8;
        // More colours than a palette holds: the picture at 24 bits.
        GlyphSet many(16, 16);
        many.Add(U'a');
        // Each of the 256 pixels gets a colour of its own, and the key colour makes 257, one more
        // than 8 bits can index.
        for (int i = 0; i < 256; ++i) many.SetPixel(0, i % 16, i / 16, qRgb(i, 255 - i, 7));
        QTest::newRow("256 colours and the background") << many << 1 << 24;
    }
    void stripFileIsWhatQtWrites() {
        QFETCH(GlyphSet, set);
        QFETCH(int, cellsPerRow);
        QFETCH(int, bits);
        // Both ways of writing get the same key; with different keys the bytes could not match.
        const Colour key = FontFolderWriter::KeyFor(set);
        QByteArray qt;
        QBuffer buffer(&qt);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        // A BMP header stores the resolution, so it has to be set before writing for the two files
        // to agree in every byte.
        QImage strip = fixture::ToQt(FontFolderWriter::Strip(set, key, cellsPerRow));
        // The resolution of a picture made without a screen, as glyphoria-font's were.
        strip.setDotsPerMeterX(3937);
        strip.setDotsPerMeterY(3937);
        QVERIFY(QImageWriter(&buffer, "bmp").write(strip));
        const Result<QByteArray> file = FontFolderWriter::StripFile(set, key, cellsPerRow);
        QVERIFY(file.Ok());
        // Byte 28 is the low byte of the BMP header's bits-per-pixel field. Checked first, it
        // reports a wrong depth as a plain number instead of a long hex difference.
        QCOMPARE(int(uchar(file.Value()[28])), bits);
        QCOMPARE(file.Value().toHex(), qt.toHex());
    }

    // A set of few colours keeps a byte a pixel; one colour too many, and
    // every pixel keeps its colour.
    void setHoldsEveryColourItIsGiven_data() {
        QTest::addColumn<int>("colours");
        QTest::addColumn<bool>("indexed");
        // The background takes one of the 256 values a byte can hold, which leaves room for 255
        // given colours.
        QTest::newRow("2") << 2 << true;
        QTest::newRow("255, with the background 256") << 255 << true;
        QTest::newRow("256, with the background 257") << 256 << false;
        QTest::newRow("1000") << 1000 << false;
    }
    void setHoldsEveryColourItIsGiven() {
        QFETCH(int, colours);
        QFETCH(bool, indexed);
        GlyphSet set(8, 8);
        // The factor is odd, so no two of these colours share their low 24 bits. At i = 255 the
        // product is 0x1010100 and the OR absorbs its top byte: 0xFF010100, still different from
        // 0xFF010101 at i = 0.
        const auto colourOf = [](int i) { return 0xFF000000u | quint32(i + 1) * 0x10101u; };
        for (int i = 0; i < colours; ++i) {
            // A cell holds 64 pixels, and a new one is added whenever i reaches a multiple of 64.
            // Colour 130 goes to cell 2, x = 2, y = 0.
            const qsizetype g = i / 64;
            if (i % 64 == 0) QCOMPARE(set.Add(char32_t(U'a' + g)), g);
            set.SetPixel(g, i % 8, i / 8 % 8, colourOf(i));
        }
        set.Add(U'#');  // a blank cell added after the change, if there is one
        QCOMPARE(set.Indexed(), indexed);
        // Reads all pixels again after the last one is set, so colours stored before a change of
        // storage are checked along with those stored after it.
        for (int i = 0; i < colours; ++i)
            QCOMPARE(set.Pixel(i / 64, i % 8, i / 8 % 8), colourOf(i));
        QVERIFY(set.IsBlank(set.Size() - 1));
        set.RemoveLast();
        QCOMPARE(set.Pixel(0, 0, 0), colourOf(0));
    }

    void neverOverwritesUnlessTold() {
        QTemporaryDir dir;
        QVERIFY(!FontFolderWriter::Write(SetOf("ab"), dir.path(), "F", false));
        const auto refused = FontFolderWriter::Write(SetOf("cd"), dir.path(), "F", false);
        QVERIFY(refused);
        QCOMPARE(refused->WithPath(), dir.filePath("F") + ": a font of that name exists");
        // The refused write must leave the old font untouched, not merely report an error.
        QCOMPARE(FontLoader::ReadFontDescriptor(dir.path(), "F").Value().Charset, "ab");
        QVERIFY(!FontFolderWriter::Write(SetOf("cdef"), dir.path(), "F", true));
        QCOMPARE(FontLoader::ReadFontDescriptor(dir.path(), "F").Value().Charset, "cdef");
        QCOMPARE(Entries(dir.path()), QStringList{"F"});
    }

    void leavesNothingBehindOnFailure() {
        QTemporaryDir dir;
        // A cell wider than any strip.
        GlyphSet wide(40000, 1);
        // One blank cell is enough: its width of 40000 alone exceeds the limit of 32768.
        wide.Add(U'a');
        const auto failure = FontFolderWriter::Write(wide, dir.path(), "Wide", false);
        QVERIFY(failure);
        QCOMPARE(failure->WithPath(),
                 QStringLiteral("1 glyphs of 40000 x 1 do not fit in a "
                                "glyph strip of at most 32768 x 32768 pixels and 256 MB"));
        QCOMPARE(Entries(dir.path()), QStringList());
    }

    void refusesNamesTheCatalogueWouldNotList_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("hidden") << ".font";
        QTest::newRow("underscore") << "_font";
        QTest::newRow("separator") << "a/b";
        QTest::newRow("parent") << "..";
        QTest::newRow("control") << "a\tb";
        QTest::newRow("blank end") << "font ";
    }
    void refusesNamesTheCatalogueWouldNotList() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(FontFolderWriter::NameProblem(name));
        // Write refuses the name by itself, so a caller that skips NameProblem still creates
        // nothing in the folder.
        QVERIFY(FontFolderWriter::Write(SetOf("ab"), dir.path(), name, false));
        QCOMPARE(Entries(dir.path()), QStringList());
        // The safe form of any name is one the catalogue lists.
        QVERIFY(!FontFolderWriter::NameProblem(FontFolderWriter::SafeName(name)));
    }
};

GLYPHORIA_REGISTER_TEST(FontFolderWriterTest);
#include "FontFolderWriterTest.moc"
