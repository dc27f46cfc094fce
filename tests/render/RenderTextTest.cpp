// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "FixtureFont.h"
#include "FixtureSettings.h"
#include "TestRegistry.h"
#include "render/RenderSurfaces.h"
#include "render/StripCache.h"

using namespace glyphoria;

using fixture::kPictureBack;
using fixture::kSettingsBack;

namespace {

// Cells 3 x 3, odd like most hand-made fonts; A occurs twice (the second cell
// is cyan and must never show), every cell has a key pixel in its middle, and
// row 0, the separators and a row below the cells are filled with junk.
const QStringList kGridStrip = {
    "xxxxxxxxxxxxxxxxxxx",  // row 0: never read
    "rrrxbbbxyyyxcccxooo",  // A B Z A Ж
    "r.rxb.bxy.yxcccxo.o",  //
    "rrrxbbbxyyyxcccxooo",  //
    "xxxxxxxxxxxxxxxxxxx",  // below the cells: never read
};
// The position in this string selects the cell: character i starts at strip column 4 * i, three
// columns of ink and one separator. Z has index 2 and so columns 8 to 10.
const QString kGridCharset = QStringLiteral("ABZAЖ");

// Keeps the outcome together with the surfaces, so a test can still inspect the picture after a
// failure, or the unmagnified drawing after a zoomed render.
struct Rendered {
    std::optional<Failure> Failed;
    RenderSurfaces Surfaces;
};

// Renders into an output picture of the given size whose own back colour is
// kPictureBack, so cleared pixels and key pixels tell apart.
std::unique_ptr<Rendered> Render(const QString& text, const FontRecord& font,
                                 const RenderSettings& settings, int width, int height) {
    auto rendered = std::make_unique<Rendered>();
    rendered->Surfaces.Output.Resize(width, height);
    rendered->Surfaces.Output.SetBackColor(kPictureBack);
    rendered->Failed = RenderText(text, font, settings, rendered->Surfaces);
    return rendered;
}

QStringList RenderRows(const QString& text, const FontRecord& font, const RenderSettings& settings,
                       int width, int height) {
    // A failed render returns its description as the only row, so the comparison with the expected
    // rows fails and prints the reason.
    const auto rendered = Render(text, font, settings, width, height);
    if (rendered->Failed) return {rendered->Failed->Description};
    return fixture::Rows(rendered->Surfaces.Output.Image());
}

// The underscore stands for kPictureBack, the colour of a cleared pixel, while the minus sign in
// expected rows is a key pixel shown in the settings' back colour.
QStringList Blank(int width, int height) { return QStringList(height, QString(width, u'_')); }

}  // namespace

// Checks RenderText against pictures written out by hand, one letter a pixel. The grid font is
// written once and shared; tests that need another compare mode or strip path change a copy of its
// record. Most tests start from fixture::Settings(), where both margins and both gaps are 1, so a
// 3 x 3 cell steps by 4 in each direction.
class RenderTextTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    FontRecord grid_;

private slots:
    // Qt Test runs this slot before the test functions, and a failure here keeps them from
    // running, so grid_ is ready whenever a test uses it.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        grid_ = fixture::WriteFont(dir_.filePath("grid"), fixture::Picture(kGridStrip), 3, 3,
                                   kGridCharset);
    }

    void placesCharacters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("compareMode");
        QTest::addColumn<QStringList>("expected");

        // A starts at the margin, column 1, and B at 1 + 3 + 1 = 5. The second line starts at row
        // 5 by the same sum.
        const QStringList abz = {
            "__________",  //
            "_rrr_bbb__",  //
            "_r-r_b-b__",  //
            "_rrr_bbb__",  //
            "__________",  //
            "_yyy______",  //
            "_y-y______",  //
            "_yyy______",  //
            "__________",
        };
        // Keeps the first line of glyphs and the row under it, and blanks the rows of the second
        // line.
        QStringList ab = abz.mid(0, 5) + Blank(10, 4);
        QStringList az = abz;
        // Cuts B out of the first line: four characters hold the margin and A, and six underscores
        // restore the width of 10.
        for (int y = 1; y <= 3; ++y) az[y] = az[y].left(4) + "______";

        QTest::newRow("A B CR LF Z") << "AB\r\nZ" << 1 << abz;
        QTest::newRow("lone LF starts no line") << "A\nB" << 1 << ab;
        QTest::newRow("LF-only line breaks stay on one line") << "\nA\n\nB\n" << 1 << ab;
        QTest::newRow("lone CR starts a line") << "A\rZ" << 1 << az;
        QTest::newRow("missing character leaves no gap") << "AqB" << 1 << ab;
        QTest::newRow("first occurrence of a repeated character") << "A\r\nZ" << 1 << az;
        QTest::newRow("text compare: small letter drawn with capital") << "ab\r\nz" << 1 << abz;
        // Skipped letters take no room, so A and B land exactly where they do without the small
        // letters between them.
        QTest::newRow("binary compare: small letters skipped") << "aAbB\r\nzZ" << 0 << abz;
        QTest::newRow("empty text") << "" << 1 << Blank(10, 9);
        QTest::newRow("only unknown characters") << "q\tq" << 0 << Blank(10, 9);

        // The space is not in the charset and still advances by a full cell and gap, unlike an
        // unknown character: A moves from column 1 to 1 + 4 = 5.
        QStringList spaced = Blank(10, 9);
        spaced[1] = "_____rrr__";
        spaced[2] = "_____r-r__";
        spaced[3] = "_____rrr__";
        QTest::newRow("a leading space indents one cell") << " A" << 1 << spaced;

        // The cells of A and Ж have the same shape, so only the colour letter has to change.
        QStringList cyrillic = spaced;
        for (QString& row : cyrillic) row.replace(u'r', u'o');
        QTest::newRow("text compare: ж drawn with Ж") << " ж" << 1 << cyrillic;
        QTest::newRow("binary compare: Ж itself") << " Ж" << 0 << cyrillic;
        // The small letter adds nothing to the position, so the capital stands right after the
        // space, as in the row above.
        QTest::newRow("binary compare: ж skipped") << " жЖ" << 0 << cyrillic;
    }
    void placesCharacters() {
        QFETCH(QString, text);
        QFETCH(int, compareMode);
        QFETCH(QStringList, expected);
        // Works on a copy, so the compare mode of one row does not reach the shared font.
        FontRecord font = grid_;
        font.CompareMode = static_cast<Comparison>(compareMode);
        QCOMPARE(RenderRows(text, font, fixture::Settings(), 10, 9), expected);
    }

    // NoIndents makes both gaps count as 0 while the margins stay. B starts at 1 + 3 = 4, where a
    // gap of 3 would put it at 7, and the second line starts at row 4.
    void noIndentsIgnoresOddGaps() {
        RenderSettings settings = fixture::Settings();
        settings.NoIndents = true;
        settings.CharGap = 3;
        settings.LineGap = 5;
        const QStringList expected = {
            "________",  //
            "_rrrbbb_",  //
            "_r-rb-b_",  //
            "_rrrbbb_",  //
            "_yyy____",  //
            "_y-y____",  //
            "_yyy____",  //
            "________",
        };
        QCOMPARE(RenderRows("AB\r\nZ", grid_, settings, 8, 8), expected);
    }

    // A gap of -2 leaves a step of 1 in both directions: A covers columns 1 to 3, B columns 2 to
    // 4, and Z starts one row below A. Cells are drawn in text order, so the expected picture
    // depends on that order, and a key pixel is painted in the back colour instead of letting the
    // earlier cell show through.
    void laterCellsCoverEarlierOnes() {
        RenderSettings settings = fixture::Settings();
        settings.CharGap = -2;
        settings.LineGap = -2;
        // B's key pixel covers A's red; Z covers both, its key pixel too.
        const QStringList expected = {
            "_______",  //
            "_rbbb__",  //
            "_yyyb__",  //
            "_y-yb__",  //
            "_yyy___",  //
            "_______",
        };
        QCOMPARE(RenderRows("AB\r\nZ", grid_, settings, 7, 6), expected);
    }

    // B covers columns -2 to 0 and rows -1 to 1. Only its right column is left inside, in the
    // cell's middle and bottom rows.
    void negativeMarginsClip() {
        RenderSettings settings = fixture::Settings();
        settings.LeftMargin = -2;
        settings.UpperMargin = -1;
        QCOMPARE(RenderRows("B", grid_, settings, 3, 3), QStringList({"b__", "b__", "___"}));
    }

    // The second B starts at column 5, the last of the picture, so one column of it shows. A
    // stands three lines further down, at row 1 + 3 * 4 = 13, far below the four rows.
    void cellsBeyondThePictureAreDropped() {
        RenderSettings settings = fixture::Settings();
        QCOMPARE(RenderRows("BBBBBBBBBBBBBBBBBBBBBBBBBBBBB\r\n\r\n\r\nA", grid_, settings, 6, 4),
                 QStringList({"______", "_bbb_b", "_b-b_b", "_bbb_b"}));
    }

    void zoomTwoMakesBlocks() {
        // A one-pixel font: the strip's first row is the unread row 0, the second is the whole
        // cell.
        const FontRecord dot =
            fixture::WriteFont(dir_.filePath("dot"), fixture::Picture({"x", "r"}), 1, 1, "A");
        RenderSettings settings = fixture::Settings();
        settings.LeftMargin = 5;
        settings.UpperMargin = 7;
        settings.Zoom = 2;
        const auto rendered = Render("A", dot, settings, 20, 20);
        QVERIFY(!rendered->Failed);
        const PixelImage picture = rendered->Surfaces.Output.Image();
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                // Zoom applies to the margins as well: drawing pixel (5, 7) becomes the block from
                // (10, 14) to (11, 15).
                const bool inBlock = x >= 10 && x <= 11 && y >= 14 && y <= 15;
                QCOMPARE(FromRgb(picture.Pixel(x, y)),
                         inBlock ? RgbColour(255, 0, 0) : kPictureBack);
            }
        }
        // buffer keeps the unmagnified drawing.
        const PixelImage drawing = rendered->Surfaces.Drawing.Image();
        QCOMPARE(drawing.Size(), QSize(20, 20));
        QCOMPARE(FromRgb(drawing.Pixel(5, 7)), RgbColour(255, 0, 0));
        // This point is inside the magnified block of the output, so finding it clear here shows
        // that the drawing was not enlarged in place.
        QCOMPARE(FromRgb(drawing.Pixel(10, 14)), kPictureBack);
    }

    // At zoom 10 a 30 x 20 picture shows only drawing columns 0 to 2 and rows 0 and 1. Column 0
    // and row 0 are margin, which leaves room for one A and one B. The second line would start at
    // drawing row 1 + 1 + 1 = 3 and is out of view.
    void zoomTenKeepsTheTopLeft() {
        const FontRecord dots =
            fixture::WriteFont(dir_.filePath("dots"), fixture::Picture({"xxx", "rxb"}), 1, 1, "AB");
        RenderSettings settings = fixture::Settings();
        settings.CharGap = 0;
        settings.Zoom = 10;
        QStringList expected = Blank(30, 20);
        for (int y = 10; y < 20; ++y)
            expected[y] = QString(10, u'_') + QString(10, u'r') + QString(10, u'b');
        // Everything right of drawing column 2 lies beyond the magnified view.
        QCOMPARE(RenderRows("ABABAB\r\nBBBB", dots, settings, 30, 20), expected);
    }

    // The darker the strip pixel, the more the fore colour is raised. White leaves (100, 50, 0) as
    // it is and grey 128 doubles it to (200, 100, 0). Channels stop at 255, and a blue of 0 stays
    // 0 under any factor. Brightness 0 has to give a full colour too, and the key pixel takes the
    // settings' back colour untinted.
    void tintsFntGlyphs() {
        // White, grey 128, dark 30, black and near-black (brightness 0), a key pixel.
        const FontRecord fnt = fixture::WriteFont(
            dir_.filePath("fnt"), fixture::Picture({"xxxxxx", "wgdkn."}), 6, 1, "A", kFntFont);
        RenderSettings settings = fixture::Settings();
        settings.ForeColor = RgbColour(100, 50, 0);
        // Without margins, picture column x is strip column x, which lets the loop below compare
        // by index.
        settings.LeftMargin = 0;
        settings.UpperMargin = 0;
        const auto rendered = Render("A", fnt, settings, 6, 1);
        QVERIFY(!rendered->Failed);
        const PixelImage picture = rendered->Surfaces.Output.Image();
        const Colour expected[] = {RgbColour(100, 50, 0),  RgbColour(200, 100, 0),
                                   RgbColour(255, 255, 0), RgbColour(255, 255, 0),
                                   RgbColour(255, 255, 0), kSettingsBack};
        for (int x = 0; x < 6; ++x) QCOMPARE(FromRgb(picture.Pixel(x, 0)), expected[x]);
    }

    // Here black is the font's key colour, so the black pixel shows the back colour. The dot, the
    // usual key of the fixture fonts, is an ordinary colour for this font and is drawn unchanged.
    void picKeepsColoursAndBlackIsNoKeyUnlessSaid() {
        const PixelImage strip = fixture::Picture({"xxxx", "kgd."});
        const FontRecord blackKey = fixture::WriteFont(dir_.filePath("pic-black-key"), strip, 4, 1,
                                                       "A", kPicFont, RgbColour(0, 0, 0));
        RenderSettings settings = fixture::Settings();
        settings.LeftMargin = 0;
        settings.UpperMargin = 0;
        QCOMPARE(RenderRows("A", blackKey, settings, 4, 1), QStringList({"-gd."}));
    }

    void cellsBeyondANarrowStrip_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("outside");
        QTest::newRow("PIC: back colour") << int(kPicFont) << "-";
        // -1 splits into (-1, -1, 255): brightness 84, factor 3; white tripled is white.
        QTest::newRow("FNT: the outside value tinted") << int(kFntFont) << "w";
    }
    void cellsBeyondANarrowStrip() {
        QFETCH(int, kind);
        QFETCH(QString, outside);
        // Two cells of 3 x 3 need 7 x 4 pixels; this strip is 5 x 3.
        const FontRecord narrow = fixture::WriteFont(
            dir_.filePath(QStringLiteral("narrow%1").arg(kind)),
            fixture::Picture({"xxxxx", "wwwxw", "w.wxw"}), 3, 3, "AB", static_cast<FontKind>(kind));
        RenderSettings settings = fixture::Settings();
        settings.LeftMargin = 0;
        settings.UpperMargin = 0;
        settings.CharGap = 0;
        // A has strip columns 0 to 2, B columns 4 to 6, of which only column 4 exists. The strip
        // also ends before the third row of the cells. So the last two pixels of the upper rows
        // and the whole bottom row come from outside the strip.
        const QString o = outside;
        const QStringList expected = {"wwww" + o + o, "w-ww" + o + o, o + o + o + o + o + o};
        QCOMPARE(RenderRows("AB", narrow, settings, 6, 3), expected);
    }

    // The first render must leave ink in the picture; otherwise the blank picture after the
    // failure would not prove that RenderText clears it.
    void aMissingStripFailsWithThePictureCleared() {
        QTemporaryDir dir;
        FontRecord font =
            fixture::WriteFont(dir.filePath("f"), fixture::Picture(kGridStrip), 3, 3, kGridCharset);
        RenderSurfaces surfaces;
        surfaces.Output.SetBackColor(kPictureBack);
        QVERIFY(!RenderText("AAAA", font, fixture::Settings(), surfaces));
        QVERIFY(fixture::Rows(surfaces.Output.Image()).join("").contains(u'r'));

        // Same font record and same surfaces as before: the strip already loaded for the first
        // render must not hide that the file is gone.
        QVERIFY(QFile::remove(font.BitmapPath));
        const auto failure = RenderText("AAAA", font, fixture::Settings(), surfaces);
        QVERIFY(failure);
        QCOMPARE(failure->Code, int(kFileNotFound));
        QCOMPARE(failure->Path, font.BitmapPath);
        // The output was never resized here, so this also pins its default size of 453 x 293.
        QCOMPARE(fixture::Rows(surfaces.Output.Image()), Blank(453, 293));
    }

    // The file exists but cannot be decoded. The failure must name its path, and the picture must
    // be cleared as it is for a missing file.
    void anUnreadableStripFails() {
        QTemporaryDir dir;
        FontRecord font = grid_;
        font.BitmapPath = dir.filePath("font.bmp");
        QFile file(font.BitmapPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("BM not really a picture");
        // Closing writes out the buffered bytes, so the render finds them on disk.
        file.close();
        const auto rendered = Render("A", font, fixture::Settings(), 5, 5);
        QVERIFY(rendered->Failed);
        QCOMPARE(rendered->Failed->Path, font.BitmapPath);
        QCOMPARE(fixture::Rows(rendered->Surfaces.Output.Image()), Blank(5, 5));
    }

    void anEditedStripShowsAtTheNextRender() {
        QTemporaryDir dir;
        const FontRecord font =
            fixture::WriteFont(dir.filePath("f"), fixture::Picture({"x", "r"}), 1, 1, "A");
        RenderSettings settings = fixture::Settings();
        RenderSurfaces surfaces;
        surfaces.Output.Resize(3, 3);
        surfaces.Output.SetBackColor(kPictureBack);
        QVERIFY(!RenderText("A", font, settings, surfaces));
        QCOMPARE(fixture::Rows(surfaces.Output.Image()), QStringList({"___", "_r_", "___"}));
        // Overwrites the same path with a strip of the same size, so only the pixels tell the old
        // strip from the new one.
        fixture::WriteFont(dir.filePath("f"), fixture::Picture({"x", "b"}), 1, 1, "A");
        QVERIFY(!RenderText("A", font, settings, surfaces));
        QCOMPARE(fixture::Rows(surfaces.Output.Image()), QStringList({"___", "_b_", "___"}));
        // The strip box holds the whole strip: one column, and row 0 as well as the cell row.
        QCOMPARE(surfaces.Strip.Picture().Size(), QSize(1, 2));
    }

    // A strip of a byte a pixel shows in the strip box at four: again when
    // another strip comes, and when the first comes back; not converted at
    // every render while it stays the same.
    void theStripBoxFollowsACompactStrip() {
        FontRecord font = fixture::FontWith(QStringLiteral("A"), kTextCompare);
        font.GlyphWidth = 1;
        font.GlyphHeight = 1;
        font.KeyColor = fixture::kKey;
        // Nothing is written to this path. It only serves as the key under which the cache holds
        // the strip, so a render that went to the disk would fail.
        font.BitmapPath = dir_.filePath(QStringLiteral("held/font.bmp"));
        // Builds a 1 x 2 strip with two palette entries: index 0 is the key colour for the unread
        // top row, index 1 the ink of the single cell pixel.
        const auto indexed = [](Rgb ink) {
            PixelImage strip(1, 2, PixelImage::Format::Indexed8);
            strip.SetColourTable({ToRgb(fixture::kKey), ink});
            strip.SetPixelIndex(0, 0, 0);
            strip.SetPixelIndex(0, 1, 1);
            return strip;
        };
        const PixelImage red = indexed(ToRgb(fixture::ColourOf(u'r')));
        const PixelImage blue = indexed(ToRgb(fixture::ColourOf(u'b')));
        RenderSurfaces surfaces;
        surfaces.Output.Resize(3, 3);
        surfaces.Output.SetBackColor(kPictureBack);
        StripCache strips;
        for (const PixelImage& strip : {red, blue, red}) {
            // Each strip replaces the previous one under the same path, so the path alone cannot
            // tell RenderText that the strip has changed.
            strips.Hold(font.BitmapPath, strip);
            QVERIFY(!RenderText("A", font, fixture::Settings(), surfaces, &strips));
            QCOMPARE(surfaces.Strip.Picture(), strip.ConvertedTo(PixelImage::Format::Rgb32));
            QCOMPARE(surfaces.Strip.Picture().PixelFormat(), PixelImage::Format::Rgb32);
            // With margins of 1 the one-pixel glyph lands at column 1 of row 1.
            QCOMPARE(fixture::Rows(surfaces.Output.Image()).at(1).at(1),
                     strip == red ? u'r' : u'b');
        }
    }

    void textsBeyond32766CharactersAreDrawnInFull() {
        RenderSettings settings = fixture::Settings();
        // The step is 3 - 3 = 0. B comes after 40000 letters A, so a text cut off anywhere before
        // its end would leave A's red on top.
        settings.CharGap = -3;  // every cell on the same place: the last one shows
        const QString many = QString(40000, u'A') + u'B';
        QCOMPARE(RenderRows(many, grid_, settings, 5, 5),
                 QStringList({"_____", "_bbb_", "_b-b_", "_bbb_", "_____"}));
        // Line feeds do nothing however many there are.
        QCOMPARE(RenderRows(QString(40000, u'\n') + u'B', grid_, fixture::Settings(), 5, 5),
                 QStringList({"_____", "_bbb_", "_b-b_", "_bbb_", "_____"}));
        // Lines keep counting past 32767 too: with a line step of 0 they all meet.
        settings.CharGap = 1;
        settings.LineGap = -3;
        QCOMPARE(RenderRows(QString(40000, u'\r') + u'B', grid_, settings, 5, 5),
                 QStringList({"_____", "_bbb_", "_b-b_", "_bbb_", "_____"}));
    }
};

GLYPHORIA_REGISTER_TEST(RenderTextTest);
#include "RenderTextTest.moc"
