// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include <QImage>
#include <QTest>

#include "FontioFixtures.h"
#include "QtPictures.h"
#include "TestRegistry.h"
#include "fontio/SheetReader.h"

namespace SheetReader = glyphoria::SheetReader;
using glyphoria::GlyphSet;
namespace InkColours = glyphoria::InkColours;
using glyphoria::Result;
using glyphoria::RgbColour;
namespace FontioFixtures = glyphoria_test::FontioFixtures;

namespace {

// Both colours have full alpha, the way an RGB32 image gives its pixels back, so they can be
// compared with pixels directly.
constexpr QRgb kBlue = 0xFF0000FFu;
constexpr QRgb kRed = 0xFFFF0000u;

// A 2 x 2 sheet of 3 x 3 cells, one pixel apart and one in from the edge, on
// blue: a cross, an empty cell, a corner, a bar.
QImage SheetPicture(QRgb ink = kRed, QRgb lastInk = kRed) {
    // 9 is the margin of 1, a cell of 3, the gap of 1, a second cell of 3 and 1 left over at the
    // far edge.
    QImage sheet(9, 9, QImage::Format_RGB32);
    sheet.fill(kBlue);
    const auto draw = [&](int cell, const QStringList& rows, QRgb colour) {
        // Cells count row by row and start 4 pixels apart, a cell and its gap. Cell 3 is in column
        // 1 of row 1, so it starts at 5,5.
        const int left = 1 + (cell % 2) * 4, top = 1 + (cell / 2) * 4;
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                if (rows[y][x] == u'#') sheet.setPixel(left + x, top + y, colour);
            }
        }
    };
    // Cell 1 is not drawn and stays blue, which makes it the empty cell that the tests expect to
    // lose its character.
    draw(0, {".#.", "###", ".#."}, ink);
    draw(2, {"#..", "...", "..."}, ink);
    // The last cell has an ink of its own, so that a test can bring a third colour into the sheet.
    draw(3, {"...", "###", "..."}, lastInk);
    return sheet;
}

glyphoria::PixelImage Sheet(QRgb ink = kRed, QRgb lastInk = kRed) {
    return glyphoria::fixture::FromQt(SheetPicture(ink, lastInk));
}

// Describes the grid that SheetPicture draws; the two must change together. The characters go to
// the cells in reading order.
SheetReader::Layout Layout(const QString& characters) {
    SheetReader::Layout layout;
    layout.CellWidth = 3;
    layout.CellHeight = 3;
    layout.SpacingX = layout.SpacingY = 1;
    layout.OffsetX = layout.OffsetY = 1;
    // Going through UCS-4 keeps a character outside the basic plane as one entry instead of two
    // surrogates, which would shift the cells after it.
    for (uint c : characters.toUcs4()) layout.Characters.append(char32_t(c));
    return layout;
}

}  // namespace

// The tests read the same small sheet and vary the layout, the last ink or the spacing given with
// it. In "abcd" the letter b falls on the empty cell, so the glyphs 0, 1 and 2 are a, c and d.
class SheetReaderTest : public QObject {
    Q_OBJECT

private slots:
    void cutsCellsInReadingOrder() {
        const Result<GlyphSet> set = SheetReader::Read(Sheet(), Layout("abcd"), "s.png");
        QVERIFY2(set.Ok(), qPrintable(set.Ok() ? QString() : set.Error().WithPath()));
        const GlyphSet& font = set.Value();
        // The empty cell goes with its character.
        QCOMPARE(font.Text(), QStringLiteral("acd"));
        QCOMPARE(font.Width(), 3);
        QCOMPARE(font.Height(), 3);
        // Two colours: a one-colour font, white on the key.
        QCOMPARE(font.Coloured, false);
        // The top of the cross, drawn in red: a one-colour font stores its ink as white, whatever
        // the sheet used.
        QCOMPARE(font.Pixel(0, 1, 0), 0xFFFFFFFFu);
        QCOMPARE(FontioFixtures::Art(font, 0), FontioFixtures::Art({".#.", "###", ".#."}));
        // Glyph 1 comes from cell 2, since the empty cell 1 left no glyph behind.
        QCOMPARE(FontioFixtures::Art(font, 1), FontioFixtures::Art({"#..", "...", "..."}));
        QCOMPARE(FontioFixtures::Art(font, 2), FontioFixtures::Art({"...", "###", "..."}));
    }

    void choosesTheKindByTheColours_data() {
        QTest::addColumn<QRgb>("lastInk");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("coloured");
        // Left to itself, the reader decides by the number of colours, background included. The
        // last two rows turn that around: a told kind wins over two colours as well as over three.
        QTest::newRow("two colours") << kRed << int(InkColours::Kind::kAuto) << false;
        QTest::newRow("three colours") << QRgb(0xFF00FF00u) << int(InkColours::Kind::kAuto) << true;
        QTest::newRow("told PIC") << kRed << int(InkColours::Kind::kColoured) << true;
        QTest::newRow("told FNT") << QRgb(0xFF00FF00u) << int(InkColours::Kind::kOneColour)
                                  << false;
    }
    void choosesTheKindByTheColours() {
        QFETCH(QRgb, lastInk);
        QFETCH(int, kind);
        QFETCH(bool, coloured);
        SheetReader::Layout layout = Layout("abcd");
        layout.Kind = InkColours::Kind(kind);
        const Result<GlyphSet> set = SheetReader::Read(Sheet(kRed, lastInk), layout, "s.png");
        QVERIFY(set.Ok());
        QCOMPARE(set.Value().Coloured, coloured);
        // The left end of the bar in d. Only a coloured font keeps the ink as drawn, so the pixel
        // is not compared for the others.
        if (coloured) QCOMPARE(set.Value().Pixel(2, 0, 1), lastInk);
    }

    void takesTheKeyColourItIsGiven() {
        // Red as the key: the blue background becomes ink and no cell is empty.
        SheetReader::Layout layout = Layout("abcd");
        layout.Key = RgbColour(255, 0, 0);
        const Result<GlyphSet> set = SheetReader::Read(Sheet(), layout, "s.png");
        QVERIFY(set.Ok());
        QCOMPARE(set.Value().Text(), QStringLiteral("abcd"));
        // The cross with ink and background exchanged: its four corners, which were blue, are now
        // the ink.
        QCOMPARE(FontioFixtures::Art(set.Value(), 0), FontioFixtures::Art({"#.#", "...", "#.#"}));
    }

    void usesNamedOrders() {
        const auto cp437 = SheetReader::Order("cp437");
        QVERIFY(cp437);
        // One character for each byte value, so the index is the code in the code page: 1 is the
        // white smiling face, 0xB0 the light shade, 0xE0 the Greek alpha.
        QCOMPARE(cp437->size(), 256);
        QCOMPARE(uint(cp437->at(1)), 0x263Au);
        QCOMPARE(uint(cp437->at(0xB0)), 0x2591u);
        QCOMPARE(uint(cp437->at(0xE0)), 0x3B1u);
        const auto ascii = SheetReader::Order("ascii");
        QVERIFY(ascii);
        // The printable characters from 32 to 126.
        QCOMPARE(ascii->size(), 95);
        QCOMPARE(uint(ascii->front()), 32u);
        // An unknown name gives an empty result, not a default order.
        QVERIFY(!SheetReader::Order("ebcdic"));
        // Cell 0 is NUL and cell 32 the space: neither is taken.
        SheetReader::Layout layout = Layout(QString());
        layout.Characters = *cp437;
        const Result<GlyphSet> set = SheetReader::Read(Sheet(), layout, "s.png");
        QVERIFY(set.Ok());
        // The sheet has four cells for 256 characters, and the rest go unused. Cell 0 is dropped
        // as NUL and cell 1 as empty, which leaves cells 2 and 3; the first glyph is therefore
        // U+263B.
        QCOMPARE(set.Value().Size(), qsizetype(2));
        QCOMPARE(uint(set.Value().Character(0)), 0x263Bu);
    }

    // Advances for a sheet's glyphs: one for all, a file's per character,
    // the cell width for the rest; "b" has no glyph (its cell is empty).
    void spacesTheGlyphsAsTold_data() {
        QTest::addColumn<int>("advance");  // -1: none given
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("spacing");  // a, c, d and the space, or the failure
        // The expected text lists the character and its advance, with _ for the space. Here 5
        // overrides the cell width of 3 for the space too, although the sheet has no glyph for it.
        QTest::newRow("one for all") << 5 << QStringList() << "a5 c5 d5 _5";
        QTest::newRow("the cell width unless told")
            << -1 << QStringList{"c 1", "U+0020 2"} << "a3 c1 d3 _2";
        // The numbers after the character are the advance and then the offsets x and y, so d gets
        // 7 and -1,3. The comment and the blank line are skipped.
        QTest::newRow("comments, blank lines and offsets")
            << 4 << QStringList{"# advances", "", "d 7 -1 3"} << "a4 c4 d7@-1,3 _4";
        QTest::newRow("characters without a glyph left out")
            << 4 << QStringList{"b 9", "z 9", "a 2"} << "a2 c4 d4 _4";
        QTest::newRow("no advance") << -1 << QStringList{"", "a"}
                                    << "adv.txt, line 2: expected a character, its advance and "
                                       "its offsets x and y";
        QTest::newRow("two characters") << -1 << QStringList{"ab 3"}
                                        << "adv.txt, line 1: \"ab\" is neither one character nor "
                                           "U+ and a code point";
    }
    void spacesTheGlyphsAsTold() {
        QFETCH(int, advance);
        QFETCH(QStringList, lines);
        QFETCH(QString, spacing);
        const GlyphSet set = SheetReader::Read(Sheet(), Layout("abcd"), "s.png").Value();
        // Without an advance for all, the optional is empty and the cell width of 3 takes its
        // place. Lines for single characters override either.
        const Result<glyphoria::FontShape> shape = SheetReader::Spacing(
            set, advance < 0 ? std::nullopt : std::optional<int>(advance), lines, "adv.txt");
        // In the failure rows the spacing column holds the message, so the comparison ends here.
        if (!shape) {
            QCOMPARE(shape.Error().WithPath(), spacing);
            return;
        }
        QVERIFY(shape.Value().HasMetrics);
        QStringList got;
        for (char32_t c : {U'a', U'c', U'd', U' '}) {
            const glyphoria::GlyphMetrics& metrics = shape.Value().MetricsOf(c);
            QString entry = (c == U' ' ? QStringLiteral("_") : QString(QChar(c))) +
                            QString::number(metrics.Advance);
            // Offsets are shown only when they differ from 0 and 3, the values a glyph has when
            // none are given; 3 is the height of a cell here.
            if (metrics.OffsetX != 0 || metrics.OffsetY != 3)
                entry += QStringLiteral("@%1,%2").arg(metrics.OffsetX).arg(metrics.OffsetY);
            got.append(entry);
        }
        QCOMPARE(got.join(u' '), spacing);
        // A line for a character without a glyph is no error, but it must not leave an entry in
        // the table either.
        QVERIFY(!shape.Value().Glyphs.contains(U'b') && !shape.Value().Glyphs.contains(U'z'));
    }

    void refusesASheetSmallerThanOneCell() {
        SheetReader::Layout layout = Layout("abcd");
        // Only the width is too large, 10 against a picture of 9; the height of 3 would fit. One
        // dimension is enough for a refusal.
        layout.CellWidth = 10;
        const Result<GlyphSet> set = SheetReader::Read(Sheet(), layout, "s.png");
        QVERIFY(!set.Ok());
        QCOMPARE(
            set.Error().WithPath(),
            QStringLiteral("s.png: the picture (9 x 9) is smaller than one cell of 10 x 3 at 1,1"));
    }
};

GLYPHORIA_REGISTER_TEST(SheetReaderTest);
#include "SheetReaderTest.moc"
