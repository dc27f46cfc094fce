// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "FontioFixtures.h"
#include "TestRegistry.h"
#include "fontio/BdfReader.h"
#include "fontio/BdfWriter.h"
#include "fontio/BmFontWriter.h"
#include "fontio/FontFolderReader.h"
#include "fontio/FontFolderWriter.h"
#include "fontio/FontImport.h"
#include "fontio/PsfReader.h"
#include "fonts/FontLoader.h"

using namespace glyphoria;
namespace FontioFixtures = glyphoria_test::FontioFixtures;

namespace {

// A coloured set: each glyph a different colour, with one pixel of another.
GlyphSet ColouredSet() {
    GlyphSet set(5, 6);
    set.Coloured = true;
    const char32_t characters[] = {U'A', U'ж', U'\U0001F600', U'z'};
    for (int i = 0; i < 4; ++i) {
        const qsizetype g = set.Add(characters[i]);
        for (int y = i; y < 6; ++y)
            set.SetPixel(g, (y + i) % 5, y, qRgb(40 * i, 200, 255 - 30 * i));
        set.SetPixel(g, 4, 0, 0xFF123456u);
    }
    return set;
}

Result<GlyphSet> SourceSet(const QString& kind) {
    if (kind == u"bdf") return BdfReader::Read(FontioFixtures::TinyBdf(), "t.bdf", "t");
    if (kind == u"psf") return PsfReader::Read(FontioFixtures::TinyPsf2(), "t.psf", "t");
    return ColouredSet();
}

// The set as the catalogue holds it: written as a folder and read back.
GlyphSet ThroughFolder(const GlyphSet& set, const QString& fonts, const QString& name) {
    if (FontFolderWriter::Write(set, fonts, name, false)) return {};
    return FontFolderReader::Read(FontLoader::ReadFontDescriptor(fonts, name).Value()).Value();
}

void CompareSets(const GlyphSet& actual, const GlyphSet& expected, bool inkOnly) {
    QCOMPARE(actual.Text(), expected.Text());
    QCOMPARE(actual.Width(), expected.Width());
    QCOMPARE(actual.Height(), expected.Height());
    if (!inkOnly) QCOMPARE(actual.Coloured, expected.Coloured);
    for (qsizetype g = 0; g < expected.Size(); ++g) {
        for (int y = 0; y < expected.Height(); ++y) {
            for (int x = 0; x < expected.Width(); ++x) {
                const QRgb want = expected.Pixel(g, x, y);
                const QRgb got = actual.Pixel(g, x, y);
                if (inkOnly ? (got != 0) != (want != 0) : got != want) {
                    QFAIL(qPrintable(QStringLiteral("glyph %1, pixel %2,%3: %4 instead of %5")
                                         .arg(g)
                                         .arg(x)
                                         .arg(y)
                                         .arg(got, 8, 16)
                                         .arg(want, 8, 16)));
                }
            }
        }
    }
}

}  // namespace

class RoundTripTest : public QObject {
    Q_OBJECT

private slots:
    void givesBackTheSameFont_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("format");
        for (const char* source : {"bdf", "psf", "coloured"}) {
            for (const char* format : {"bmfont", "bdf"}) {
                QTest::addRow("%s through %s", source, format) << source << format;
            }
        }
    }
    void givesBackTheSameFont() {
        QFETCH(QString, source);
        QFETCH(QString, format);
        QTemporaryDir dir;
        const Result<GlyphSet> read = SourceSet(source);
        QVERIFY(read.Ok());
        const GlyphSet original = ThroughFolder(read.Value(), dir.filePath("fonts"), "F");
        QCOMPARE(original.Size(), read.Value().Size());
        QString file;
        if (format == u"bmfont") {
            QVERIFY(!BmFontWriter::Write(original, dir.filePath("out"), "F", false));
            file = dir.filePath("out/F.fnt");
        } else {
            file = dir.filePath("F.bdf");
            QVERIFY(!BdfWriter::Write(original, file, "F", false));
        }
        const Result<GlyphSet> back = FontImport::Read(file);
        QVERIFY2(back.Ok(), qPrintable(back.Ok() ? QString() : back.Error().WithPath()));
        // BDF has ink and no colours; BMFont keeps them.
        CompareSets(back.Value(), original, format == u"bdf");
        QCOMPARE(back.Value().Narrower, qsizetype(0));
        // And into the catalogue again, the same font.
        CompareSets(ThroughFolder(back.Value(), dir.filePath("fonts"), "G"), original,
                    format == u"bdf");
    }

    void packsPagesOfPowerOfTwoSides_data() {
        QTest::addColumn<int>("cells");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QSize>("page");
        QTest::newRow("one") << 1 << 5 << 8 << QSize(8, 8);
        QTest::newRow("ascii 8x16") << 95 << 8 << 16 << QSize(128, 128);
        QTest::newRow("unifont-sized") << 57000 << 16 << 16 << QSize(4096, 4096);
        QTest::newRow("wide cells") << 3 << 100 << 10 << QSize(128, 32);
    }
    void packsPagesOfPowerOfTwoSides() {
        QFETCH(int, cells);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QSize, page);
        const auto packing = BmFontWriter::Pack(cells, width, height);
        QVERIFY(packing);
        QCOMPARE(packing->Page, page);
        // Every cell fits, one pixel apart.
        const qint64 rows = (cells + packing->PerRow - 1) / packing->PerRow;
        QVERIFY(qint64(packing->PerRow) * (width + 1) - 1 <= page.width());
        QVERIFY(rows * (height + 1) - 1 <= page.height());
    }

    void exportsTheSpaceAndTheBaseline() {
        const Result<GlyphSet> set = BdfReader::Read(FontioFixtures::TinyBdf(), "t.bdf", "t");
        QVERIFY(set.Ok());
        const auto packing = BmFontWriter::Pack(set.Value().Size(), 5, 8);
        const QByteArray text = BmFontWriter::Text(set.Value(), "Tiny", *packing);
        // "A" sits on row 6 of 8: the baseline the source gave.
        QVERIFY2(text.contains("common lineHeight=8 base=6 scaleW=8 scaleH=32 pages=1"), text);
        QVERIFY(
            text.contains("char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5"));
        QVERIFY(
            text.contains("char id=103 x=0 y=9 width=5 height=8 xoffset=0 yoffset=0 xadvance=5"));
        const QByteArray bdf = BdfWriter::Text(set.Value(), "Tiny");
        QVERIFY(bdf.contains("FONTBOUNDINGBOX 5 8 0 -2\n"));
        QVERIFY(bdf.contains("FONT_ASCENT 6\nFONT_DESCENT 2\n"));
        QVERIFY(bdf.contains("STARTCHAR U+0067\nENCODING 103\n"));
    }
};

GLYPHORIA_REGISTER_TEST(RoundTripTest);
#include "RoundTripTest.moc"
