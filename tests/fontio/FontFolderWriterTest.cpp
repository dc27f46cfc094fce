// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "FontioFixtures.h"
#include "TestRegistry.h"
#include "fontio/BdfReader.h"
#include "fontio/FontFolderReader.h"
#include "fontio/FontFolderWriter.h"
#include "fonts/FontLoader.h"
#include "picturefiles/PictureReader.h"
#include "render/GlyphLookup.h"
#include "render/Surface.h"

using namespace glyphoria;
namespace FontioFixtures = glyphoria_test::FontioFixtures;

namespace {

// A one-colour set of the characters, each cell with its index's bits in the top row.
GlyphSet SetOf(const QString& text, int width = 4, int height = 3) {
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
        QCOMPARE(strip.Value().Size(), QSize(3 * 6 - 1, 9));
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
            QCOMPARE(lookup.Find(set.Character(g)), qint32(g));
            QCOMPARE(FontioFixtures::Art(back, g), FontioFixtures::Art(set, g));
        }
    }

    void picksAKeyColourNoPixelHas() {
        GlyphSet set = SetOf("ab");
        set.Coloured = true;
        set.SetPixel(0, 1, 1, 0xFFFF00FFu);  // magenta ink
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
        QCOMPARE(back.Pixel(0, 2, 1), 0u);
    }

    void neverOverwritesUnlessTold() {
        QTemporaryDir dir;
        QVERIFY(!FontFolderWriter::Write(SetOf("ab"), dir.path(), "F", false));
        const auto refused = FontFolderWriter::Write(SetOf("cd"), dir.path(), "F", false);
        QVERIFY(refused);
        QCOMPARE(refused->WithPath(),
                 dir.filePath("F") + ": a font of that name exists (--force replaces it)");
        QCOMPARE(FontLoader::ReadFontDescriptor(dir.path(), "F").Value().Charset, "ab");
        QVERIFY(!FontFolderWriter::Write(SetOf("cdef"), dir.path(), "F", true));
        QCOMPARE(FontLoader::ReadFontDescriptor(dir.path(), "F").Value().Charset, "cdef");
        QCOMPARE(Entries(dir.path()), QStringList{"F"});
    }

    void leavesNothingBehindOnFailure() {
        QTemporaryDir dir;
        // A cell wider than any strip.
        GlyphSet wide(40000, 1);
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
        QVERIFY(FontFolderWriter::Write(SetOf("ab"), dir.path(), name, false));
        QCOMPARE(Entries(dir.path()), QStringList());
        // The safe form of any name is one the catalogue lists.
        QVERIFY(!FontFolderWriter::NameProblem(FontFolderWriter::SafeName(name)));
    }
};

GLYPHORIA_REGISTER_TEST(FontFolderWriterTest);
#include "FontFolderWriterTest.moc"
