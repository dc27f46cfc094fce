// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "FontioFixtures.h"
#include "TestRegistry.h"
#include "fontio/FontImport.h"

namespace FontImport = glyphoria::FontImport;
using glyphoria::GlyphSet;
using glyphoria::Result;
namespace FontioFixtures = glyphoria_test::FontioFixtures;

namespace {

// Draws art rows ("#" ink) into a page at (left, top) in the colour.
void Draw(QImage& page, int left, int top, const QStringList& rows, QRgb colour = 0xFFFFFFFFu) {
    // Characters other than "#" leave the page as it was, so the caller must fill the page first.
    for (int y = 0; y < rows.size(); ++y) {
        for (int x = 0; x < rows[y].size(); ++x) {
            if (rows[y][x] == u'#') page.setPixel(left + x, top + y, colour);
        }
    }
}

// Two pages: "A" on page 0; "b" and "j" on page 1, "j" reaching below the line.
QByteArray TwoPageFont(const QString& folder, QRgb colour = 0xFFFFFFFFu) {
    QImage first(8, 8, QImage::Format_ARGB32);
    first.fill(Qt::transparent);
    Draw(first, 0, 0, {".#.", "#.#", "###", "#.#"}, colour);
    first.save(folder + "/two_0.png");
    QImage second(8, 8, QImage::Format_ARGB32);
    second.fill(Qt::transparent);
    Draw(second, 2, 1, {"#.", "#.", "##", "#.", "##"}, colour);
    Draw(second, 5, 0, {".#", "..", ".#", ".#"}, colour);
    second.save(folder + "/sub/two_1.png");
    return "info face=\"Two\" size=6 bold=0 italic=0 unicode=1 padding=0,0,0,0 spacing=1,1\n"
           "common lineHeight=6 base=5 scaleW=8 scaleH=8 pages=2 packed=0\n"
           "page id=0 file=\"two_0.png\"\n"
           "page id=1 file=\"sub/two_1.png\"\n"
           "chars count=4\n"
           "char id=65   x=0 y=0 width=3 height=4 xoffset=0 yoffset=1 xadvance=4 page=0 chnl=15\n"
           "char id=98   x=2 y=1 width=2 height=5 xoffset=1 yoffset=0 xadvance=3 page=1 chnl=15\n"
           "char id=106  x=5 y=0 width=2 height=4 xoffset=1 yoffset=3 xadvance=4 page=1 chnl=15\n"
           "char id=32   x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4 page=0 chnl=15\n"
           "kernings count=1\n"
           "kerning first=65 second=106 amount=-1\n";
}

// The text is written beside the pages because their file names are relative to the font's folder.
// A second call on the same folder overwrites the text and reads the pages as they are by then.
Result<GlyphSet> ReadFrom(const QTemporaryDir& dir, const QByteArray& text) {
    FontioFixtures::WriteFile(dir.filePath("two.fnt"), text);
    return FontImport::Read(dir.filePath("two.fnt"));
}

}  // namespace

class BmFontReaderTest : public QObject {
    Q_OBJECT

private slots:
    // What engines space the glyphs by: advances, offsets against the line's
    // top and base, kerning; and the names.
    void keepsTheMetricsKerningAndNames() {
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("sub");
        QByteArray text = TwoPageFont(dir.path());
        text.replace("bold=0 italic=0", "bold=1 italic=1");
        const Result<GlyphSet> set = ReadFrom(dir, text);
        QVERIFY(set.Ok());
        const glyphoria::FontShape& shape = set.Value().Shape;
        QCOMPARE(set.Value().Name, QStringLiteral("Two Bold Italic 6"));
        QCOMPARE(shape.Family, QStringLiteral("Two"));
        QVERIFY(shape.HasMetrics);
        QCOMPARE(shape.Ascent, 5);
        QCOMPARE(shape.Descent, 1);
        // Every cell's top-left lies at the line's top and the pen: 5 rows
        // above the baseline.
        QCOMPARE(shape.MetricsOf(U'A'), (glyphoria::GlyphMetrics{4, 0, 5}));
        QCOMPARE(shape.MetricsOf(U'b'), (glyphoria::GlyphMetrics{3, 0, 5}));
        QCOMPARE(shape.MetricsOf(U'j'), (glyphoria::GlyphMetrics{4, 0, 5}));
        QCOMPARE(shape.MetricsOf(U' ').Advance, 4);
        QCOMPARE(shape.KerningOf(U'A', U'j'), -1);
        QCOMPARE(shape.Kerning.size(), 1);
    }

    void placesGlyphsFromBothPagesOnTheBaseline() {
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("sub");
        const Result<GlyphSet> set = ReadFrom(dir, TwoPageFont(dir.path()));
        QVERIFY2(set.Ok(), qPrintable(set.Ok() ? QString() : set.Error().WithPath()));
        const GlyphSet& font = set.Value();
        QCOMPARE(font.Text(), QStringLiteral("Abj"));
        QCOMPARE(font.Name, QStringLiteral("Two 6"));
        // The line is 6 high; "j" reaches row 7.
        QCOMPARE(font.Width(), 4);
        QCOMPARE(font.Height(), 7);
        QCOMPARE(font.Coloured, false);
        QCOMPARE(font.Narrower, qsizetype(1));
        QCOMPARE(FontioFixtures::Art(font, 0),
                 FontioFixtures::Art({"....", ".#..", "#.#.", "###.", "#.#.", "....", "...."}));
        QCOMPARE(FontioFixtures::Art(font, 1),
                 FontioFixtures::Art({".#..", ".#..", ".##.", ".#..", ".##.", "....", "...."}));
        QCOMPARE(FontioFixtures::Art(font, 2),
                 FontioFixtures::Art({"....", "....", "....", "..#.", "....", "..#.", "..#."}));
    }

    void keepsColouredGlyphsColoured() {
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("sub");
        QByteArray text = TwoPageFont(dir.path(), 0xFF20C040u);
        const Result<GlyphSet> single = ReadFrom(dir, text);
        QVERIFY(single.Ok());
        // One ink colour: a one-colour font, its ink white.
        QCOMPARE(single.Value().Coloured, false);
        QCOMPARE(single.Value().Pixel(0, 1, 1), 0xFFFFFFFFu);
        QImage page(dir.filePath("two_0.png"));
        // Recolours the tip of "A" in the saved page, so that the glyph now holds two ink colours.
        // With yoffset=1, page pixel (1, 0) becomes cell pixel (1, 1), which is checked below.
        page.setPixel(1, 0, 0xFFFF0000u);
        page.save(dir.filePath("two_0.png"));
        const Result<GlyphSet> two = ReadFrom(dir, text);
        QVERIFY(two.Ok());
        QCOMPARE(two.Value().Coloured, true);
        QCOMPARE(two.Value().Pixel(0, 1, 1), 0xFFFF0000u);
        // Page pixel (0, 1) was not touched and must keep the first colour: once the font is
        // coloured, its ink is no longer turned white.
        QCOMPARE(two.Value().Pixel(0, 0, 2), 0xFF20C040u);
    }

    void readsOneBitPages() {
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("sub");
        const QByteArray text = TwoPageFont(dir.path());
        QImage page(8, 8, QImage::Format_Mono);
        page.setColorTable({0x00000000u, 0xFFFFFFFFu});
        page.fill(0);
        Draw(page, 0, 0, {"#.#", ".#.", "#.#", "..#"}, 1);
        QVERIFY(page.save(dir.filePath("two_0.png")));
        const Result<GlyphSet> set = ReadFrom(dir, text);
        QVERIFY2(set.Ok(), qPrintable(set.Ok() ? QString() : set.Error().WithPath()));
        QCOMPARE(FontioFixtures::Art(set.Value(), FontioFixtures::Find(set.Value(), U'A')),
                 FontioFixtures::Art({"....", "#.#.", ".#..", "#.#.", "..#.", "....", "...."}));
    }

    void decodesEachPageFileOnceWithinABudget_data() {
        QTest::addColumn<int>("files");
        QTest::addColumn<QString>("message");
        // 40 pages of one picture of 16 MB decoded: once, not 40 times.
        QTest::newRow("one file for every page") << 1 << QString();
        QTest::newRow("distinct files beyond the budget")
            << 40
            << "@/many.fnt: line 11: page 8: @/p8.png: the pages decode to more than 128 MB "
               "together";
    }
    void decodesEachPageFileOnceWithinABudget() {
        QFETCH(int, files);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QImage picture(8192, 2048, QImage::Format_Grayscale8);
        picture.fill(0);
        QVERIFY(picture.save(dir.filePath("p0.png")));
        for (int i = 1; i < files; ++i)
            QVERIFY(QFile::copy(dir.filePath("p0.png"),
                                dir.filePath(QStringLiteral("p%1.png").arg(i))));
        QByteArray text = "info face=\"Many\" size=4\ncommon lineHeight=4 base=3 pages=40\n";
        for (int i = 0; i < 40; ++i)
            text += QStringLiteral("page id=%1 file=\"p%2.png\"\n").arg(i).arg(i % files).toUtf8();
        for (int i = 0; i < 40; ++i) {
            text += QStringLiteral("char id=%1 x=0 y=0 width=2 height=2 page=%2\n")
                        .arg(0x41 + i)
                        .arg(i)
                        .toUtf8();
        }
        FontioFixtures::WriteFile(dir.filePath("many.fnt"), text);
        const Result<GlyphSet> set = FontImport::Read(dir.filePath("many.fnt"));
        if (message.isEmpty()) {
            QVERIFY2(set.Ok(), qPrintable(set.Ok() ? QString() : set.Error().WithPath()));
            QCOMPARE(set.Value().Size(), 40);
        } else {
            QVERIFY(!set.Ok());
            QCOMPARE(set.Error().WithPath(), message.replace(u'@', dir.path()));
        }
    }

    void refusesPagesLinkedFromOutsideTheFolder_data() {
        QTest::addColumn<bool>("outside");
        QTest::newRow("link within the folder") << false;
        QTest::newRow("link to another folder") << true;
    }
    void refusesPagesLinkedFromOutsideTheFolder() {
        QFETCH(bool, outside);
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        QDir(dir.path()).mkdir("sub");
        const QByteArray text = TwoPageFont(dir.path());
        const QString target =
            outside ? elsewhere.filePath("page.png") : dir.filePath("sub/two_1.png");
        if (outside) QVERIFY(QFile::copy(dir.filePath("sub/two_1.png"), target));
        QVERIFY(QFile::link(target, dir.filePath("link.png")));
        const Result<GlyphSet> set =
            ReadFrom(dir, QByteArray(text).replace("sub/two_1.png", "link.png"));
        if (!outside) {
            QVERIFY2(set.Ok(), qPrintable(set.Ok() ? QString() : set.Error().WithPath()));
            return;
        }
        QVERIFY(!set.Ok());
        QCOMPARE(set.Error().WithPath(),
                 dir.filePath("two.fnt") +
                     ": line 4: the page file \"link.png\" lies outside the font's folder");
    }

    void reportsFaultsWithTheirLine_data() {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing page")
            << QByteArray("sub/two_1.png") << QByteArray("sub/none.png")
            << "@/two.fnt: line 4: page 1: @/sub/none.png: file not found";
        QTest::newRow("page outside the folder")
            << QByteArray("sub/two_1.png") << QByteArray("../two_1.png")
            << "@/two.fnt: line 4: the page file \"../two_1.png\" lies outside the font's folder";
        QTest::newRow("absolute page") << QByteArray("sub/two_1.png") << QByteArray("/etc/passwd")
                                       << "@/two.fnt: line 4: the page file \"/etc/passwd\" lies "
                                          "outside the font's folder";
        QTest::newRow("page that is no picture")
            << QByteArray("sub/two_1.png") << QByteArray("two.fnt")
            << "@/two.fnt: line 4: page 1: @/two.fnt: not a usable picture: it is no BMP, PNG or "
               "GIF "
               "picture";
        QTest::newRow("page that is a folder")
            << QByteArray("sub/two_1.png") << QByteArray("sub")
            << "@/two.fnt: line 4: page 1: @/sub: is a folder, not a file";
        QTest::newRow("box outside the page")
            << QByteArray("x=5 y=0") << QByteArray("x=7 y=0")
            << "@/two.fnt: line 8: char 106's box 7,0 2 x 4 lies outside page 1 (8 x 8)";
        QTest::newRow("unnamed page") << QByteArray("page id=1") << QByteArray("page id=2")
                                      << "@/two.fnt: line 7: char 98 is on page 1, which no page "
                                         "line names";
        QTest::newRow("bad number")
            << QByteArray("width=3") << QByteArray("width=three")
            << "@/two.fnt: line 6: width=three is not a whole number from 0 "
               "to 4096";
        QTest::newRow("missing field")
            << QByteArray("x=2 y=1 ") << QByteArray("x=2 ") << "@/two.fnt: line 7: char has no y";
        QTest::newRow("no common") << QByteArray("common") << QByteArray("nothing")
                                   << "@/two.fnt: no common line with lineHeight";
    }
    void reportsFaultsWithTheirLine() {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("sub");
        const Result<GlyphSet> set = ReadFrom(dir, TwoPageFont(dir.path()).replace(from, to));
        QVERIFY(!set.Ok());
        QCOMPARE(set.Error().WithPath(), message.replace(u'@', dir.path()));
    }
};

GLYPHORIA_REGISTER_TEST(BmFontReaderTest);
#include "BmFontReaderTest.moc"
