// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "FixtureFont.h"
#include "TestRegistry.h"
#include "fonts/FontLoader.h"

using namespace glyphoria;

namespace {

// The 33 capitals come first and the 33 small letters after them, with Ё in its alphabetical
// place, so left(33) and right(33) cut out one case each. The row for the code abc builds its
// expected set that way, so the order and the length must both stay as they are.
const QString kCyrillic =
    QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя");
const QString kLatin = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

// Five CR LF lines: a 5 x 7 cell, the Latin letters, kind 1, the key colour 255,0,255 and
// comparison 0. Tests that need just a readable font use it too, and some rely on its height of 7.
const QByteArray kGoodDescriptor =
    "sz:5,7\r\nchrs:x2:\r\ntype:FNT\r\ncolor:255,0,255\r\ncomp:BIN\r\n";

}  // namespace

// Exercises the reading of one font.dat, the loading of a whole fonts directory into a
// SharedState, and the search for that directory. Qt Test runs each private slot as a test and
// calls the slot of the same name ending in _data first to fill its table. Each test that reads
// fonts builds its own temporary folder, so tests share no state and may run in any order.
class FontLoaderTest : public QObject {
    Q_OBJECT

private slots:
    // Each row must stream its values in the order and with the types of the columns. In the
    // expected values kind is 1 for FNT and 0 for PIC, and compareMode is 0 for BIN and 1 for
    // TEXT. The key colour is packed with red in the lowest byte.
    void readsDescriptors_data() {
        QTest::addColumn<QByteArray>("descriptor");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("charset");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("keyColor");
        QTest::addColumn<int>("compareMode");

        QTest::newRow("five lines") << kGoodDescriptor << 5 << 7 << kLatin << 1 << 0xFF00FF << 0;
        // The fourth and fifth lines are optional. Without them the key colour is 0 and the
        // comparison is 1.
        QTest::newRow("three lines: black key, text comparison")
            << QByteArray("sz:8,12\r\nchrs:0123456789\r\ntype:PIC\r\n") << 8 << 12 << "0123456789"
            << 0 << 0 << 1;
        QTest::newRow("three lines, last without line end")
            << QByteArray("sz:8,12\r\nchrs:0123456789\r\ntype:PIC") << 8 << 12 << "0123456789" << 0
            << 0 << 1;
        // This row shows the byte order that 255,0,255 cannot: blue 255 lands in the highest of
        // the three bytes, giving 0xFF0000.
        QTest::newRow("four lines: text comparison")
            << QByteArray("sz:3,5\r\nchrs:x2:\r\ntype:PIC\r\ncolor:0,0,255\r\n") << 3 << 5 << kLatin
            << 0 << 0xFF0000 << 1;
        // The last extra line is empty, which would be refused as a fourth or fifth line, so this
        // also shows that reading stops after five.
        QTest::newRow("lines after the fifth ignored")
            << QByteArray(kGoodDescriptor + "anything at all\r\n\r\n") << 5 << 7 << kLatin << 1
            << 0xFF00FF << 0;
        // 1,2,3 packs to 1 + 2 * 256 + 3 * 65536 = 0x030201.
        QTest::newRow("keywords in any case")
            << QByteArray("sz:5,7\r\nchrs:x2:\r\ntype:fnt\r\ncolor:1,2,3\r\ncomp:Bin\r\n") << 5 << 7
            << kLatin << 1 << 0x030201 << 0;
        QTest::newRow("pic in mixed case, text in small letters")
            << QByteArray("sz:5,7\r\nchrs:x2:\r\ntype:pIc\r\ncolor:1,2,3\r\ncomp:text\r\n") << 5
            << 7 << kLatin << 0 << 0x030201 << 1;
        // Blanks go in two places in the second line: before the x3: prefix, which is still
        // recognised, and around what follows it, leaving abc.
        QTest::newRow("blanks around contents and numbers")
            << QByteArray(
                   "sz:  8 , 12  \r\nchrs:  x3:  abc  \r\ntype:  FNT  \r\ncolor: 10 , 20 ,30 "
                   "\r\ncomp:  TEXT \r\n")
            << 8 << 12 << "abc" << 1 << RgbColour(10, 20, 30).Value() << 1;
        // A label counts by its length alone: 3 characters are dropped from the first line, 5 from
        // the second, third and fifth, and 6 from the fourth. XYZ9,9 therefore reads as 9,9.
        QTest::newRow("skipped characters are not looked at")
            << QByteArray("XYZ9,9\r\n?????0123456789\r\n!!!!!PIC\r\n######0,0,0\r\n.....BIN\r\n")
            << 9 << 9 << "0123456789" << 0 << 0 << 0;
        QTest::newRow("fourth piece of the key colour ignored")
            << QByteArray("sz:5,7\r\nchrs:x2:\r\ntype:FNT\r\ncolor:255,0,255,7\r\n") << 5 << 7
            << kLatin << 1 << 0xFF00FF << 1;
        // A half goes to the even neighbour: 8.5 becomes 8 and 9.5 becomes 10. Rounding halves up
        // would give 9 for the width.
        QTest::newRow("fractions round half to even")
            << QByteArray("sz:8.5,9.5\r\nchrs:x2:\r\ntype:FNT\r\n") << 8 << 10 << kLatin << 1 << 0
            << 1;
        QTest::newRow("x2: alone gives the Latin letters")
            << QByteArray("sz:5,7\r\nchrs:x2:\r\ntype:FNT\r\n") << 5 << 7 << kLatin << 1 << 0 << 1;
        QTest::newRow("x3: and blanks then abc")
            << QByteArray("sz:5,7\r\nchrs:x3:  abc\r\ntype:FNT\r\n") << 5 << 7 << "abc" << 1 << 0
            << 1;
        // The character between x and the colon need not be a digit. The three-character prefix is
        // dropped and qwerty is taken as it stands.
        QTest::newRow("xN: prefix") << QByteArray("sz:5,7\r\nchrs:xN:qwerty\r\ntype:FNT\r\n") << 5
                                    << 7 << "qwerty" << 1 << 0 << 1;
        // The prefix is matched with its case, unlike the keywords of the later lines, so all six
        // characters belong to the set.
        QTest::newRow("capital X2: is literal")
            << QByteArray("sz:5,7\r\nchrs:X2:abc\r\ntype:FNT\r\n") << 5 << 7 << "X2:abc" << 1 << 0
            << 1;
        // The expected set is the whole alphabet, then the capitals, then the small letters: 66 +
        // 33 + 33 = 132 characters. Repeated characters are kept, so position in the set still
        // counts.
        QTest::newRow("short content with set letters is a code")
            << QByteArray("sz:5,7\r\nchrs:abc\r\ntype:FNT\r\n") << 5 << 7
            << kCyrillic + kCyrillic.left(33) + kCyrillic.right(33) << 1 << 0 << 1;
        // As long as abc in the row above, yet taken literally: being short is not enough to make
        // the content a code.
        QTest::newRow("short content without set letters is literal")
            << QByteArray("sz:5,7\r\nchrs:123\r\ntype:FNT\r\n") << 5 << 7 << "123" << 1 << 0 << 1;
        // The parts are joined in the order of the code letters: 52 Latin letters, then 10 digits.
        QTest::newRow("code dh") << QByteArray("sz:5,7\r\nchrs:dh\r\ntype:FNT\r\n") << 5 << 7
                                 << kLatin + "0123456789" << 1 << 0 << 1;
        QTest::newRow("empty set")
            << QByteArray("sz:5,7\r\nchrs:\r\ntype:FNT\r\n") << 5 << 7 << "" << 1 << 0 << 1;
        QTest::newRow("line feeds alone end lines")
            << QByteArray("sz:5,7\nchrs:x2:\ntype:FNT\ncolor:255,0,255\ncomp:BIN\n") << 5 << 7
            << kLatin << 1 << 0xFF00FF << 0;
        // A lone carriage return ends a line, yet CR LF must count as one end. Counted as two, it
        // would put an empty line after each line of the other descriptors.
        QTest::newRow("carriage returns alone end lines")
            << QByteArray("sz:5,7\rchrs:x2:\rtype:FNT\r") << 5 << 7 << kLatin << 1 << 0 << 1;
        // Ten bytes make five letters, two bytes each: D0 90 is А.
        QTest::newRow("UTF-8 Cyrillic set")
            << QByteArray("sz:5,7\r\nchrs:\xD0\x90\xD0\x91\xD0\x92\xD0\x93\xD0\x94\r\ntype:FNT\r\n")
            << 5 << 7 << QStringLiteral("АБВГД") << 1 << 0 << 1;
        // Here one byte is one letter: C0 is А, and Ё sits apart from the others at A8. These
        // bytes are not valid UTF-8, which is what lets the two encodings be told apart without a
        // mark.
        QTest::newRow("Windows-1251 Cyrillic set")
            << QByteArray("sz:5,7\r\nchrs:\xC0\xC1\xC2\xC3\xC4\xA8\r\ntype:FNT\r\n") << 5 << 7
            << QStringLiteral("АБВГДЁ") << 1 << 0 << 1;
        // The mark has to go before the label is skipped. Left in place as one character, it would
        // use up one of the three skipped, and the size would be read from :5,7.
        QTest::newRow("UTF-8 with byte-order mark")
            << QByteArray("\xEF\xBB\xBFsz:5,7\r\nchrs:x2:\r\ntype:FNT\r\n") << 5 << 7 << kLatin << 1
            << 0 << 1;
    }
    // Writes the row's bytes as the descriptor of a font named f and reads them back through the
    // loader.
    void readsDescriptors() {
        QFETCH(QByteArray, descriptor);
        fixture::FontsFolder fonts;
        fonts.AddDescriptor("f", descriptor);
        const Result<FontRecord> font = FontLoader::ReadFontDescriptor(fonts.Path(), "f");
        // The message may be built even when the check passes, so the error is asked for only when
        // there is one.
        QVERIFY2(font.Ok(), qPrintable(font.Ok() ? QString() : font.Error().Description));
        // QTEST needs the same type on both sides, hence the casts to the int of the columns.
        QTEST(int(font.Value().GlyphWidth), "width");
        QTEST(int(font.Value().GlyphHeight), "height");
        QTEST(font.Value().Charset, "charset");
        QTEST(int(font.Value().Kind), "kind");
        QTEST(font.Value().KeyColor.Value(), "keyColor");
        QTEST(int(font.Value().CompareMode), "compareMode");
        QCOMPARE(font.Value().Name, QStringLiteral("f"));
        QCOMPARE(font.Value().BitmapPath, fonts.Path() + "/f/font.bmp");
    }

    void refusesBrokenDescriptors_data() {
        QTest::addColumn<QByteArray>("descriptor");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("line");
        QTest::newRow("empty file") << QByteArray() << int(kInputPastEnd) << 1;
        QTest::newRow("one line") << QByteArray("sz:5,7\r\n") << int(kInputPastEnd) << 2;
        QTest::newRow("two lines")
            << QByteArray("sz:5,7\r\nchrs:x2:\r\n") << int(kInputPastEnd) << 3;
        // A fourth line may be absent but not empty. The line end after the third line does not
        // itself start a fourth; the second CR LF does.
        QTest::newRow("empty fourth line")
            << QByteArray("sz:5,7\r\nchrs:x2:\r\ntype:FNT\r\n\r\n") << int(kInvalidArgument) << 4;
        QTest::newRow("empty fifth line")
            << QByteArray("sz:5,7\r\nchrs:x2:\r\ntype:FNT\r\ncolor:0,0,0\r\n\r\n")
            << int(kInvalidArgument) << 5;
        QTest::newRow("first line shorter than its label")
            << QByteArray("sz\r\nchrs:x2:\r\ntype:FNT\r\n") << int(kInvalidArgument) << 1;
        // With its label the line is long enough, so the failure comes later, when the colour's
        // pieces are counted. An empty line fails earlier and with another code.
        QTest::newRow("key colour label only")
            << QByteArray("sz:5,7\r\nchrs:x2:\r\ntype:FNT\r\ncolor:\r\n")
            << int(kSubscriptOutOfRange) << 4;
        QTest::newRow("no comma in the size")
            << QByteArray("sz:57\r\nchrs:x2:\r\ntype:FNT\r\n") << int(kInvalidArgument) << 1;
        QTest::newRow("width not a number")
            << QByteArray("sz:a,7\r\nchrs:x2:\r\ntype:FNT\r\n") << int(kTypeMismatch) << 1;
        // The comma is there, so the size has two pieces and the empty one fails as a number.
        // Without a comma, as two rows above, the line itself is the invalid argument.
        QTest::newRow("empty height")
            << QByteArray("sz:5,\r\nchrs:x2:\r\ntype:FNT\r\n") << int(kTypeMismatch) << 1;
        // Sizes are held in 16 signed bits, so the largest is 32767 and 40000 overflows.
        QTest::newRow("height out of range")
            << QByteArray("sz:5,40000\r\nchrs:x2:\r\ntype:FNT\r\n") << int(kOverflow) << 1;
        QTest::newRow("unknown kind")
            << QByteArray("sz:5,7\r\nchrs:x2:\r\ntype:BMP\r\n") << int(kInvalidArgument) << 3;
        QTest::newRow("two pieces of key colour")
            << QByteArray("sz:5,7\r\nchrs:x2:\r\ntype:FNT\r\ncolor:255,0\r\n")
            << int(kSubscriptOutOfRange) << 4;
        QTest::newRow("key colour not a number")
            << QByteArray("sz:5,7\r\nchrs:x2:\r\ntype:FNT\r\ncolor:255,x,0\r\n")
            << int(kTypeMismatch) << 4;
        QTest::newRow("key colour component above 255")
            << QByteArray("sz:5,7\r\nchrs:x2:\r\ntype:FNT\r\ncolor:256,0,0\r\n") << int(kOverflow)
            << 4;
        QTest::newRow("unknown comparison")
            << QByteArray("sz:5,7\r\nchrs:x2:\r\ntype:FNT\r\ncolor:0,0,0\r\ncomp:CASE\r\n")
            << int(kInvalidArgument) << 5;
    }
    void refusesBrokenDescriptors() {
        QFETCH(QByteArray, descriptor);
        QFETCH(int, code);
        QFETCH(int, line);
        fixture::FontsFolder fonts;
        fonts.AddDescriptor("Broken", descriptor);
        const Result<FontRecord> font = FontLoader::ReadFontDescriptor(fonts.Path(), "Broken");
        QVERIFY(!font.Ok());
        QCOMPARE(font.Error().Code, code);
        // The description names the font's folder, the file and the line.
        const QString expected =
            QStringLiteral("%1/Broken/font.dat, line %2: ").arg(fonts.Path()).arg(line);
        QVERIFY2(font.Error().Description.startsWith(expected),
                 qPrintable(font.Error().Description));
    }

    // The fonts are added out of order on purpose: the catalogue must follow the names, not the
    // order of creation.
    void loadsTheCatalogueInListingOrder() {
        fixture::FontsFolder fonts;
        fonts.AddDescriptor("beta", "sz:4,9\r\nchrs:x2:\r\ntype:FNT\r\n");
        fonts.AddDescriptor("Alpha", "sz:6,11\r\nchrs:x2:\r\ntype:PIC\r\n");
        fonts.AddDescriptor("gamma", kGoodDescriptor);
        // Read as a font, this text would make the whole load fail. Success therefore proves that
        // names starting with an underscore or a dot are passed over, for folders and files alike.
        fonts.AddDescriptor("_skipped", "not a descriptor");
        fonts.WriteFile("_notes.txt", "a file whose name starts with an underscore");
        fonts.AddDescriptor(".hidden", "not a descriptor");
        fonts.WriteFile(".DS_Store", "a file a file manager left");

        SharedState state;
        // Each number here differs from the one expected after loading, so a field that the load
        // forgot to reset would show up in the last comparison.
        state.Settings = {true, 1, 2, 3, 4, 5, 6, 7};
        const auto failure = LoadFonts(fonts.Path(), state);
        QVERIFY2(!failure, qPrintable(failure ? failure->WithPath() : QString()));
        QCOMPARE(state.FontCount(), 3);
        QCOMPARE(state.Fonts[0].Name, QStringLiteral("Alpha"));
        QCOMPARE(state.Fonts[1].Name, QStringLiteral("beta"));
        QCOMPARE(state.Fonts[2].Name, QStringLiteral("gamma"));
        QCOMPARE(state.CurrentFont, state.Fonts[0]);
        // The 11 is the height of Alpha, the first entry. The last font read, gamma, has height 7,
        // so the start settings must come from the first font.
        const RenderSettings start{true, 0xFFFFFF, 0, 11, 1, 3, 3, 1};
        QCOMPARE(state.Settings, start);
    }

    // SelectFont counts from one while Fonts is indexed from zero, so SelectFont(2) picks
    // Fonts[1]. With two fonts, 0 and 3 lie just outside the range and are refused.
    void selectingCopiesTheEntry() {
        fixture::FontsFolder fonts;
        fonts.AddDescriptor("a", kGoodDescriptor);
        fonts.AddDescriptor("b", "sz:9,9\r\nchrs:dh\r\ntype:PIC\r\n");
        SharedState state;
        QVERIFY(!LoadFonts(fonts.Path(), state));
        QVERIFY(state.SelectFont(2));
        QCOMPARE(state.CurrentFont.Name, QStringLiteral("b"));
        // The 7 comes from the height of font a, set by the load. Font b is 9 high, so a gap
        // recomputed on selection would be 9.
        QCOMPARE(state.Settings.LineGap, qint16(7));  // selecting keeps the gaps
        // Changing the current font must not reach the catalogue. Selecting the same font again
        // then restores the width of 9.
        state.CurrentFont.GlyphWidth = 1;
        QCOMPARE(state.Fonts[1].GlyphWidth, qint16(9));
        QVERIFY(state.SelectFont(2));
        QCOMPARE(state.CurrentFont.GlyphWidth, qint16(9));
        QVERIFY(!state.SelectFont(0));
        QVERIFY(!state.SelectFont(3));
    }

    // A missing directory, an empty one and one with nothing but skipped names must all end in the
    // same failure.
    void reportsAnEmptyScan_data() {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<bool>("removeDirectory");
        QTest::newRow("missing directory") << QStringList() << true;
        QTest::newRow("empty directory") << QStringList() << false;
        QTest::newRow("only underscore entries") << QStringList{"_a", "_b"} << false;
        QTest::newRow("only hidden entries") << QStringList{".git"} << false;
    }
    void reportsAnEmptyScan() {
        QFETCH(QStringList, folders);
        QFETCH(bool, removeDirectory);
        fixture::FontsFolder fonts;
        // The descriptors are good, so nothing but the folder's name can keep these fonts out of
        // the catalogue.
        for (const QString& folder : folders) fonts.AddDescriptor(folder, kGoodDescriptor);
        // Nothing is deleted: the missing directory is a subfolder that was never created.
        const QString path = removeDirectory ? fonts.Path() + "/absent" : fonts.Path();
        SharedState state;
        state.Settings.Zoom = 4;
        const auto failure = LoadFonts(path, state);
        QVERIFY(failure);
        QCOMPARE(failure->Code, int(kNoFonts));
        QCOMPARE(failure->Description,
                 QStringLiteral("No fonts in Fonts directory or file(s) is(are) corrupted"));
        QVERIFY(failure->Path.isEmpty());
        QCOMPARE(state.Settings.Zoom, qint16(1));  // the zoom is reset before the scan
    }

    void failsOnTheFirstBrokenFont_data() {
        QTest::addColumn<bool>("strayFile");
        QTest::addColumn<int>("code");
        QTest::newRow("stray file in the fonts directory") << true << int(kPathNotFound);
        QTest::newRow("font folder without descriptor") << false << int(kFileNotFound);
    }
    // Font a is good and is listed before both empty and readme.txt, so one font has been read
    // when the failure comes. The catalogue must still end up empty, not half filled.
    void failsOnTheFirstBrokenFont() {
        QFETCH(bool, strayFile);
        QFETCH(int, code);
        fixture::FontsFolder fonts;
        fonts.AddDescriptor("a", kGoodDescriptor);
        if (strayFile) {
            // Each entry that is not skipped is taken for a font's folder, even a plain file. Its
            // descriptor would lie below a file, hence the path error rather than the file error.
            fonts.WriteFile("readme.txt", "not a font");
        } else {
            QDir(fonts.Path()).mkpath("empty");
        }
        SharedState state;
        const auto failure = LoadFonts(fonts.Path(), state);
        QVERIFY(failure);
        QCOMPARE(failure->Code, code);
        QVERIFY(state.Fonts.isEmpty());
        QVERIFY(failure->WithPath().contains(fonts.Path()));
    }

    void aLaterBrokenFontFailsLikeTheFirst() {
        fixture::FontsFolder fonts;
        fonts.AddDescriptor("a", kGoodDescriptor);
        fonts.AddDescriptor("b", "sz:5,7\r\nchrs:x2:\r\n");
        SharedState state;
        const auto failure = LoadFonts(fonts.Path(), state);
        QVERIFY(failure);
        QCOMPARE(failure->Code, int(kInputPastEnd));
        QVERIFY(failure->WithPath().contains("/b/font.dat, line 3"));
    }

    void namesWithPercentSignsStayIntact() {
        fixture::FontsFolder fonts;
        fonts.AddDescriptor("100%2 %1", "sz:5\r\nchrs:x2:\r\ntype:FNT\r\n");
        SharedState state;
        const auto failure = LoadFonts(fonts.Path(), state);
        QVERIFY(failure);
        // The expected text is joined with +, because arg() could touch the percent signs here
        // too.
        QVERIFY2(failure->Description.startsWith(fonts.Path() + "/100%2 %1/font.dat, line 1: "),
                 qPrintable(failure->Description));
    }

    // The order of steps matters. The shared directory is found while bin has no _fonts of its
    // own; once that exists beside the program, it takes precedence.
    void findsTheFontsDirectory() {
        QTemporaryDir root;
        QDir(root.path()).mkpath("bin");
        QDir(root.path()).mkpath("share/glyphoria/_fonts");
        const QString bin = root.path() + "/bin";
        QCOMPARE(FontLoader::FindFontsDirectory(bin), root.path() + "/share/glyphoria/_fonts");
        QDir(bin).mkpath("_fonts");
        QCOMPARE(FontLoader::FindFontsDirectory(bin), bin + "/_fonts");
    }
};

// The moc include below belongs to this class: a Q_OBJECT class defined in a source file gets its
// meta-object code that way, and the test would not link without it.
GLYPHORIA_REGISTER_TEST(FontLoaderTest);
#include "FontLoaderTest.moc"
