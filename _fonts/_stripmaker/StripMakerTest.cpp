// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
// Tests of the strip maker: reading descriptors and art files, the checks
// that stop a broken font, and the strips it makes and writes.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <set>
#include <utility>

#include "GlyphArt.h"
#include "Strip.h"
#include "StripDescriptor.h"
#include "StripError.h"

using namespace glyphoria;

namespace {

// Builds small font sources in memory, puts them into a temporary directory, runs the strip maker
// on them and compares the resulting strip, or the file, line and wording of the fault, with
// expected values. The builders at the top produce descriptor and art bytes, and the editing
// helpers derive faulty art from one accepted example. FontSources turns the bytes into files, and
// TryMake turns the outcome into a pair that a test can inspect. Expected line numbers are tied to
// the layout of GoodArt, so changing its lines shifts the numbers in the tables below.
const QString kFontName = QStringLiteral("Test Font");

// Both ends are included, so Range(U'a', U'c') gives three characters. When last is below first
// the result is empty.
std::u32string Range(char32_t first, char32_t last) {
    std::u32string characters;
    for (char32_t c = first; c <= last; ++c) {
        characters += c;
    }
    return characters;
}

// The sets of the charset codes, built from their Unicode ranges.
std::u32string CyrillicCapitals() {
    // The letter U+0401 lies outside the contiguous block but belongs after U+0415, so the block
    // is split there: 6 + 1 + 26 = 33 letters. The order matters because strip cells follow it.
    return Range(U'\u0410', U'\u0415') + U'\u0401' + Range(U'\u0416', U'\u042F');
}
std::u32string CyrillicSmall() {
    // Split like the capitals, with U+0451 after U+0435. Together with the capitals and ten digits
    // this gives the 76 characters expected for the charset "ah".
    return Range(U'\u0430', U'\u0435') + U'\u0451' + Range(U'\u0436', U'\u044F');
}
std::u32string LatinCapitals() { return Range(U'A', U'Z'); }
std::u32string LatinSmall() { return Range(U'a', U'z'); }
std::u32string Digits() { return Range(U'0', U'9'); }
// These 32 characters are in the order the strip has to use, which is not their code order, so
// they are written out instead of built with Range. With 62 letters and digits they make 94 cells.
std::u32string Punctuation() { return U"`-=~!@#$%^&*()_+[]\\{}|;':\",./<>?"; }

// A character above U+FFFF becomes two QString units here, so the size of the result can exceed
// the number of characters.
QString Text(const std::u32string& characters) { return QString::fromStdU32String(characters); }

// A descriptor with CR LF line ends.
QByteArray Descriptor(const QString& size, const QString& charset, const QString& type = "FNT",
                      const QString& key = "255,0,255", const QString& comparison = "TEXT") {
    // All five values go into a single arg call, which substitutes them in one pass. Chained calls
    // would also replace a place marker such as %1 that occurs inside a charset.
    return QStringLiteral("sz:%1\r\nchrs:%2\r\ntype:%3\r\ncolor:%4\r\ncomp:%5\r\n")
        .arg(size, charset, type, key, comparison)
        .toUtf8();
}

// Element i of the list becomes line i + 1 of the file, the number that faults report. The last
// line gets a line end as well.
QByteArray Lines(const QStringList& lines) { return (lines.join('\n') + '\n').toUtf8(); }

// The art of a 3x2 font "xyz" that the strip maker accepts; the test of
// faults changes single lines of it.
QStringList GoodArt() {
    return {
        "size 3,2",              // 1
        "key .",                 // 2
        "colour # 255,255,255",  // 3
        "",                      // 4
        "char x",                // 5
        "#.#",                   // 6
        ".#.",                   // 7
        "",                      // 8
        "char y",                // 9
        "#.#",                   // 10
        ".#.",                   // 11
        "",                      // 12
        "char z",                // 13
        "##.",                   // 14
        ".##",                   // 15
    };
}

// The line number is 1-based, as in the faults. The list is taken by value, so the caller's art
// stays unchanged and calls can be nested.
QStringList Replaced(QStringList lines, int line, const QString& text) {
    lines[line - 1] = text;
    return lines;
}

// The new line gets the number beforeLine and everything from there on moves down by one. In
// nested calls the outer number therefore counts the lines the inner call has already added.
QStringList Inserted(QStringList lines, int beforeLine, const QString& text) {
    lines.insert(beforeLine - 1, text);
    return lines;
}

// Both ends are included: first 12 and last 15 remove four lines, while equal numbers remove one.
QStringList Removed(QStringList lines, int first, int last) {
    lines.remove(first - 1, last - first + 1);
    return lines;
}

// A fonts directory holding one font made of the given source files.
class FontSources {
public:
    // A null array leaves its file out altogether, which is how the tests get a missing descriptor
    // or missing art. An empty array that is not null would create an empty file instead.
    FontSources(const QByteArray& descriptor, const QByteArray& art) {
        QDir(dir_.path()).mkdir(kFontName);
        if (!descriptor.isNull()) {
            Write(QStringLiteral("font.dat"), descriptor);
        }
        if (!art.isNull()) {
            Write(QStringLiteral("glyphs.txt"), art);
        }
    }

    QString Directory() const { return dir_.path(); }
    // Joins the path in the same form as the strip maker does for font.dat, so tests can compare
    // it with the file named in a fault as plain text.
    QString PathOf(const QString& file) const {
        return QDir(dir_.path()).filePath(kFontName + '/' + file);
    }

private:
    // Returns void because QVERIFY and QCOMPARE leave the function with a bare return when they
    // fail. The local QFile closes at the end, so the bytes are on disk before the strip maker
    // reads them.
    void Write(const QString& file, const QByteArray& bytes) {
        QFile out(PathOf(file));
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(bytes), bytes.size());
    }

    // Deletes the directory with its contents on destruction, so the object has to live until the
    // strip maker has read the files.
    QTemporaryDir dir_;
};

// The fault the strip maker reports, or an empty error when it succeeds.
std::pair<QImage, StripError> TryMake(const FontSources& sources) {
    // A null image marks failure, and only then does the error hold anything. Exceptions of other
    // types pass through and are not mistaken for a reported fault.
    try {
        return {MakeStripOfFont(sources.Directory(), kFontName), StripError{}};
    } catch (const StripError& error) {
        return {QImage(), error};
    }
}

// The symbol glyph k of the pattern art has at x,y: a mix of two shades
// with one white pixel that keeps each glyph from being empty.
char PatternSymbol(int k, int x, int y, int width, int height) {
    // The white pixel moves with k, so neighbouring glyphs differ in cells larger than 1x1 and a
    // shifted cell shows up. In a 3x2 cell, glyph 0 has it at 0,0 and glyph 4 at 1,0. In a 1x1
    // cell the remainders are zero and the glyph is just '#'.
    if (x == k % width && y == k % height) {
        return '#';
    }
    // Remainders 0 and 1 give the key symbol and 2 gives '+'. For glyph 0 in a 3x2 cell the rows
    // come out as "#.+" and "+..".
    return "..+"[(x + 2 * y + k) % 3];
}

// BMP headers are little-endian whatever the host is, and the offset need not be aligned. The
// caller has to check the size first, as nothing here guards against reading past the end.
quint16 Read16(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}
qint32 Read32(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table, and the
// slot without the suffix then runs once per row. QFETCH finds a column by name, and its type has
// to match the one given to addColumn.
class StripMakerTest : public QObject {
    Q_OBJECT

private slots:
    void readsDescriptors_data() {
        QTest::addColumn<QByteArray>("descriptor");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("characters");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<uint>("key");
        QTest::addColumn<bool>("caseSensitive");
        // "dh" is a code that stands for capitals, small letters and digits in this order, 26 + 26
        // + 10 = 62 characters. A list that is not a code, such as the one in the next row, is
        // taken literally.
        QTest::newRow("tinted, by code")
            << Descriptor("5,7", "dh") << 5 << 7 << Text(LatinCapitals() + LatinSmall() + Digits())
            << 62 << false << uint(qRgb(255, 0, 255)) << false;
        QTest::newRow("picture, exact")
            << Descriptor("8,12", "0123456789+-", "PIC", "0,128,255", "BIN") << 8 << 12
            << "0123456789+-" << 12 << true << uint(qRgb(0, 128, 255)) << true;
        // Written by hand because Descriptor neither adds blanks nor uses bare LF. The blanks
        // around a value, and around the numbers within it, must not become part of it.
        QTest::newRow("LF line ends, blanks around contents")
            << QByteArray("sz: 6 , 8 \nchrs:  ah \ntype: PIC\ncolor: 1, 2, 3\ncomp: BIN \n") << 6
            << 8 << Text(CyrillicCapitals() + CyrillicSmall() + Digits()) << 76 << true
            << uint(qRgb(1, 2, 3)) << true;
        QTest::newRow("no line end at the end")
            << QByteArray("sz:1,1\r\nchrs:xyz\r\ntype:FNT\r\ncolor:0,0,0\r\ncomp:TEXT") << 1 << 1
            << "xyz" << 3 << false << uint(qRgb(0, 0, 0)) << false;
        // Three of the four characters need two UTF-16 units each, so the text is 7 units long but
        // has to give 4 cells.
        QTest::newRow("characters beyond 16 bits count once")
            << Descriptor("2,3", "\U0001D538\U0001D539\U0001D53Bx", "PIC", "10,20,30") << 2 << 3
            << "\U0001D538\U0001D539\U0001D53Bx" << 4 << true << uint(qRgb(10, 20, 30)) << false;
    }
    void readsDescriptors() {
        QFETCH(QByteArray, descriptor);
        // No art file is written, since reading the descriptor does not need one.
        const FontSources sources(descriptor, QByteArray());
        // Declared outside the try block so that the comparisons after it can use the result.
        StripDescriptor font;
        try {
            font = ReadStripDescriptor(sources.Directory(), kFontName);
        } catch (const StripError& error) {
            QFAIL(qPrintable(error.Text()));
        }
        QTEST(font.CellWidth, "width");
        QTEST(font.CellHeight, "height");
        QTEST(Text(font.Characters), "characters");
        QTEST(int(font.Characters.size()), "count");
        QTEST(font.Picture, "picture");
        QTEST(uint(font.Key), "key");
        QTEST(font.CaseSensitive, "caseSensitive");
        QCOMPARE(font.File, sources.PathOf("font.dat"));
    }

    void rejectsBrokenDescriptors_data() {
        QTest::addColumn<QByteArray>("descriptor");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("words");
        // What the program refuses stops the strip maker with the program's
        // description, which names the line.
        QTest::newRow("missing") << QByteArray() << 0 << "not found";
        QTest::newRow("two lines") << QByteArray("sz:5,7\r\nchrs:dh\r\n") << 0 << "line 3";
        QTest::newRow("size not a number") << Descriptor("5,x", "dh") << 0 << "line 1";
        QTest::newRow("unknown type") << Descriptor("5,7", "dh", "BMP") << 0 << "line 3";
        QTest::newRow("channel too big")
            << Descriptor("5,7", "dh", "FNT", "256,0,0") << 0 << "line 4";
        QTest::newRow("unknown comparison")
            << Descriptor("5,7", "dh", "FNT", "0,0,0", "CASE") << 0 << "line 5";
        // What the program would accept but no shipped font may be.
        QTest::newRow("four lines")
            << QByteArray("sz:5,7\r\nchrs:dh\r\ntype:FNT\r\ncolor:255,0,255\r\n") << 0 << "4 lines";
        // The loader fills in the key colour and the comparison here, so the fault comes from the
        // strip maker's own count. The unfinished last line counts as a line.
        QTest::newRow("three lines")
            << QByteArray("sz:5,7\r\nchrs:dh\r\ntype:FNT") << 0 << "3 lines";
        // From here on the strip maker's own checks apply, and they set the line in the fault
        // itself: 1 for the size, 2 for the charset.
        QTest::newRow("zero width") << Descriptor("0,7", "dh") << 1 << "1x1";
        QTest::newRow("negative height") << Descriptor("5,-7", "dh") << 1 << "1x1";
        QTest::newRow("empty charset") << Descriptor("5,7", "") << 2 << "empty";
        // The blank stands inside the list because blanks around a value are dropped in reading
        // and would not reach the check.
        QTest::newRow("blank in list") << Descriptor("5,7", "01 23456") << 2 << "blank";
        QTest::newRow("tab in list") << Descriptor("5,7", "01\t23456") << 2 << "blank";
    }
    void rejectsBrokenDescriptors() {
        QFETCH(QByteArray, descriptor);
        QFETCH(int, line);
        QFETCH(QString, words);
        const FontSources sources(descriptor, QByteArray());
        try {
            ReadStripDescriptor(sources.Directory(), kFontName);
            // QFAIL returns from the test without throwing, so the handler below sees nothing but
            // faults of the strip maker.
            QFAIL("the descriptor was accepted");
        } catch (const StripError& error) {
            QCOMPARE(error.File, sources.PathOf("font.dat"));
            QCOMPARE(error.Line, line);
            // Only a fragment of the message is required, so its wording can change as long as the
            // telling part remains.
            QVERIFY2(error.Message.contains(words), qPrintable(error.Text()));
        }
    }

    void rejectsArtThatDoesNotFit_data() {
        QTest::addColumn<QByteArray>("descriptor");
        QTest::addColumn<QByteArray>("art");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("words");
        const QByteArray font = Descriptor("3,2", "xyz");
        const QStringList art = GoodArt();
        // Serves the rows whose fault lies in glyphs.txt and whose art can be written as lines.
        // The last three rows need raw bytes, no file or another file name, so they are added
        // directly.
        const auto row = [&](const char* name, const QByteArray& descriptor,
                             const QStringList& lines, int line, const char* words) {
            QTest::newRow(name) << descriptor << Lines(lines) << "glyphs.txt" << line << words;
        };
        row("other cell size", Descriptor("4,2", "xyz"), art, 1, "3x2");
        row("row too short", font, Replaced(art, 6, "#."), 6, "2 symbols");
        row("row too long", font, Replaced(art, 14, "##.."), 14, "4 symbols");
        // A wrong number of rows is reported at the "char" line, here 5, while a row of wrong
        // width is reported at the row itself.
        row("row missing", font, Removed(art, 7, 7), 5, "1 rows");
        row("row too many", font, Inserted(art, 8, "###"), 5, "3 rows");
        row("unknown symbol", font, Replaced(art, 10, "#x#"), 10, "unknown symbol 'x'");
        row("glyphs swapped", font, Replaced(Replaced(art, 9, "char z"), 13, "char y"), 9,
            "out of order");
        row("glyph missing", font, Removed(art, 12, 15), 11, "'z'");
        // The art has 15 lines and the added blank line is 16, which puts "char w" at 17.
        row("glyph too many", font, art + QStringList{"", "char w", "###", "###"}, 17,
            "one too many");
        row("empty glyph", font, Replaced(Replaced(art, 14, "..."), 15, "..."), 13, "no pixel");
        row("colour is the key", font, Replaced(art, 3, "colour # 255,0,255"), 3, "key colour");
        // The second stop, at row 1, is the key colour and falls inside the two-row cell. The type
        // is PIC because the blend is not grey, which a tinted font would not allow.
        row("gradient reaches the key", Descriptor("3,2", "xyz", "PIC"),
            Replaced(art, 3, "gradient # 0:0,0,0 1:255,0,255"), 3, "key colour");
        row("colour in a tinted font", font, Replaced(art, 3, "colour # 255,255,0"), 3, "not grey");
        row("symbol twice", font, Inserted(art, 4, "colour # 1,1,1"), 4, "line 3");
        row("key symbol given a colour", font, Inserted(art, 4, "colour . 1,1,1"), 4, "line 2");
        // Something that is absent has no line of its own, so the fault concerns the whole file
        // and the line is 0.
        row("no key", font, Removed(art, 2, 2), 0, "key symbol");
        row("no size", font, Removed(art, 1, 1), 0, "cell size");
        row("unknown directive", font, Inserted(art, 4, "color + 1,1,1"), 4, "unknown directive");
        row("outline without colour", font, Inserted(art, 4, "outline o"), 4, "no colour");
        row("shadow without offset", font,
            Inserted(Inserted(art, 4, "colour s 9,9,9"), 5, "shadow s 0,0"), 5, "offset");
        row("directive after glyphs", font, art + QStringList{"", "colour + 1,1,1"}, 17,
            "directives go before");
        row("two characters", font, Replaced(art, 5, "char xy"), 5, "one character");
        row("blank in row", font, Replaced(art, 6, "# #"), 6, "blank");
        row("comment within a glyph", font, Inserted(art, 8, "# the end of x"), 8, "blank");
        // The byte 0xFF cannot occur in UTF-8, so decoding fails for the file as a whole and the
        // line is 0.
        QTest::newRow("art not UTF-8")
            << font << QByteArray("size 3,2\nkey \xff\n") << "glyphs.txt" << 0 << "UTF-8";
        QTest::newRow("art missing") << font << QByteArray() << "glyphs.txt" << 0 << "read";
        // The art is good here, so this shows that a descriptor fault comes through under the name
        // font.dat.
        QTest::newRow("descriptor broken")
            << Descriptor("3,2", "xyz", "ICO") << Lines(art) << "font.dat" << 0 << "line 3";
    }
    void rejectsArtThatDoesNotFit() {
        QFETCH(QByteArray, descriptor);
        QFETCH(QByteArray, art);
        QFETCH(QString, file);
        QFETCH(int, line);
        QFETCH(QString, words);
        const FontSources sources(descriptor, art);
        const auto [strip, error] = TryMake(sources);
        // Checked first because the error is empty when the font was accepted, and the comparisons
        // below would then give a misleading message.
        QVERIFY2(strip.isNull(), "the font was accepted");
        QCOMPARE(error.File, sources.PathOf(file));
        QCOMPARE(error.Line, line);
        QVERIFY2(error.Message.contains(words), qPrintable(error.Text()));
    }

    void acceptsGoodArt_data() {
        QTest::addColumn<QByteArray>("descriptor");
        QTest::addColumn<QByteArray>("art");
        const QStringList art = GoodArt();
        QTest::newRow("as it is") << Descriptor("3,2", "xyz") << Lines(art);
        // The same yellow is refused in an FNT font by the table above. Only the type differs.
        QTest::newRow("colours in a picture font")
            << Descriptor("3,2", "xyz", "PIC") << Lines(Replaced(art, 3, "colour # 255,255,0"));
        QTest::newRow("comments and blank lines")
            << Descriptor("3,2", "xyz")
            << Lines(Inserted(Inserted(Inserted(art, 1, "# heading"), 5, "  "), 11, "# about y"));
        // The separator adds two blanks to each line but the last, so glyph rows and empty lines
        // end in blanks too.
        QTest::newRow("CR LF line ends, trailing blanks")
            << Descriptor("3,2", "xyz") << (art.join("  \r\n") + "\r\n").toUtf8();
        // Changes the "key" line and the glyph rows together. The colour line contains no dot and
        // stays as it is.
        QTest::newRow("key other than dot")
            << Descriptor("3,2", "xyz") << Lines(QStringList(art).replaceInStrings(".", "-"));
        // The letters come before the digits although digits have lower codes, so the glyphs must
        // follow the charset and not be sorted.
        QTest::newRow("case-insensitive font keeps its own order")
            << Descriptor("3,2", "XYZ12")
            << Lines(Replaced(Replaced(Replaced(art, 5, "char X"), 9, "char Y"), 13, "char Z") +
                     QStringList{"", "char 1", "#..", "#..", "", "char 2", ".#.", ".#."});
    }
    void acceptsGoodArt() {
        QFETCH(QByteArray, descriptor);
        QFETCH(QByteArray, art);
        const FontSources sources(descriptor, art);
        const auto [strip, error] = TryMake(sources);
        QVERIFY2(!strip.isNull(), qPrintable(error.Text()));
    }

    void placesCellsInTheStrip_data() {
        QTest::addColumn<int>("width");
        // The charset column goes into the descriptor and may be a code. The characters column is
        // what that code should expand to, and it names the glyphs of the art.
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("charset");
        QTest::addColumn<QString>("characters");
        QTest::addColumn<uint>("key");
        QTest::newRow("3x2, three") << 3 << 2 << "xyz"
                                    << "xyz" << uint(qRgb(255, 0, 255));
        QTest::newRow("1x1, four") << 1 << 1 << "wxyz"
                                   << "wxyz" << uint(qRgb(0, 0, 0));
        QTest::newRow("5x7, letters and digits")
            << 5 << 7 << "dh" << Text(LatinCapitals() + LatinSmall() + Digits())
            << uint(qRgb(0, 255, 0));
        QTest::newRow("8x12, Cyrillic")
            << 8 << 12 << "ah" << Text(CyrillicCapitals() + CyrillicSmall() + Digits())
            << uint(qRgb(255, 0, 255));
        QTest::newRow("6x8, printable ASCII")
            << 6 << 8 << "dhg" << Text(LatinCapitals() + LatinSmall() + Digits() + Punctuation())
            << uint(qRgb(0, 0, 255));
        QTest::newRow("4x9, one") << 4 << 9 << "x"
                                  << "x" << uint(qRgb(10, 20, 30));
    }
    void placesCellsInTheStrip() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, charset);
        QFETCH(QString, characters);
        QFETCH(uint, key);
        const std::u32string glyphs = characters.toStdU32String();
        const QRgb white = qRgb(255, 255, 255);
        const QRgb grey = qRgb(128, 128, 128);
        QStringList art = {QStringLiteral("size %1,%2").arg(width).arg(height), "key .",
                           "colour # 255,255,255", "colour + 128,128,128"};
        for (size_t k = 0; k < glyphs.size(); ++k) {
            art << ""
                << "char " + QString::fromUcs4(&glyphs[k], 1);
            for (int y = 0; y < height; ++y) {
                QString row;
                for (int x = 0; x < width; ++x) {
                    row += PatternSymbol(int(k), x, y, width, height);
                }
                art << row;
            }
        }
        const QString size = QStringLiteral("%1,%2").arg(width).arg(height);
        const QString keyText =
            QStringLiteral("%1,%2,%3").arg(qRed(key)).arg(qGreen(key)).arg(qBlue(key));
        const FontSources sources(Descriptor(size, charset, "FNT", keyText), Lines(art));
        const auto [strip, error] = TryMake(sources);
        QVERIFY2(!strip.isNull(), qPrintable(error.Text()));

        const int count = int(glyphs.size());
        // Separators stand only between cells, so the last cell has none: three cells 3 wide give
        // 4 * 3 - 1 = 11 columns. The extra row in the height is the one above the cells.
        QCOMPARE(strip.width(), (width + 1) * count - 1);
        QCOMPARE(strip.height(), height + 1);
        for (int sy = 0; sy < strip.height(); ++sy) {
            for (int sx = 0; sx < strip.width(); ++sx) {
                // A cell and its separator take width + 1 columns. With width 3, column 5 is x 1
                // of glyph 1, and column 3 gives x 3, which is not below the width and so is a
                // separator.
                const int k = sx / (width + 1);
                const int x = sx % (width + 1);
                QRgb expected = key;
                if (sy > 0 && x < width) {
                    // Row 0 of the strip lies above the cells, so strip row sy shows row sy - 1 of
                    // the glyph.
                    const char symbol = PatternSymbol(k, x, sy - 1, width, height);
                    expected = symbol == '#' ? white : symbol == '+' ? grey : key;
                }
                if (strip.pixel(sx, sy) != expected) {
                    // Reported by hand rather than with QCOMPARE so that the message gives the
                    // position, with the colours in hexadecimal.
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 of the strip is %3, not %4")
                                         .arg(sx)
                                         .arg(sy)
                                         .arg(strip.pixel(sx, sy), 8, 16)
                                         .arg(expected, 8, 16)));
                }
            }
        }
    }

    void blendsGradients_data() {
        QTest::addColumn<QString>("stops");
        QTest::addColumn<int>("row");
        QTest::addColumn<uint>("expected");
        const QString two = "0:0,0,0 2:200,100,50";
        QTest::newRow("first stop") << two << 0 << uint(qRgb(0, 0, 0));
        QTest::newRow("halfway") << two << 1 << uint(qRgb(100, 50, 25));
        QTest::newRow("last stop") << two << 2 << uint(qRgb(200, 100, 50));
        QTest::newRow("beyond the last stop") << two << 3 << uint(qRgb(200, 100, 50));
        // Rows outside the stops are not extrapolated. They take the colour of the nearest stop,
        // here the one at row 1.
        QTest::newRow("before the first stop")
            << "1:10,20,30 3:30,60,90" << 0 << uint(qRgb(10, 20, 30));
        QTest::newRow("a third, rounded down")
            << "0:0,0,0 3:100,100,100" << 1 << uint(qRgb(33, 33, 33));
        QTest::newRow("two thirds, rounded up")
            << "0:0,0,0 3:100,100,100" << 2 << uint(qRgb(67, 67, 67));
        // The exact values are 0.5, 1.5 and 2.5, expected as 1, 2 and 3. Rounding halves to even
        // would give 0, 2 and 2 instead.
        QTest::newRow("halves rounded up") << "0:0,0,0 2:1,3,5" << 1 << uint(qRgb(1, 2, 3));
        // Falling channels have negative differences and must still round to the nearest value:
        // 255 - 155/3 = 203.33 gives 203, and 255 - 55/3 = 236.67 gives 237.
        QTest::newRow("falling") << "0:255,255,255 3:0,100,200" << 1 << uint(qRgb(170, 203, 237));
        // Row 2 is halfway between the stops at rows 1 and 3, so the blend must start from
        // 100,100,100 and not from the first stop.
        QTest::newRow("between second and third stop")
            << "0:0,0,0 1:100,100,100 3:100,0,200" << 2 << uint(qRgb(100, 50, 150));
        QTest::newRow("one stop") << "2:7,8,9" << 0 << uint(qRgb(7, 8, 9));
    }
    void blendsGradients() {
        QFETCH(QString, stops);
        QFETCH(int, row);
        QFETCH(uint, expected);
        // A cell one pixel wide with all four rows drawn shows the gradient as a single column,
        // long enough for the rows beyond the last stop. PIC keeps the colours, which need not be
        // grey.
        const QStringList art = {"size 1,4", "key .", "gradient # " + stops, "char x", "#", "#",
                                 "#",        "#"};
        const FontSources sources(Descriptor("1,4", "x", "PIC", "255,0,255"), Lines(art));
        const auto [strip, error] = TryMake(sources);
        QVERIFY2(!strip.isNull(), qPrintable(error.Text()));
        QCOMPARE(uint(strip.pixel(0, 1 + row)), expected);
    }

    void addsOutlineAndShadow_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("outline");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        // The lit pixels span 1 to 3 both ways and the shadow 2 to 4. Nine pixels less the four
        // covered by the glyph leave five of the shadow in sight.
        QTest::newRow("outline and shadow") << 2 << 2 << true << 1 << 1;
        QTest::newRow("shadow up and left") << 2 << 2 << true << -1 << -1;
        QTest::newRow("far shadow, no outline") << 2 << 2 << false << 2 << 0;
        QTest::newRow("outline only") << 2 << 2 << true << 0 << 0;
        // Only three neighbours of 4,4 lie inside the cell. The shadow falls either outside it or
        // on the drawn pixel, so none is expected.
        QTest::newRow("in a corner, clipped") << 4 << 4 << true << 1 << 1;
        // The shadow of the top two outline pixels lands on the bottom two, and the rest drops
        // below the cell. Pixels at the edge must not reappear on the other side.
        QTest::newRow("at the left edge") << 0 << 3 << true << 0 << 2;
    }
    void addsOutlineAndShadow() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, outline);
        QFETCH(int, dx);
        QFETCH(int, dy);
        const int size = 5;
        QStringList art = {"size 5,5", "key .", "colour # 255,255,255", "colour o 100,100,100",
                           "colour s 50,50,50"};
        if (outline) {
            art << "outline o";
        }
        // An offset of 0,0 stands for no shadow in the table, because the art format refuses such
        // a directive.
        const bool shadow = dx != 0 || dy != 0;
        if (shadow) {
            art << QStringLiteral("shadow s %1,%2").arg(dx).arg(dy);
        }
        art << "char x";
        for (int row = 0; row < size; ++row) {
            QString line(size, '.');
            if (row == y) {
                line[x] = '#';
            }
            art << line;
        }
        const FontSources sources(Descriptor("5,5", "x"), Lines(art));
        const auto [strip, error] = TryMake(sources);
        QVERIFY2(!strip.isNull(), qPrintable(error.Text()));

        // What each pixel should be: the drawn one, its eight neighbours when
        // outlined, and everything lit moved by the offset where still key.
        std::set<std::pair<int, int>> lit = {{x, y}};
        // Kept apart from lit because the outline has its own colour, yet it casts a shadow just
        // like the drawn pixel.
        std::set<std::pair<int, int>> ring;
        if (outline) {
            for (int ny = y - 1; ny <= y + 1; ++ny) {
                for (int nx = x - 1; nx <= x + 1; ++nx) {
                    if ((nx != x || ny != y) && nx >= 0 && ny >= 0 && nx < size && ny < size) {
                        ring.insert({nx, ny});
                    }
                }
            }
        }
        lit.insert(ring.begin(), ring.end());
        std::set<std::pair<int, int>> shade;
        if (shadow) {
            for (const auto& [px, py] : lit) {
                // Positions outside the cell may get in here. They do no harm, as the comparison
                // below looks up only positions within the cell.
                shade.insert({px + dx, py + dy});
            }
        }
        for (int py = 0; py < size; ++py) {
            for (int px = 0; px < size; ++px) {
                QRgb expected = qRgb(255, 0, 255);
                // The order of these tests is the order of precedence: the drawn pixel covers the
                // outline, and both cover the shadow.
                if (px == x && py == y) {
                    expected = qRgb(255, 255, 255);
                } else if (ring.count({px, py})) {
                    expected = qRgb(100, 100, 100);
                } else if (shade.count({px, py})) {
                    expected = qRgb(50, 50, 50);
                }
                QCOMPARE(strip.pixel(px, 1 + py), expected);
            }
        }
    }

    void writesTwentyFourBitBmp_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // BMP rows are padded to a multiple of four bytes. At three bytes per pixel, width 4 gives
        // 12 bytes and no padding, while widths 1, 2 and 3 give 3, 6 and 9 bytes and padding of 1,
        // 2 and 3.
        QTest::newRow("rows without padding") << 4 << 3;
        QTest::newRow("rows padded by 1") << 1 << 2;
        QTest::newRow("rows padded by 2") << 2 << 5;
        QTest::newRow("rows padded by 3") << 3 << 1;
    }
    void writesTwentyFourBitBmp() {
        QFETCH(int, width);
        QFETCH(int, height);
        QImage strip(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Red follows the column and green the row, so swapped channels, mirrored rows or
                // a wrong row length change the pixels read back. With the sizes in the table the
                // values stay below 256.
                strip.setPixel(x, y, qRgb(40 * x + 1, 30 * y + 2, 7 * x * y + 3));
            }
        }
        QTemporaryDir dir;
        const QString path = dir.filePath("font.bmp");
        try {
            WriteStrip(strip, path);
        } catch (const StripError& error) {
            QFAIL(qPrintable(error.Text()));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The file header of 14 bytes and the info header of 40 make 54, which covers the offsets
        // read below.
        QVERIFY(bytes.size() >= 54);
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        QCOMPARE(Read32(bytes, 18), width);
        // A BMP may store its height as a negative number when the rows run from the top down, so
        // only the amount is compared.
        QCOMPARE(qAbs(Read32(bytes, 22)), height);
        QCOMPARE(Read16(bytes, 28), quint16(24));
        QCOMPARE(Read32(bytes, 30), 0);  // not compressed
        const QImage read(path);
        QCOMPARE(read.size(), strip.size());
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                QCOMPARE(read.pixel(x, y), strip.pixel(x, y));
            }
        }
    }

    void failsToWriteIntoAMissingDirectory() {
        QTemporaryDir dir;
        // The directory "missing" is never created, so opening the file for writing has to fail.
        const QString path = dir.filePath("missing/font.bmp");
        QImage strip(2, 2, QImage::Format_RGB32);
        strip.fill(qRgb(1, 2, 3));
        try {
            WriteStrip(strip, path);
            QFAIL("the strip was written");
        } catch (const StripError& error) {
            QCOMPARE(error.File, path);
        }
        // The failure must not leave a file behind under the final name.
        QVERIFY(!QFile::exists(path));
    }

    void showsFaultsLikeCompilers_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("at a line") << 12 << "dir/glyphs.txt:12: error: it is wrong";
        QTest::newRow("whole file") << 0 << "dir/glyphs.txt: error: it is wrong";
    }
    void showsFaultsLikeCompilers() {
        QFETCH(int, line);
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // macro's argument at the commas inside the braces.
        QTEST((StripError{"dir/glyphs.txt", line, "it is wrong"}.Text()), "expected");
    }
};

// Images can be read, written and compared without an application object, so this main does not
// create one. The moc output is included after it because the class with Q_OBJECT is defined in a
// source file, not in a header.
QTEST_APPLESS_MAIN(StripMakerTest)
#include "StripMakerTest.moc"
