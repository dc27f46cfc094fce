// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include <algorithm>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "FontioFixtures.h"
#include "TestRegistry.h"
#include "fontio/BakedLettering.h"
#include "fontio/BdfReader.h"
#include "fontio/BdfWriter.h"
#include "fontio/BmFontWriter.h"
#include "fontio/FontFolderReader.h"
#include "fontio/FontFolderWriter.h"
#include "fontio/FontImport.h"
#include "fontio/GlyphPlacement.h"
#include "fontio/PsfReader.h"
#include "fonts/FontLoader.h"
#include "fonts/RenderSettings.h"

using namespace glyphoria;
namespace FontioFixtures = glyphoria_test::FontioFixtures;

namespace {

// A coloured set: each glyph a different colour, with one pixel of another.
GlyphSet ColouredSet() {
    GlyphSet set(5, 6);
    set.Coloured = true;
    // The order here is not code-point order: z is U+007A but comes after ж, U+0436.
    // writesBdfGlyphsInCodePointOrder depends on that to show that the BDF writer sorts.
    const char32_t characters[] = {U'A', U'ж', U'\U0001F600', U'z'};
    for (int i = 0; i < 4; ++i) {
        const qsizetype g = set.Add(characters[i]);
        // Glyph i gets a diagonal that starts at row i and wraps after column 4, so the four inks
        // differ in shape as well as in colour. For i = 3 the pixels are (1,3), (2,4) and (3,5),
        // which leaves column 0 of z empty and makes its ink start at column 1.
        for (int y = i; y < 6; ++y)
            set.SetPixel(g, (y + i) % 5, y, MakeRgb(40 * i, 200, 255 - 30 * i));
        // No diagonal touches this corner, so it adds a second colour to the glyph and stretches
        // its ink up to row 0.
        set.SetPixel(g, 4, 0, 0xFF123456u);
    }
    return set;
}

// A BMFont of several pages with kerning: the tiny BDF font, two pairs
// kerned, written on pages of 4 x 4 pixels into `folder`.
Result<GlyphSet> KernedBmFont(const QString& folder) {
    Result<GlyphSet> set = BdfReader::Read(FontioFixtures::TinyBdf(), "t.bdf", "t");
    if (!set) return set;
    // givesBackTheSameFont counts these two pairs once the font has been through the BMFont files
    // and the font folder; a pair added or removed here changes the number it expects.
    set.Value().Shape.Kerning.insert(FontShape::KerningKey(U'A', U'g'), -1);
    set.Value().Shape.Kerning.insert(FontShape::KerningKey(U'\'', U'A'), 2);
    BmFontWriter::Options pages;
    // With a limit of 1024 the ink of this font takes a page of 8 x 4, as
    // exportsTheSpaceAndTheBaseline shows, so a limit of 4 makes the writer use further pages.
    pages.PageSide = 4;
    // Write hands back a value only on failure, so it is passed on as the error of this result and
    // nothing is read back.
    if (auto failure = BmFontWriter::Write(set.Value(), folder, "kerned", false, pages)) {
        return *failure;
    }
    return FontImport::Read(folder + "/kerned.fnt");
}

// Turns a source name of the data table into a glyph set. A name other than bdf, psf and bmfont,
// such as coloured, falls through to ColouredSet. The bmfont source writes its files into a folder
// of its own, apart from the "fonts" and "out" folders that the test fills later.
Result<GlyphSet> SourceSet(const QString& kind, const QTemporaryDir& dir) {
    if (kind == u"bdf") return BdfReader::Read(FontioFixtures::TinyBdf(), "t.bdf", "t");
    if (kind == u"psf") return PsfReader::Read(FontioFixtures::TinyPsf2(), "t.psf", "t");
    if (kind == u"bmfont") return KernedBmFont(dir.filePath("source"));
    return ColouredSet();
}

// The set as the catalogue holds it: written as a folder and read back.
GlyphSet ThroughFolder(const GlyphSet& set, const QString& fonts, const QString& name) {
    // A failed write gives a default set, so the failure shows up in the caller's comparison with
    // the set it expected.
    if (FontFolderWriter::Write(set, fonts, name, false)) return {};
    return FontFolderReader::Read(FontLoader::ReadFontDescriptor(fonts, name).Value()).Value();
}

// The same font as a typesetter sees it: every glyph's ink, advance and
// place against the pen and the baseline, the font's ascent and descent,
// the glyphs in any order (BDF keeps them in code-point order).
void CompareSets(const GlyphSet& actual, const GlyphSet& expected, bool inkOnly) {
    // The QCOMPARE and QVERIFY2 macros return from this helper alone when they fail: the test is
    // then marked as failed, but its caller goes on with the next statement.
    if (!inkOnly) QCOMPARE(actual.Coloured, expected.Coloured);
    GlyphPlacement::PlacedFont got = GlyphPlacement::Place(actual);
    GlyphPlacement::PlacedFont want = GlyphPlacement::Place(expected);
    // Sorting the two placed copies by character pairs them up by index. The sets themselves keep
    // their order, so a placed glyph must still be looked up in its set through Cell and not
    // through its index here.
    for (auto* font : {&got, &want}) {
        std::sort(font->Glyphs.begin(), font->Glyphs.end(),
                  [](const auto& a, const auto& b) { return a.Character < b.Character; });
    }
    QCOMPARE(got.Ascent, want.Ascent);
    QCOMPARE(got.Descent, want.Descent);
    // This has to come before the loop, which indexes both lists up to the size of the expected
    // one.
    QCOMPARE(got.Glyphs.size(), want.Glyphs.size());
    for (size_t i = 0; i < want.Glyphs.size(); ++i) {
        const GlyphPlacement::Placed& a = got.Glyphs[i];
        const GlyphPlacement::Placed& e = want.Glyphs[i];
        // At least four hexadecimal digits, padded with zeros: A becomes U+0041 in the failure
        // message.
        const QString glyph = QStringLiteral("U+%1").arg(quint32(e.Character), 4, 16, QChar(u'0'));
        QVERIFY2(a.Character == e.Character, qPrintable(glyph));
        // Equal ink sizes are a precondition of the pixel loop below, which walks both glyphs with
        // the width and height of the expected one.
        QVERIFY2(a.Advance == e.Advance && a.Ink.size() == e.Ink.size(),
                 qPrintable(QStringLiteral("%1: advance %2, ink %3 x %4 instead of %5, %6 x %7")
                                .arg(glyph)
                                .arg(a.Advance)
                                .arg(a.Ink.width())
                                .arg(a.Ink.height())
                                .arg(e.Advance)
                                .arg(e.Ink.width())
                                .arg(e.Ink.height())));
        // A glyph without ink, such as the space, has nothing to place, so its Left and Top are
        // not compared; its advance already was.
        if (e.Ink.isEmpty()) continue;
        QVERIFY2(a.Left == e.Left && a.Top == e.Top,
                 qPrintable(QStringLiteral("%1: ink at %2,%3 instead of %4,%5")
                                .arg(glyph)
                                .arg(a.Left)
                                .arg(a.Top)
                                .arg(e.Left)
                                .arg(e.Top)));
        for (int y = 0; y < e.Ink.height(); ++y) {
            for (int x = 0; x < e.Ink.width(); ++x) {
                // Ink is a rectangle within the glyph's own cell, so x and y count from the corner
                // of each ink. The two fonts may therefore have cells of different sizes, or ink
                // at different spots in them, and still be equal.
                const Rgb w = expected.Pixel(e.Cell, e.Ink.left() + x, e.Ink.top() + y);
                const Rgb g = actual.Pixel(a.Cell, a.Ink.left() + x, a.Ink.top() + y);
                // With inkOnly a pixel counts as ink when it is not 0, so a red pixel matches a
                // white one; otherwise the colours must be identical.
                if (inkOnly ? (g != 0) != (w != 0) : g != w) {
                    QFAIL(qPrintable(QStringLiteral("%1, ink pixel %2,%3: %4 instead of %5")
                                         .arg(glyph)
                                         .arg(x)
                                         .arg(y)
                                         .arg(g, 8, 16)
                                         .arg(w, 8, 16)));
                }
            }
        }
    }
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once per row and gets its columns through QFETCH by the
// names given there.
class RoundTripTest : public QObject {
    Q_OBJECT

private slots:
    void givesBackTheSameFont_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("format");
        // Four sources by two formats give eight rows, named like "bdf through bmfont".
        for (const char* source : {"bdf", "psf", "bmfont", "coloured"}) {
            for (const char* format : {"bmfont", "bdf"}) {
                QTest::addRow("%s through %s", source, format) << source << format;
            }
        }
    }
    // Each row takes the source through a font folder first, exports that set, imports the export
    // and compares, then repeats the comparison after a second trip through a folder. The
    // reference is the set from the first folder and not the one the source reader gave, because
    // the folder may add cells for aliases.
    void givesBackTheSameFont() {
        QFETCH(QString, source);
        QFETCH(QString, format);
        QTemporaryDir dir;
        const Result<GlyphSet> read = SourceSet(source, dir);
        // Error() is asked for only when there is one, hence the choice inside the message.
        QVERIFY2(read.Ok(), qPrintable(read.Ok() ? QString() : read.Error().WithPath()));
        const GlyphSet original = ThroughFolder(read.Value(), dir.filePath("fonts"), "F");
        // Characters drawn with another's glyph come back with cells of their own.
        QCOMPARE(original.Size(), read.Value().Size() + read.Value().Shape.Aliases.size());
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
        // BDF has ink and no colours; BMFont keeps them, and the kerning.
        CompareSets(back.Value(), original, format == u"bdf");
        if (format == u"bmfont") QCOMPARE(back.Value().Shape.Kerning, original.Shape.Kerning);
        // Makes sure the kerning comparison above is not one of two empty tables for this source:
        // both pairs must have survived the import and the folder.
        if (source == u"bmfont") QCOMPARE(original.Shape.Kerning.size(), 2);
        // And into the catalogue again, the same font.
        CompareSets(ThroughFolder(back.Value(), dir.filePath("fonts"), "G"), original,
                    format == u"bdf");
    }

    void packsPagesOfPowerOfTwoSides_data() {
        QTest::addColumn<int>("cells");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("pageSide");
        QTest::addColumn<QSize>("page");
        QTest::addColumn<int>("pages");
        // A width of 5 is rounded up to 8, while a height of 8 stays 8: no gap is needed between a
        // box and the edge of the page.
        QTest::newRow("one") << 1 << 5 << 8 << 1024 << QSize(8, 8) << 1;
        // With the gap a box takes 9 x 17. A side of 128 holds 14 across and 7 down, which is 98
        // places for 95 boxes; halving either side would leave too few.
        QTest::newRow("ascii 8x16") << 95 << 8 << 16 << 1024 << QSize(128, 128) << 1;
        QTest::newRow("unifont-sized, one page")
            << 57000 << 16 << 16 << int(BmFontWriter::kMaxPageSide) << QSize(4096, 4096) << 1;
        // At 17 pixels a box, 60 fit along a side of 1024, so a page holds 3600 and 57000 boxes
        // need 16 pages. On a side of 4096 there is room for 241, and 241 x 241 is 58081, enough
        // for one page.
        QTest::newRow("unifont-sized, pages of 1024")
            << 57000 << 16 << 16 << 1024 << QSize(1024, 1024) << 16;
        // Only one box of 100 fits across 128, so the three are stacked: 3 x 10 plus two gaps is
        // exactly 32.
        QTest::newRow("wide cells") << 3 << 100 << 10 << 1024 << QSize(128, 32) << 1;
    }
    void packsPagesOfPowerOfTwoSides() {
        QFETCH(int, cells);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, pageSide);
        QFETCH(QSize, page);
        QFETCH(int, pages);
        const std::vector<QSize> boxes(size_t(cells), QSize(width, height));
        const auto packing = BmFontWriter::Pack(boxes, pageSide);
        QVERIFY(packing);
        QCOMPARE(packing->Page, page);
        QCOMPARE(packing->Pages, pages);
        // Every box on its page, a pixel apart from every other.
        std::vector<std::vector<char>> used(
            size_t(pages), std::vector<char>(size_t(page.width() * page.height())));
        for (const auto& [onPage, at] : packing->Places) {
            const QRect box(at, QSize(width, height));
            QVERIFY(QRect(QPoint(), page).contains(box));
            std::vector<char>& taken = used[size_t(onPage)];
            // QRect::bottom() and right() are the last pixels inside, so + 1 reaches the gap row
            // and column, clipped at the page's edge. A box 8 wide at x = 0 marks columns 0 to 8,
            // and a later neighbour on its right may start at 9.
            for (int y = box.top(); y <= box.bottom() + 1 && y < page.height(); ++y) {
                for (int x = box.left(); x <= box.right() + 1 && x < page.width(); ++x) {
                    char& pixel = taken[size_t(y * page.width() + x)];
                    // Only the box's own pixels must still be free. Gaps of neighbouring boxes may
                    // overlap, so marking a gap pixel twice is no failure.
                    if (box.contains(x, y)) QVERIFY(pixel == 0);
                    pixel = 1;
                }
            }
        }
    }

    void aGlyphLargerThanAPageIsRefused() {
        // One box wider than the page side, 40 against 32, makes the whole packing fail, although
        // the other box would fit.
        QVERIFY(!BmFontWriter::Pack({QSize(3, 3), QSize(40, 8)}, 32));
    }

    void exportsTheSpaceAndTheBaseline() {
        const Result<GlyphSet> set = BdfReader::Read(FontioFixtures::TinyBdf(), "t.bdf", "t");
        QVERIFY(set.Ok());
        const GlyphPlacement::PlacedFont font = GlyphPlacement::Place(set.Value());
        std::vector<QSize> boxes;
        // One box per placed glyph in the order of font.Glyphs, so that the places in the packing
        // line up with the glyphs given to Text.
        for (const auto& glyph : font.Glyphs) boxes.push_back(glyph.Ink.size());
        const auto packing = BmFontWriter::Pack(boxes, 1024);
        const QByteArray text = BmFontWriter::Text(set.Value(), font, "Tiny", *packing,
                                                   {"Tiny.png"}, BmFontWriter::Form::Text);
        // The baseline and advances the source gave; each glyph its ink's box.
        QVERIFY2(text.contains("common lineHeight=8 base=6 scaleW=8 scaleH=4 pages=1"), text);
        // The space has no ink and so an empty box, but it must still be written, or its advance
        // of 5 would be lost.
        QVERIFY(text.contains(
            "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0"));
        // BMFont measures yoffset down from the top of the line. The ink of g ends 2 below the
        // baseline and is 4 high, so its top is 2 above it, and 6 - 2 gives 4.
        QVERIFY2(text.contains("width=2 height=4 xoffset=0 yoffset=4 xadvance=5 page=0"), text);
        QVERIFY2(text.contains("width=1 height=2 xoffset=4 yoffset=0 xadvance=4 page=0"), text);
        const QByteArray bdf = BdfWriter::Text(set.Value(), "Tiny");
        // The box runs from 2 below the baseline to 6 above it, 8 rows in all, and its 5 columns
        // take in the apostrophe's ink at x = 4.
        QVERIFY2(bdf.contains("FONTBOUNDINGBOX 5 8 0 -2\n"), bdf);
        QVERIFY(bdf.contains("FONT_ASCENT 6\nFONT_DESCENT 2\n"));
        // SWIDTH is the advance in thousandths of the font's size: 5 x 1000 / 8 is 625 here, and 4
        // gives 500 for the apostrophe below.
        QVERIFY(
            bdf.contains("STARTCHAR U+0067\nENCODING 103\nSWIDTH 625 0\nDWIDTH 5 0\n"
                         "BBX 2 4 0 -2\n"));
        QVERIFY(bdf.contains("ENCODING 39\nSWIDTH 500 0\nDWIDTH 4 0\nBBX 1 2 4 4\n"));
    }

    // A font exported with an outline baked in states the outline's width as
    // its outline thickness, in every form; without one, 0 as before.
    void statesTheBakedOutline_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("outline");  // 0: none baked
        QTest::addColumn<QString>("stated");
        // The line break in the expected text ties the number down: outline=1 would otherwise be
        // found in outline=10 as well.
        QTest::newRow("text, none") << int(BmFontWriter::Form::Text) << 0 << "outline=0\n";
        QTest::newRow("text, 1") << int(BmFontWriter::Form::Text) << 1 << "outline=1\n";
        QTest::newRow("text, 3") << int(BmFontWriter::Form::Text) << 3 << "outline=3\n";
        QTest::newRow("xml, 2") << int(BmFontWriter::Form::Xml) << 2 << "outline=\"2\"";
        QTest::newRow("json, 2") << int(BmFontWriter::Form::Json) << 2 << "\"outline\":2";
        QTest::newRow("json, none") << int(BmFontWriter::Form::Json) << 0 << "\"outline\":0";
    }
    void statesTheBakedOutline() {
        QFETCH(int, form);
        QFETCH(int, outline);
        QFETCH(QString, stated);
        Result<GlyphSet> set = BdfReader::Read(FontioFixtures::TinyBdf(), "t.bdf", "t");
        QVERIFY(set.Ok());
        RenderSettings effects;
        effects.CharGap = 1;
        if (outline > 0) {
            effects.Outline = OutlineEffect{RgbColour(255, 0, 0), qint16(outline), true};
        } else {
            // The rows without an outline still bake an effect, so they show that a shadow does
            // not count as outline thickness.
            effects.Shadow = ShadowEffect{RgbColour(0, 0, 255), 1, 1};
        }
        // Text is not given the effects, so the outline's width has to travel with the baked set.
        // Placing and packing follow the baking because they must measure the baked ink.
        set = BakedLettering::Bake(set.Value(), effects);
        QVERIFY(set.Ok());
        const GlyphPlacement::PlacedFont font = GlyphPlacement::Place(set.Value());
        std::vector<QSize> boxes;
        for (const auto& glyph : font.Glyphs) boxes.push_back(glyph.Ink.size());
        const auto packing = BmFontWriter::Pack(boxes, 1024);
        QVERIFY(packing);
        QByteArray text = BmFontWriter::Text(set.Value(), font, "Tiny", *packing, {"Tiny.png"},
                                             BmFontWriter::Form(form));
        // Spaces are dropped here and from the expected text, so the spacing of the JSON does not
        // matter. Line breaks stay, as the text rows need them.
        text.replace(" ", "").replace("\r", "");
        QVERIFY2(text.contains(stated.toUtf8().replace(" ", "")), text.left(400));
    }

    // Glyphs go out in code-point order whatever the strip's order, the
    // copies that shared characters get among them.
    void writesBdfGlyphsInCodePointOrder() {
        GlyphSet set = ColouredSet();  // A, ж, U+1F600, z
        // Б shares the glyph of ж here. After the folder it has a cell of its own, added out of
        // order, and must come out just before ж.
        set.Shape.Aliases.insert(U'Б', U'ж');
        QTemporaryDir dir;
        const GlyphSet read = ThroughFolder(set, dir.filePath("fonts"), "Order");
        QList<qint64> codes;
        for (const QByteArray& line : BdfWriter::Text(read, "Order").split('\n')) {
            // "ENCODING " is nine characters long, so mid(9) leaves the number.
            if (line.startsWith("ENCODING ")) codes.append(line.mid(9).toLongLong());
        }
        // The set has no glyph for the space, yet 0x20 leads the list: the export adds it.
        QCOMPARE(codes, (QList<qint64>{0x20, 'A', 'z', 0x411, 0x436, 0x1F600}));
    }
};

GLYPHORIA_REGISTER_TEST(RoundTripTest);
#include "RoundTripTest.moc"
