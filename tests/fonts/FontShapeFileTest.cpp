// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QTest>

#include "FixtureFont.h"
#include "TestRegistry.h"
#include "fonts/FontLoader.h"
#include "fonts/FontShapeFile.h"

using namespace glyphoria;

// Makes GlyphMetrics usable as a column type, which addColumn and QFETCH require. The macro must
// stand outside any namespace.
Q_DECLARE_METATYPE(GlyphMetrics)

namespace {

// A 6 x 9 cell, the same size Parsed assumes by default, so the defaults expected in both kinds of
// test agree.
const QByteArray kDescriptor = "sz:6,9\r\nchrs:AVW\r\ntype:FNT\r\n";

// A shape that uses every entry, with characters the file cannot write as
// themselves.
FontShape EveryEntry() {
    FontShape shape;
    shape.Family = QStringLiteral("Times");
    shape.Weight = QStringLiteral("Bold");
    shape.Slant = QStringLiteral("I");
    shape.Foundry = QStringLiteral("Adobe");
    shape.PixelSize = 24;
    // The # stands inside the line and must survive; one that starts a line makes it a comment.
    shape.Copyright = QStringLiteral("Copyright (c) 1984 # not a comment");
    // The line feed splits this into two notice entries in the file, which reading joins again.
    shape.Notice = QStringLiteral("Licensed under the SIL Open Font License\nVersion 1.1");
    shape.HasMetrics = true;
    shape.Ascent = 19;
    shape.Descent = 5;
    shape.DefaultCharacter = U'*';
    // The advance, then the offsets x and y. Glyphs that share both offsets with it, such as W,
    // are written with their advance alone.
    shape.Common = {12, -1, 19};
    shape.Glyphs.insert(U'W', {21, -1, 19});
    shape.Glyphs.insert(U'f', {8, -4, 19});
    shape.Glyphs.insert(U'#', {12, 0, 18});
    shape.Glyphs.insert(U' ', {6, 0, 19});
    shape.Glyphs.insert(U'\u0301', {0, -5, 22});
    // Beyond 16 bits, so it takes two QChars in a QString but must be treated as one character.
    shape.Glyphs.insert(U'\U0001F600', {24, 0, 20});
    shape.Glyphs.insert(U'U', {12, -1, 19});  // spaced like the common glyph
    shape.Kerning.insert(FontShape::KerningKey(U'A', U'V'), -2);
    shape.Kerning.insert(FontShape::KerningKey(U'*', U'#'), 1);
    // The key is the character that stands in and the value the glyph it uses. Greek Alpha and
    // Cyrillic А both lead to the Latin A, so one glyph may have several aliases.
    shape.Aliases.insert(U'\u0391', U'A');
    shape.Aliases.insert(U'\u0410', U'A');
    shape.Aliases.insert(U'\u00A0', U' ');
    return shape;
}

// A text that fails to parse yields an empty shape and a warning with the reason. The caller's
// comparisons then fail, and the log says why. Tests that expect a refusal call Parse themselves.
FontShape Parsed(const QString& text, qint32 width = 6, qint32 height = 9) {
    Result<FontShape> shape =
        FontShapeFile::Parse(text, width, height, QStringLiteral("shape.txt"));
    if (!shape) qWarning("%s", qPrintable(shape.Error().Description));
    return shape ? shape.Value() : FontShape();
}

}  // namespace

// Covers the text form of a font's shape in both directions and its place in the catalogue. Rows
// of small texts go through Parse, a full shape goes through Format and back, and the last tests
// put a shape.txt beside a descriptor and load the folder.
class FontShapeFileTest : public QObject {
    Q_OBJECT

private slots:
    void readsEntries_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<char32_t>("character");
        QTest::addColumn<GlyphMetrics>("metrics");
        QTest::addColumn<int>("ascent");
        QTest::addColumn<int>("descent");

        QTest::newRow("a glyph with offsets")
            << "ascent 7\ndescent 2\nglyph * 5 0 7\nglyph W 7 -1 6\n"
            << char32_t(U'W') << GlyphMetrics{7, -1, 6} << 7 << 2;
        // W gives its advance of 7 and takes x 1 and y 6 from the common glyph.
        QTest::newRow("a glyph's offsets left out follow the common glyph")
            << "ascent 7\ndescent 2\nglyph * 5 1 6\nglyph W 7\n"
            << char32_t(U'W') << GlyphMetrics{7, 1, 6} << 7 << 2;
        // The common glyph's offsets must reach W although they come later, so they cannot be
        // fixed while W's own line is read. The descent left out is 0, not the 2 that remain of
        // the 9-high cell.
        QTest::newRow("the common glyph may come after the glyphs")
            << "glyph W 7\nglyph * 5 1 6\nascent 7\n"
            << char32_t(U'W') << GlyphMetrics{7, 1, 6} << 7 << 0;
        QTest::newRow("a glyph not listed is the common glyph")
            << "ascent 7\ndescent 2\nglyph * 5 0 7\n"
            << char32_t(U'A') << GlyphMetrics{5, 0, 7} << 7 << 2;
        // The ascent is the cell's height, 9, and the descent 0. The common glyph gets the cell's
        // width of 6 as its advance, x 0, and the ascent as its y.
        QTest::newRow("what is left out follows from the 6 x 9 cell")
            << "glyph W 4\n"
            << char32_t(U'A') << GlyphMetrics{6, 0, 9} << 9 << 0;
        // With no common glyph given, its y follows the stated ascent of 8, not the cell's 9. The
        // second line for W is a comment; if it counted, it would replace the advance of 3 with 1.
        QTest::newRow("characters as code points, tabs and comments")
            << "# a comment\n  ascent\t8\nglyph\tU+0057   3 0 8\n#glyph W 1\n"
            << char32_t(U'W') << GlyphMetrics{3, 0, 8} << 8 << 0;
        // Case is ignored for the keyword alone: the glyph is the small w, not W.
        QTest::newRow("keywords in any case, CR LF line ends")
            << "ASCENT 8\r\nGlyph w 3\r\n"
            << char32_t(U'w') << GlyphMetrics{3, 0, 8} << 8 << 0;
        QTest::newRow("a later line replaces an earlier one")
            << "glyph W 3\nglyph W 4\n"
            << char32_t(U'W') << GlyphMetrics{4, 0, 9} << 9 << 0;
        // The code point is stored whole, as one char32_t, not as a surrogate pair.
        QTest::newRow("a character beyond the basic plane")
            << "glyph U+1F600 16\n"
            << char32_t(U'\U0001F600') << GlyphMetrics{16, 0, 9} << 9 << 0;
    }
    void readsEntries() {
        QFETCH(QString, text);
        QFETCH(char32_t, character);
        QFETCH(GlyphMetrics, metrics);
        QFETCH(int, ascent);
        QFETCH(int, descent);
        const FontShape shape = Parsed(text);
        QVERIFY(shape.HasMetrics);
        QCOMPARE(shape.MetricsOf(character), metrics);
        QCOMPARE(shape.Ascent, ascent);
        QCOMPARE(shape.Descent, descent);
    }

    // Names, the pixel size and the notices do not switch metrics on, so no defaults from the cell
    // may be taken for real metrics. Blanks around a name are dropped, and repeated notice lines
    // are joined with a line feed.
    void namesAloneGiveNoMetrics() {
        const FontShape shape = Parsed(
            "family  Terminus \nweight Bold\nslant R\npixel-size 16\nfoundry xos4\n"
            "copyright Copyright (C) 2020 Dimitar Toshkov Zhekov\n"
            "notice Licensed under the SIL Open Font License, Version 1.1.\nnotice Second line\n");
        QVERIFY(!shape.HasMetrics);
        QCOMPARE(shape.Family, QStringLiteral("Terminus"));
        QCOMPARE(shape.Weight, QStringLiteral("Bold"));
        QCOMPARE(shape.Slant, QStringLiteral("R"));
        QCOMPARE(shape.PixelSize, 16);
        QCOMPARE(shape.Foundry, QStringLiteral("xos4"));
        QCOMPARE(shape.Copyright, QStringLiteral("Copyright (C) 2020 Dimitar Toshkov Zhekov"));
        QCOMPARE(shape.Notice, QStringLiteral("Licensed under the SIL Open Font License, Version "
                                              "1.1.\nSecond line"));
    }

    // A kerning pair has a direction: A V is -2 and V A is -1, and a pair not listed gives 0. One
    // alias line may name several characters, as code points or as themselves; the last one here
    // is the Cyrillic А. Metrics count as present although no ascent or glyph is given.
    void readsKerningAliasesAndTheDefault() {
        const FontShape shape =
            Parsed("kern A V -2\nkern U+0056 A -1\nalias A U+0391 А\ndefault-char ?\n");
        QVERIFY(shape.HasMetrics);
        QCOMPARE(shape.KerningOf(U'A', U'V'), -2);
        QCOMPARE(shape.KerningOf(U'V', U'A'), -1);
        QCOMPARE(shape.KerningOf(U'A', U'A'), 0);
        QCOMPARE(shape.Aliases.value(U'\u0391'), char32_t(U'A'));
        QCOMPARE(shape.Aliases.value(U'\u0410'), char32_t(U'A'));
        QCOMPARE(shape.Aliases.size(), 2);
        QCOMPARE(shape.DefaultCharacter, std::optional<char32_t>(U'?'));
    }

    void refusesFaultyLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");

        QTest::newRow("unknown entry") << "ascent 3\nheight 4\n" << 2;
        QTest::newRow("no number") << "ascent three\n" << 1;
        QTest::newRow("a number beyond 16 bits") << "\n\ndescent 40000\n" << 3;
        QTest::newRow("two numbers for one") << "pixel-size 12 13\n" << 1;
        // Offsets come as a pair or not at all.
        QTest::newRow("an offset x without its y") << "glyph W 7 1\n" << 1;
        QTest::newRow("a glyph without its advance") << "glyph W\n" << 1;
        QTest::newRow("a glyph of two characters") << "glyph AB 4\n" << 1;
        QTest::newRow("a code point that is no number") << "glyph U+00G1 4\n" << 1;
        // The last code point of Unicode is U+10FFFF, one below this.
        QTest::newRow("a code point beyond Unicode") << "glyph U+110000 4\n" << 1;
        // Other glyphs may leave their offsets out because they take them from this one. The
        // common glyph itself must state both once it is listed.
        QTest::newRow("the common glyph without offsets") << "glyph * 4\n" << 1;
        QTest::newRow("kerning without its amount") << "kern A V\n" << 1;
        QTest::newRow("an alias without its glyph") << "alias A\n" << 1;
        QTest::newRow("a default of two characters") << "default-char ab\n" << 1;
    }
    void refusesFaultyLines() {
        QFETCH(QString, text);
        QFETCH(int, line);
        const Result<FontShape> shape =
            FontShapeFile::Parse(text, 6, 9, QStringLiteral("fonts/Times/shape.txt"));
        QVERIFY(!shape);
        QVERIFY2(shape.Error().Description.startsWith(
                     QStringLiteral("fonts/Times/shape.txt, line %1: ").arg(line)),
                 qPrintable(shape.Error().Description));
    }

    // Comparing whole shapes would not show how the text is spelled, so the checks after it look
    // for single lines. The line feeds around each pattern make it match a whole line, not part of
    // one.
    void writesWhatItReads() {
        const FontShape shape = EveryEntry();
        const QString text = FontShapeFile::Format(shape);
        // A glyph spaced like the common one is not written: it reads back
        // as the common glyph.
        FontShape expected = shape;
        expected.Glyphs.remove(U'U');
        // Parsed assumes a 6 x 9 cell, yet the shape comes back with its ascent of 19 and its
        // common glyph, so Format must write these out rather than leave them to the defaults.
        QCOMPARE(Parsed(text), expected);
        QVERIFY2(!text.contains(QStringLiteral("glyph U ")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("\nglyph U+0023 12 0 18\n")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("\nglyph W 21\n")), qPrintable(text));
        // Both characters have a meaning of their own in the file, * for the common glyph and #
        // for a comment, so they are written as code points.
        QVERIFY2(text.contains(QStringLiteral("\nkern U+002A U+0023 1\n")), qPrintable(text));
        // The aliases of one glyph share a line, in rising order of code point.
        QVERIFY2(text.contains(QStringLiteral("\nalias A U+0391 U+0410\n")), qPrintable(text));
    }

    // A line feed in the family becomes a blank, since it would otherwise start a new entry. No
    // ascent is written, because reading one back would turn metrics on.
    void writesNamesWithoutMetrics() {
        FontShape shape;
        shape.Family = QStringLiteral("Fixed\nSemi");  // a name is one line
        shape.Notice = QStringLiteral("Public domain");
        const QString text = FontShapeFile::Format(shape);
        QVERIFY2(!text.contains(QStringLiteral("ascent")), qPrintable(text));
        const FontShape read = Parsed(text);
        QCOMPARE(read.Family, QStringLiteral("Fixed Semi"));
        QCOMPARE(read.Notice, shape.Notice);
        QVERIFY(!read.HasMetrics);
    }

    void theCatalogueReadsTheShape() {
        fixture::FontsFolder fonts;
        fonts.AddDescriptor("Plain", kDescriptor);
        fonts.AddDescriptor("Shaped", kDescriptor);
        fonts.WriteFile("Shaped/shape.txt", "family Shaped Sans\nascent 7\ndescent 2\nglyph W 8\n");
        SharedState state;
        const auto failure = LoadFonts(fonts.Path(), state);
        QVERIFY2(!failure, qPrintable(failure ? failure->WithPath() : QString()));
        QCOMPARE(state.FontCount(), 2);
        // Without the file the font is what its descriptor says, nothing more.
        QVERIFY(state.Fonts[0].Shape.IsEmpty());
        const FontShape& shape = state.Fonts[1].Shape;
        QCOMPARE(shape.Family, QStringLiteral("Shaped Sans"));
        // The y offset of 7 comes from the ascent in shape.txt. The extra parentheses keep the
        // commas within the braces from splitting the macro's arguments.
        QCOMPARE(shape.MetricsOf(U'W'), (GlyphMetrics{8, 0, 7}));
        QCOMPARE(shape.MetricsOf(U'A'), (GlyphMetrics{6, 0, 7}));
        // The rest of the record is the descriptor's, as for the plain font.
        FontRecord shaped = state.Fonts[1];
        // The shape, the name and the bitmap's path are the fields expected to differ. Once they
        // are levelled, comparing the records covers all the rest.
        shaped.Shape = {};
        shaped.Name = state.Fonts[0].Name;
        shaped.BitmapPath = state.Fonts[0].BitmapPath;
        QCOMPARE(shaped, state.Fonts[0]);
    }

    // The shape file is optional, but one that is there must be right: its fault fails the load
    // and leaves no font, rather than a font without its shape.
    void aFaultyShapeStopsTheLoad() {
        fixture::FontsFolder fonts;
        fonts.AddDescriptor("Shaped", kDescriptor);
        fonts.WriteFile("Shaped/shape.txt", "ascent 7\nglyph W wide\n");
        SharedState state;
        const auto failure = LoadFonts(fonts.Path(), state);
        QVERIFY(failure);
        QVERIFY2(failure->Description.startsWith(
                     QStringLiteral("%1/Shaped/shape.txt, line 2: ").arg(fonts.Path())),
                 qPrintable(failure->Description));
        QCOMPARE(state.FontCount(), 0);
    }
};

GLYPHORIA_REGISTER_TEST(FontShapeFileTest);
#include "FontShapeFileTest.moc"
