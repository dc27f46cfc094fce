// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include <QTest>

#include "FontioFixtures.h"
#include "TestRegistry.h"
#include "fontio/BdfReader.h"

namespace BdfReader = glyphoria::BdfReader;
using glyphoria::GlyphSet;
using glyphoria::Result;
namespace FontioFixtures = glyphoria_test::FontioFixtures;

namespace {

// The tiny font with one line replaced (by its 1-based number) or cut after a line.
QByteArray WithLine(int number, const QByteArray& replacement) {
    // Splitting keeps the empty piece after a final newline, so joining restores the text byte for
    // byte. One line takes the place of one line, so those after it keep the numbers that the
    // fault messages name. The number must lie within the file.
    QList<QByteArray> lines = FontioFixtures::TinyBdf().split('\n');
    lines[number - 1] = replacement;
    return lines.join('\n');
}

// Joining puts no newline after the last line kept, so one is added: the cut falls between lines
// and never inside one.
QByteArray CutAfter(int lines) {
    return FontioFixtures::TinyBdf().split('\n').mid(0, lines).join('\n') + '\n';
}

// Changes the character set and the code of the first glyph, "A". The newline in the search text
// stops "ENCODING 65" from matching the start of a longer number. A search text that is not found
// changes nothing and raises no error, so these strings must follow the fixture.
QByteArray WithRegistry(const QByteArray& registry, const QByteArray& encoding, int code) {
    QByteArray bytes = FontioFixtures::TinyBdf();
    bytes.replace("\"ISO10646\"", "\"" + registry + "\"");
    bytes.replace("CHARSET_ENCODING \"1\"", "CHARSET_ENCODING \"" + encoding + "\"");
    bytes.replace("ENCODING 65\n", "ENCODING " + QByteArray::number(code) + "\n");
    return bytes;
}

}  // namespace

class BdfReaderTest : public QObject {
    Q_OBJECT

private slots:
    void placesGlyphsOnTheCommonBaseline() {
        const Result<GlyphSet> set = BdfReader::Read(FontioFixtures::TinyBdf(), "tiny.bdf", "x");
        QVERIFY2(set.Ok(), qPrintable(set.Ok() ? QString() : set.Error().WithPath()));
        const GlyphSet& font = set.Value();
        QCOMPARE(font.Width(), 5);
        QCOMPARE(font.Height(), 8);
        QCOMPARE(font.Text(), QStringLiteral("Ag'"));
        QCOMPARE(font.Name, QStringLiteral("Tiny 8"));
        QCOMPARE(font.Coloured, false);
        QCOMPARE(font.Narrower, qsizetype(1));
        // The baseline lies under row 5: "A" ends on it, "g" goes two rows below.
        QCOMPARE(FontioFixtures::Art(font, 0),
                 FontioFixtures::Art(
                     {".....", ".....", ".....", "..#..", ".#.#.", ".###.", ".....", "....."}));
        QCOMPARE(FontioFixtures::Art(font, 1),
                 FontioFixtures::Art(
                     {".....", ".....", ".....", ".....", "##...", ".#...", ".#...", "#...."}));
        QCOMPARE(FontioFixtures::Art(font, 2),
                 FontioFixtures::Art(
                     {"....#", "....#", ".....", ".....", ".....", ".....", ".....", "....."}));
    }

    void widensTheCellToGlyphsOutsideTheBox() {
        // A glyph reaching one pixel left of the origin and two above the box.
        QByteArray bytes = FontioFixtures::TinyBdf();
        // The left edge at -1 adds a column: 5 becomes 6. The top is now at 6 + 2 = 8 above the
        // baseline, where the cell had 6 rows, so two rows are added: 8 becomes 10.
        bytes.replace("BBX 1 2 4 4", "BBX 1 2 -1 6");
        const Result<GlyphSet> set = BdfReader::Read(bytes, "tiny.bdf", "x");
        QVERIFY(set.Ok());
        QCOMPARE(set.Value().Width(), 6);
        QCOMPARE(set.Value().Height(), 10);
        QCOMPARE(FontioFixtures::Art(set.Value(), 2).split(u'\n').mid(0, 3),
                 QStringList({"#.....", "#.....", "......"}));
        // "A" moved with the new top and left edges: one right, two down.
        QCOMPARE(FontioFixtures::Art(set.Value(), 0).split(u'\n')[5], QStringLiteral("...#.."));
    }

    void decodesRegistries_data() {
        QTest::addColumn<QByteArray>("registry");
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<int>("code");
        QTest::addColumn<uint>("character");
        QTest::newRow("Unicode") << QByteArray("ISO10646") << QByteArray("1") << 0x416 << 0x416u;
        QTest::newRow("Latin-1") << QByteArray("ISO8859") << QByteArray("1") << 0xE9 << 0xE9u;
        QTest::newRow("Cyrillic ISO") << QByteArray("ISO8859") << QByteArray("5") << 0xB6 << 0x416u;
        QTest::newRow("Latin-2") << QByteArray("ISO8859") << QByteArray("2") << 0xB1 << 0x105u;
        QTest::newRow("KOI8-R") << QByteArray("KOI8") << QByteArray("R") << 0xF6 << 0x416u;
        QTest::newRow("Windows Cyrillic")
            << QByteArray("MICROSOFT") << QByteArray("CP1251") << 0xC6 << 0x416u;
        QTest::newRow("JIS X 0208")
            << QByteArray("JISX0208.1983") << QByteArray("0") << 0x3021 << 0x4E9Cu;
        // Codes as given: Symbol's alpha is typed as "a".
        QTest::newRow("symbol font")
            << QByteArray("Adobe") << QByteArray("FontSpecific") << 0x61 << 0x61u;
        QTest::newRow("font-specific registry")
            << QByteArray("FontSpecific") << QByteArray("0") << 0xC5 << 0xC5u;
        // PT154's own letters above 127, and ASCII below.
        QTest::newRow("PT154, Kazakh ka with descender")
            << QByteArray("ParaType") << QByteArray("PT154") << 0x8D << 0x49Au;
        QTest::newRow("PT154, schwa")
            << QByteArray("ParaType") << QByteArray("PT154") << 0xBA << 0x4D9u;
        QTest::newRow("PT154, Cyrillic ya")
            << QByteArray("ParaType") << QByteArray("PT154") << 0xFF << 0x44Fu;
        QTest::newRow("ISO 8859-16, S with comma below")
            << QByteArray("ISO8859") << QByteArray("16") << 0xAA << 0x218u;
        QTest::newRow("ISO 646, ASCII")
            << QByteArray("ISO646.1991") << QByteArray("IRV") << 0x41 << 0x41u;
        QTest::newRow("PT154, ASCII")
            << QByteArray("ParaType") << QByteArray("PT154") << 0x41 << 0x41u;
    }
    void decodesRegistries() {
        QFETCH(QByteArray, registry);
        QFETCH(QByteArray, encoding);
        QFETCH(int, code);
        QFETCH(uint, character);
        const Result<GlyphSet> set =
            BdfReader::Read(WithRegistry(registry, encoding, code), "tiny.bdf", "x");
        QVERIFY2(set.Ok(), qPrintable(set.Ok() ? QString() : set.Error().WithPath()));
        QCOMPARE(uint(set.Value().Character(0)), character);
    }

    void leavesOutWhatTheRendererDrawsItself_data() {
        QTest::addColumn<int>("code");
        QTest::newRow("space") << 32;
        QTest::newRow("line feed") << 10;
        QTest::newRow("carriage return") << 13;
        QTest::newRow("control") << 1;
        QTest::newRow("C1 control") << 0x85;
        // BDF writes -1 for a glyph that has no code in the font's character set.
        QTest::newRow("unencoded") << -1;
        QTest::newRow("duplicate of g") << 103;
    }
    void leavesOutWhatTheRendererDrawsItself() {
        QFETCH(int, code);
        QByteArray bytes = FontioFixtures::TinyBdf();
        bytes.replace("ENCODING 65\n", "ENCODING " + QByteArray::number(code) + "\n");
        // The duplicate comes first in the file and is kept; the later "g" is left out.
        const Result<GlyphSet> set = BdfReader::Read(bytes, "tiny.bdf", "x");
        QVERIFY(set.Ok());
        // The text is "g'" in both branches, so for the duplicate it cannot tell which glyph was
        // kept. Row 5 can: the picture of "A", now coded 103, has ".###." there, while the
        // fixture's own "g" has ".#...".
        if (code == 103) {
            QCOMPARE(set.Value().Text(), QStringLiteral("g'"));
            QCOMPARE(FontioFixtures::Art(set.Value(), 0).split(u'\n')[5], QStringLiteral(".###."));
        } else {
            QCOMPARE(set.Value().Text(), QStringLiteral("g'"));
        }
    }

    void reportsFaultsWithTheirLine_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("not BDF")
            << QByteArray("hello\n")
            << "f.bdf: line 1: not a BDF font: it does not start with STARTFONT";
        QTest::newRow("cut inside a glyph")
            << CutAfter(17)
            << "f.bdf: line 17: the file ends inside glyph \"A\" (begun on line 11)";
        QTest::newRow("cut before ENDFONT")
            << CutAfter(37) << "f.bdf: line 37: the file ends before ENDFONT";
        QTest::newRow("cut inside properties")
            << CutAfter(7) << "f.bdf: line 7: the file ends inside the properties begun on line 5";
        QTest::newRow("bad row") << WithLine(16, "4Z")
                                 << "f.bdf: line 16: \"4Z\" is not a bitmap row of 3 pixels";
        QTest::newRow("short row")
            << WithLine(25, "C") << "f.bdf: line 25: \"C\" is not a bitmap row of 2 pixels";
        QTest::newRow("rows missing")
            << WithLine(18, "ENDCHAR")
            << "f.bdf: line 18: glyph \"A\" has 2 bitmap rows; its BBX says 3";
        QTest::newRow("bad box") << WithLine(4, "FONTBOUNDINGBOX 5 8 0")
                                 << "f.bdf: line 4: \"FONTBOUNDINGBOX\" needs four whole numbers";
        QTest::newRow("huge box")
            << WithLine(14, "BBX 99999 3 1 0")
            << "f.bdf: line 14: the box 99999 x 3 at 1,0 is outside 0 to 4096 pixels";
        QTest::newRow("no box") << WithLine(4, "COMMENT no box")
                                << "f.bdf: line 11: a glyph before FONTBOUNDINGBOX";
        QTest::newRow("bad encoding")
            << WithLine(12, "ENCODING A") << "f.bdf: line 12: ENCODING needs a whole number";
        QTest::newRow("huge advance")
            << WithLine(13, "DWIDTH 2147483647 0")
            << "f.bdf: line 13: DWIDTH needs a whole number from -4096 to 4096";
        QTest::newRow("advance beyond int")
            << WithLine(13, "DWIDTH 99999999999 0")
            << "f.bdf: line 13: DWIDTH needs a whole number from -4096 to 4096";
        QTest::newRow("CR LF line ends")
            << QByteArray(CutAfter(17)).replace("\n", "\r\n")
            << "f.bdf: line 17: the file ends inside glyph \"A\" (begun on line 11)";
        QTest::newRow("no bitmap")
            << WithLine(15, "ENDCHAR") << "f.bdf: line 15: glyph \"A\" has no BITMAP";
        QTest::newRow("unknown registry")
            << WithRegistry("DEC", "DECTECH", 65)
            << "f.bdf: the character set \"DEC-DECTECH\" is not known";
    }
    void reportsFaultsWithTheirLine() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const Result<GlyphSet> set = BdfReader::Read(bytes, "f.bdf", "x");
        QVERIFY(!set.Ok());
        QCOMPARE(set.Error().WithPath(), message);
    }
};

GLYPHORIA_REGISTER_TEST(BdfReaderTest);
#include "BdfReaderTest.moc"
