// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include <QDir>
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
           "char id=32   x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4 page=0 chnl=15\n";
}

Result<GlyphSet> ReadFrom(const QTemporaryDir& dir, const QByteArray& text) {
    FontioFixtures::WriteFile(dir.filePath("two.fnt"), text);
    return FontImport::Read(dir.filePath("two.fnt"));
}

}  // namespace

class BmFontReaderTest : public QObject {
    Q_OBJECT

private slots:
    void placesGlyphsFromBothPagesOnTheBaseline() {
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("sub");
        const Result<GlyphSet> set = ReadFrom(dir, TwoPageFont(dir.path()));
        QVERIFY2(set.Ok(), qPrintable(set.Ok() ? QString() : set.Error().WithPath()));
        const GlyphSet& font = set.Value();
        QCOMPARE(font.Text(), QStringLiteral("Abj"));
        QCOMPARE(font.Name, QStringLiteral("two"));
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
        page.setPixel(1, 0, 0xFFFF0000u);
        page.save(dir.filePath("two_0.png"));
        const Result<GlyphSet> two = ReadFrom(dir, text);
        QVERIFY(two.Ok());
        QCOMPARE(two.Value().Coloured, true);
        QCOMPARE(two.Value().Pixel(0, 1, 1), 0xFFFF0000u);
        QCOMPARE(two.Value().Pixel(0, 0, 2), 0xFF20C040u);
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
