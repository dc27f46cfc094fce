// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include <QTemporaryDir>
#include <QTest>

#include "FontioFixtures.h"
#include "TestRegistry.h"
#include "fontio/BdfWriter.h"
#include "fontio/FontFolderReader.h"
#include "fontio/FontFolderWriter.h"
#include "fontio/FontImport.h"
#include "fontio/InputFile.h"
#include "fontio/PsfReader.h"
#include "fonts/FontLoader.h"
#include "render/TextLayout.h"

namespace FontImport = glyphoria::FontImport;
using glyphoria::GlyphSet;
namespace InputFile = glyphoria::InputFile;
namespace PsfReader = glyphoria::PsfReader;
using glyphoria::Result;
namespace FontioFixtures = glyphoria_test::FontioFixtures;

namespace {

// Overwrites four bytes in place, least significant first, which is how PSF2 stores its header
// numbers. The value 4000000000 is 0xEE6B2800 and lands as 00 28 6B EE. The array must already
// reach at + 4.
void SetLe32(QByteArray& bytes, int at, quint32 value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

// A PSF1 font of 256 glyphs 8 x 2, without a table: glyph n has n in its top row.
QByteArray Psf1(uchar mode = 0) {
    // The lengths here and in the appends below are explicit or per character because the data
    // holds zero bytes, which would end a C string. The result is 4 header bytes plus 256 x 2
    // glyph bytes, 516 in all.
    QByteArray bytes("\x36\x04", 2);
    bytes.append(char(mode)).append(char(2));
    for (int glyph = 0; glyph < 256; ++glyph) bytes.append(char(glyph)).append('\0');
    return bytes;
}

}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data runs before its
// namesake and fills the rows that QFETCH reads by column name, so the names and types on both
// sides must agree.
class PsfReaderTest : public QObject {
    Q_OBJECT

private slots:
    void readsTheUnicodeTable() {
        const Result<GlyphSet> set = PsfReader::Read(FontioFixtures::TinyPsf2(), "t.psf", "t");
        // The conditional keeps Error() from being called on a good result, since QVERIFY2 may
        // evaluate its message even when the check passes.
        QVERIFY2(set.Ok(), qPrintable(set.Ok() ? QString() : set.Error().WithPath()));
        const GlyphSet& font = set.Value();
        QCOMPARE(font.Width(), 4);
        QCOMPARE(font.Height(), 6);
        // The first code point of each glyph; a glyph given only a sequence,
        // and the space, are left out.
        QCOMPARE(font.Text(), QStringLiteral("ЖB"));
        // The index counts places in the finished set, not glyph numbers in the file: a glyph that
        // is left out takes no index, so B is at 1.
        QCOMPARE(FontioFixtures::Art(font, 0),
                 FontioFixtures::Art({"####", "#..#", "#..#", "#..#", "#..#", "####"}));
        QCOMPARE(FontioFixtures::Art(font, 1),
                 FontioFixtures::Art({"#...", "#...", "#...", "#...", "#...", "#..."}));
    }

    // A glyph the table gives three code points draws all three: in the
    // catalogue, in a picture and in an export.
    void keepsEveryCodePointOfAGlyph() {
        QByteArray bytes = FontioFixtures::TinyPsf2();
        // The 0xFF that ends a table entry is part of the pattern, so the new code point goes in
        // at the end of the entry. The table follows the glyph data and the header does not record
        // its length, so no other field needs changing.
        bytes.replace(QByteArray("\xD0\x96\xD0\xB6\xFF", 5),
                      QByteArray("\xD0\x96\xD0\xB6\xCE\xA8\xFF", 7));  // Ж, ж, Ψ
        const Result<GlyphSet> set = PsfReader::Read(bytes, "t.psf", "t");
        QVERIFY(set.Ok());
        QCOMPARE(set.Value().Text(), QStringLiteral("ЖB"));
        // Each further code point maps to the first one of its glyph, so Text() still lists a
        // glyph once.
        const QHash<char32_t, char32_t> aliases{{U'ж', U'Ж'}, {U'Ψ', U'Ж'}};
        QCOMPARE(set.Value().Shape.Aliases, aliases);

        QTemporaryDir dir;
        // Write returns something that tests true on failure, hence the negation. The layout and
        // the export below work from this folder, so the aliases must survive being written and
        // read back.
        QVERIFY(
            !glyphoria::FontFolderWriter::Write(set.Value(), dir.filePath("fonts"), "T", false));
        const Result<glyphoria::FontRecord> font =
            glyphoria::FontLoader::ReadFontDescriptor(dir.filePath("fonts"), "T");
        QVERIFY(font.Ok());
        glyphoria::RenderSettings settings;
        settings.Zoom = 1;
        const glyphoria::TextLayout layout =
            glyphoria::TextLayout::Build(QStringLiteral("жΨЖB"), font.Value(), settings);
        QList<int> cells;
        for (const auto& cell : layout.Cells()) cells.append(cell.Glyph);
        // Three different characters share glyph 0, and B follows as glyph 1.
        QCOMPARE(cells, (QList<int>{0, 0, 0, 1}));
        QVERIFY(layout.Missing().isEmpty());

        const QByteArray bdf = glyphoria::BdfWriter::Text(
            glyphoria::FontFolderReader::Read(font.Value()).Value(), "T");
        // The numbers are decimal code points: 1046 is U+0416 (Ж), 1078 is U+0436 (ж) and 936 is
        // U+03A8 (Ψ).
        for (const char* encoding : {"ENCODING 1046\n", "ENCODING 1078\n", "ENCODING 936\n"})
            QVERIFY2(bdf.contains(encoding), encoding);
    }

    void keepsTheReplacementCharacter() {
        // U+FFFD is a character like any other in a table (console fonts map it).
        QByteArray bytes = FontioFixtures::TinyPsf2();
        // Decoders often return U+FFFD to signal bad input, so a reader that took it for an error
        // would refuse this valid entry.
        bytes.replace(QByteArray("B\xFF", 2), QByteArray("\xEF\xBF\xBD\xFF", 4));
        const Result<GlyphSet> set = PsfReader::Read(bytes, "t.psf", "t");
        QVERIFY2(set.Ok(), qPrintable(set.Ok() ? QString() : set.Error().WithPath()));
        QCOMPARE(set.Value().Text(), QStringLiteral("Ж\uFFFD"));
    }

    void readsTheByteOrderMarkAsACharacter() {
        // U+FEFF (ZERO WIDTH NO-BREAK SPACE) is mapped by real console fonts;
        // the first entry of a table is no byte-order mark.
        QByteArray bytes = FontioFixtures::TinyPsf2();
        // A decoder that strips a leading mark would return nothing for this entry if given it
        // alone, and the glyph would lose its code point.
        bytes.replace(QByteArray("B\xFF", 2), QByteArray("\xEF\xBB\xBF\xFF", 4));
        const Result<GlyphSet> set = PsfReader::Read(bytes, "t.psf", "t");
        QVERIFY2(set.Ok(), qPrintable(set.Ok() ? QString() : set.Error().WithPath()));
        QCOMPARE(set.Value().Text(), QStringLiteral("Ж\uFEFF"));
    }

    void readsGzippedFilesByTheirContent() {
        QTemporaryDir dir;
        // No telling name: the content decides.
        const QString path = dir.filePath("font.data");
        QVERIFY(FontioFixtures::WriteFile(path, FontioFixtures::Gzip(FontioFixtures::TinyPsf2())));
        const Result<GlyphSet> set = FontImport::Read(path);
        QVERIFY2(set.Ok(), qPrintable(set.Ok() ? QString() : set.Error().WithPath()));
        QCOMPARE(set.Value().Text(), QStringLiteral("ЖB"));
        QCOMPARE(set.Value().Name, QStringLiteral("font.data"));
    }

    void namesFontsAfterTheFile_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::newRow("gzipped") << "Lat15-Fixed16.psf.gz"
                                 << "Lat15-Fixed16";
        QTest::newRow("psfu") << "Cyr.psfu"
                              << "Cyr";
        // The dot in the folder name must not be taken for the start of an extension.
        QTest::newRow("folder") << "/a/b.c/ter-v16n.psf"
                                << "ter-v16n";
        // Only known font endings are removed; another ending stays part of the name.
        QTest::newRow("other") << "font.raw"
                               << "font.raw";
    }
    void namesFontsAfterTheFile() {
        QFETCH(QString, file);
        QFETCH(QString, name);
        QCOMPARE(FontImport::BaseName(file), name);
    }

    void ordersVersion1FontsByCodePage437() {
        const Result<GlyphSet> set = PsfReader::Read(Psf1(), "v1.psf", "v1");
        QVERIFY(set.Ok());
        const GlyphSet& font = set.Value();
        QCOMPARE(font.Width(), 8);
        QCOMPARE(font.Height(), 2);
        // Code 0 and the space are left out; 1 is the smiley, 127 the house.
        QCOMPARE(font.Size(), qsizetype(254));
        // Code 0 is gone, so code 1 moves up to index 0.
        QCOMPARE(uint(font.Character(0)), 0x263Au);
        // Looked up by character because the index has shifted: with codes 0 and 32 left out, code
        // 127 sits at 125. Its top row is 0x7F, one clear pixel and seven set.
        const qsizetype house = FontioFixtures::Find(font, U'\u2302');
        QVERIFY(house >= 0);
        QCOMPARE(FontioFixtures::Art(font, house).split(u'\n')[0], QStringLiteral(".#######"));
        // Code 255 is the no-break space, which is kept although the plain space is not.
        QCOMPARE(uint(font.Character(font.Size() - 1)), 0xA0u);
    }

    void readsVersion1Tables() {
        // Mode bit 0x02 announces a table after the glyphs. Its entries are little-endian 16-bit
        // units ended by 0xFFFF.
        QByteArray bytes = Psf1(0x02);
        for (int glyph = 0; glyph < 256; ++glyph) {
            // Glyph n stands for U+0400 + n, then a second code point.
            bytes.append(char(glyph)).append('\x04').append("\x41\x00", 2).append("\xFF\xFF", 2);
        }
        const Result<GlyphSet> set = PsfReader::Read(bytes, "v1.psf", "v1");
        QVERIFY(set.Ok());
        QCOMPARE(set.Value().Size(), qsizetype(256));
        // No glyph is left out here, so index and glyph number agree: glyph 0x16 has the bytes 16
        // 04, which is U+0416. The letter A, shared by all entries, is never a first code point.
        QCOMPARE(uint(set.Value().Character(0x16)), 0x416u);
    }

    void reportsFaultsWithTheirOffset_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QByteArray manyGlyphs = FontioFixtures::TinyPsf2();
        // At 6 bytes a glyph this asks for 24000000000 bytes, more than 32 bits can hold, so the
        // size check must not wrap.
        SetLe32(manyGlyphs, 16, 4000000000u);
        QTest::newRow("impossible glyph count")
            << manyGlyphs
            << "t.psf: offset 16: the header promises 4000000000 glyphs of 6 bytes; the file "
               "holds 38 bytes after its header";
        QByteArray glyphSize = FontioFixtures::TinyPsf2();
        // Rows are padded to whole bytes, so 4 x 6 pixels take exactly 6 bytes. A larger size is
        // refused too, and four glyphs of 7 bytes would still fit the file, so the size check does
        // not answer first.
        SetLe32(glyphSize, 20, 7);
        QTest::newRow("glyph size")
            << glyphSize << "t.psf: offset 20: 7 bytes a glyph cannot hold 4 x 6 pixels";
        QByteArray huge = FontioFixtures::TinyPsf2();
        // The width is at offset 28, but the message points to 24, where the height begins the
        // pair. The glyph size no longer fits either, so the dimensions have to be checked first.
        SetLe32(huge, 28, 100000);
        QTest::newRow("huge glyphs") << huge << "t.psf: offset 24: glyphs of 100000 x 6 pixels";
        QByteArray header = FontioFixtures::TinyPsf2();
        // A PSF2 header takes 32 bytes, so 12 would put the glyphs inside it.
        SetLe32(header, 8, 12);
        QTest::newRow("header size") << header << "t.psf: offset 8: a header size of 12 bytes";
        QTest::newRow("short header")
            << FontioFixtures::TinyPsf2().left(20) << "t.psf: offset 20: the header is cut short";
        // The whole file is 70 bytes; without the final terminator the data ends at 69, which is
        // the offset reported.
        QTest::newRow("table cut")
            << FontioFixtures::TinyPsf2().chopped(1)
            << "t.psf: offset 69: the Unicode table ends in the entry of glyph 3";
        QByteArray utf8 = FontioFixtures::TinyPsf2();
        // The table starts at 32 + 4 x 6 = 56, and 0x80 is a continuation byte that cannot begin a
        // character.
        utf8[56] = char(0x80);
        QTest::newRow("bad UTF-8")
            << utf8 << "t.psf: offset 56: malformed UTF-8 in the Unicode table";
        QByteArray flat = Psf1();
        flat[3] = '\0';
        QTest::newRow("version 1 glyphs of no height")
            << flat << "t.psf: offset 3: glyphs of 8 x 0 pixels";
        // 300 bytes less the 4 of the header leave 296, short of the 512 needed. The offset is
        // that of the mode byte, which sets the number of glyphs in version 1.
        QTest::newRow("version 1 cut") << Psf1().left(300)
                                       << "t.psf: offset 2: the header promises 256 glyphs of 2 "
                                          "bytes; the file holds 296 bytes after its header";
    }
    void reportsFaultsWithTheirOffset() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const Result<GlyphSet> set = PsfReader::Read(bytes, "t.psf", "t");
        QVERIFY(!set.Ok());
        QCOMPARE(set.Error().WithPath(), message);
    }

    void refusesBrokenGzip_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray gzip = FontioFixtures::Gzip(FontioFixtures::TinyPsf2());
        QTest::newRow("cut short") << gzip.left(gzip.size() / 2) << "the gzip stream is cut short";
        QByteArray damaged = gzip;
        // A plain gzip header is 10 bytes long, so these two bytes lie in the compressed data
        // behind it.
        damaged[12] = char(damaged[12] ^ 0x5A);
        damaged[13] = char(damaged[13] ^ 0x5A);
        QTest::newRow("damaged") << damaged << "the gzip stream is damaged";
    }
    void refusesBrokenGzip() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const Result<QByteArray> inflated = InputFile::Inflate(bytes, "t.psf.gz");
        QVERIFY(!inflated.Ok());
        // Only the start and the end of the message are compared; the offset between them depends
        // on how the data was compressed.
        QVERIFY2(inflated.Error().WithPath().startsWith("t.psf.gz: offset "),
                 qPrintable(inflated.Error().WithPath()));
        QVERIFY2(inflated.Error().WithPath().endsWith(message),
                 qPrintable(inflated.Error().WithPath()));
    }
};

GLYPHORIA_REGISTER_TEST(PsfReaderTest);
#include "PsfReaderTest.moc"
