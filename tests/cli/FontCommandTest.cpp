// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "FontioFixtures.h"
#include "TestRegistry.h"
#include "base/Version.h"
#include "cli/FontCommand.h"
#include "fonts/FontLoader.h"

using glyphoria::cli::FontCommand;
namespace FontioFixtures = glyphoria_test::FontioFixtures;

namespace {

// Drives the glyphoria-font command line in-process and checks its exit code, both output streams
// and the files it leaves. A test makes its own temporary folder, writes a small font or picture
// into it, then calls Run with "@" paths and compares the returned Outcome with exact text. Most
// expected texts carry the same "@", replaced by the folder before comparing. Table tests come in
// pairs: the slot ending in _data fills rows, and its partner runs once per row. Commands that
// need an installed font get it from an earlier import into the same folder, so the order of calls
// inside a test matters.
struct Outcome {
    // Stays -1 until the command has returned. The tests expect 0, 1 or 2, so an unset value
    // cannot pass for a result.
    int Exit = -1;
    QString Out;
    QString Err;
};

// Runs glyphoria-font in-process; "@" in an argument stands for the work folder.
Outcome Run(const QStringList& arguments, const QString& folder,
            const QString& importFolder = QString()) {
    // The program name takes the first place, as in argv, so the caller's arguments start at index
    // 1.
    QStringList full{QStringLiteral("glyphoria-font")};
    // The loop variable is a copy because replace() edits in place and the caller's list is const.
    // Every "@" in an argument is replaced, not just a leading one.
    for (QString argument : arguments) full.append(argument.replace(u'@', folder));
    // Declared before the streams, which hold pointers to its strings and so must be destroyed
    // first.
    Outcome outcome;
    QTextStream out(&outcome.Out);
    QTextStream err(&outcome.Err);
    // The first path is the parent of the shipped fonts folder. An empty importFolder means there
    // is no user fonts folder, so an import without --to is then refused.
    const FontCommand command(QStringLiteral(GLYPHORIA_SHIPPED_FONTS) + QStringLiteral("/.."),
                              importFolder);
    outcome.Exit = command.Run(full, out, err);
    return outcome;
}

// Hidden entries count too, so a leftover dot file would show up. A folder that does not exist
// also gives an empty list, so an empty result does not prove the folder is there.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Overwrites the glyph count of the small PSF2 font, four bytes at offset 16 with the lowest
// first, and leaves the rest alone. For 1000 (0x3E8) the bytes become E8 03 00 00, so the header
// promises far more than the file holds.
QByteArray Psf2WithGlyphs(quint32 glyphs) {
    QByteArray bytes = FontioFixtures::TinyPsf2();
    for (int i = 0; i < 4; ++i) bytes[16 + i] = char((glyphs >> (8 * i)) & 0xFF);
    return bytes;
}

}  // namespace

// Qt Test finds the tests as private slots. A slot named like another plus _data is not a test
// itself but supplies its rows, so the two names must stay in step. The class has no fields, and
// nothing carries over from one test to the next.
class FontCommandTest : public QObject {
    Q_OBJECT

private slots:
    // Help is asked of the program and of one command. Both count as success and print to the
    // standard output, not to the error stream.
    void tellsItsVersionAndHelp() {
        QTemporaryDir dir;
        const Outcome version = Run({"--version"}, dir.path());
        QCOMPARE(version.Exit, 0);
        QCOMPARE(version.Out, QStringLiteral("glyphoria-font %1\n").arg(glyphoria::version::kText));
        const Outcome help = Run({"--help"}, dir.path());
        QCOMPARE(help.Exit, 0);
        QVERIFY(help.Out.contains("import-sheet PICTURE"));
        const Outcome importHelp = Run({"import", "--help"}, dir.path());
        QCOMPARE(importHelp.Exit, 0);
        // The command's own help has to name its options; the full text is printed if it does not.
        QVERIFY2(importHelp.Out.contains("--force"), qPrintable(importHelp.Out));
    }

    // Without --name the folder takes the font's own name, "Tiny 8". The target folder is not
    // created beforehand, so the import has to make it.
    void importsIntoTheFolderAndListsIt() {
        QTemporaryDir dir;
        QVERIFY(FontioFixtures::WriteFile(dir.filePath("tiny.bdf"), FontioFixtures::TinyBdf()));
        const Outcome imported = Run({"import", "@/tiny.bdf", "--to", "@/fonts"}, dir.path());
        QCOMPARE(imported.Err, QString());
        QCOMPARE(imported.Exit, 0);
        QCOMPARE(imported.Out,
                 QStringLiteral("imported 3 characters, cells of 5x8 FNT, into %1/fonts/Tiny 8\n"
                                "1 of 3 glyphs are narrower than the 5-pixel cell: Proportional "
                                "sets them at their own advances, the fixed cells 5 pixels "
                                "apart\n")
                     .arg(dir.path()));
        // Reads the font back from disk through a second command, so name, cell, type and count
        // must have been stored and not just reported.
        const Outcome listed = Run({"list", "--fonts", "@/fonts"}, dir.path());
        QCOMPARE(listed.Exit, 0);
        QCOMPARE(listed.Out, QStringLiteral("1\tTiny 8\t5x8\tFNT\t3\t%1/fonts\n").arg(dir.path()));
    }

    // With neither --to nor a prepared folder, the import goes to the user fonts folder handed to
    // the command, which does not exist yet. Comparing the whole listing also shows that nothing
    // but the font's folder is left there.
    void importsIntoTheUserFolderByDefault() {
        QTemporaryDir dir;
        QVERIFY(FontioFixtures::WriteFile(dir.filePath("t.psf"), FontioFixtures::TinyPsf2()));
        const Outcome imported =
            Run({"import", "@/t.psf", "--name", "Mine"}, dir.path(), dir.filePath("user"));
        QCOMPARE(imported.Exit, 0);
        QCOMPARE(Entries(dir.filePath("user")), QStringList{"Mine"});
    }

    // Rows for imports that must fail. Exit 1 stands for a failure met while working on the input
    // file, exit 2 for a command line that is refused. Messages leave out the final line break,
    // which the test adds.
    void failsInOneLineAndLeavesNoFolder_data() {
        // Column names and types have to match the QFETCH calls in the partner slot; a mismatch
        // shows up only at run time.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QString>("message");
        const QByteArray bdf = FontioFixtures::TinyBdf();
        // Cuts the font just before the first ENDCHAR, so glyph "A" is opened but never closed.
        // The message must give both the line where the file ends and the line where the glyph
        // began.
        QTest::newRow("truncated BDF")
            << bdf.left(bdf.indexOf("ENDCHAR")) << QStringList{"import", "@/in", "--to", "@/fonts"}
            << 1
            << "glyphoria-font: @/in: line 18: the file ends inside glyph \"A\" (begun on line 11)";
        // 1000 glyphs of 6 bytes would need 6000 bytes, and only 38 follow the header. The count
        // has to be checked against the file's size and reported with its offset.
        QTest::newRow("impossible glyph count")
            << Psf2WithGlyphs(1000) << QStringList{"import", "@/in", "--to", "@/fonts"} << 1
            << "glyphoria-font: @/in: offset 16: the header promises 1000 glyphs of 6 bytes; the "
               "file holds 38 bytes after its header";
        QTest::newRow("not a font")
            << QByteArray("hello") << QStringList{"import", "@/in", "--to", "@/fonts"} << 1
            << "glyphoria-font: @/in: not a BDF, PSF or BMFont text font";
        // The four opening bytes are enough for the format to be recognised, so the message can
        // say more than "not a font".
        QTest::newRow("binary BMFont")
            << QByteArray("BMF\x03", 4) << QStringList{"import", "@/in", "--to", "@/fonts"} << 1
            << "glyphoria-font: @/in: a binary BMFont file; only the text form is read";
        // The test still writes an empty file named "in", but the arguments point at a name that
        // was never created.
        QTest::newRow("missing file")
            << QByteArray() << QStringList{"import", "@/none", "--to", "@/fonts"} << 1
            << "glyphoria-font: @/none: file not found";
        // Run gets no import folder here, so there is nowhere to fall back to when --to is left
        // out.
        QTest::newRow("no destination")
            << bdf << QStringList{"import", "@/in"} << 2
            << "glyphoria-font: import: --to DIR is needed: there is "
               "no user fonts folder (glyphoria-font import --help tells more)";
        // A font stored under such a name would never be listed, so the name is refused before
        // anything is written.
        QTest::newRow("hidden name")
            << bdf << QStringList{"import", "@/in", "--to", "@/fonts", "--name", "_x"} << 2
            << "glyphoria-font: import: --name: names starting with \".\" or \"_\" are not listed "
               "(glyphoria-font import --help tells more)";
        // No command was recognised, so the hint points to the program's general help; the rows
        // below point to the import command's help.
        QTest::newRow("unknown command") << bdf << QStringList{"convert"} << 2
                                         << "glyphoria-font: unknown command \"convert\" "
                                            "(glyphoria-font --help tells more)";
        QTest::newRow("no file") << bdf << QStringList{"import", "--to", "@/fonts"} << 2
                                 << "glyphoria-font: import: too few arguments (glyphoria-font "
                                    "import --help tells more)";
        // --to is missing here as well, yet the unknown option is what gets reported: options are
        // parsed before the destination is checked.
        QTest::newRow("unknown option") << bdf << QStringList{"import", "@/in", "--bogus"} << 2
                                        << "glyphoria-font: import: Unknown option 'bogus'. "
                                           "(glyphoria-font import --help tells more)";
    }
    void failsInOneLineAndLeavesNoFolder() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, arguments);
        QFETCH(int, exit);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(FontioFixtures::WriteFile(dir.filePath("in"), content));
        // Made beforehand so that the listing at the end reads a real, empty folder.
        QDir(dir.path()).mkdir("fonts");
        const Outcome outcome = Run(arguments, dir.path());
        QCOMPARE(outcome.Exit, exit);
        // Comparing the whole text with a single line break at its end is what holds the command
        // to one line of error output.
        QCOMPARE(outcome.Err, message.replace(u'@', dir.path()) + u'\n');
        QCOMPARE(outcome.Out, QString());
        // Catches a font folder that was begun and then left behind when the import failed.
        QCOMPARE(Entries(dir.filePath("fonts")), QStringList());
    }

    // The two fonts differ in cell and count, 5x8 with 3 characters against 4x6 with 2, so the
    // listing tells which one is stored under the name "F".
    void keepsAnExistingFontUnlessForced() {
        QTemporaryDir dir;
        QVERIFY(FontioFixtures::WriteFile(dir.filePath("in.bdf"), FontioFixtures::TinyBdf()));
        QVERIFY(FontioFixtures::WriteFile(dir.filePath("in.psf"), FontioFixtures::TinyPsf2()));
        QCOMPARE(Run({"import", "@/in.bdf", "--to", "@/fonts", "--name", "F"}, dir.path()).Exit, 0);
        const Outcome again =
            Run({"import", "@/in.psf", "--to", "@/fonts", "--name", "F"}, dir.path());
        QCOMPARE(again.Exit, 1);
        QCOMPARE(again.Err, QStringLiteral("glyphoria-font: %1/F: a font of that name exists "
                                           "(--force replaces it)\n")
                                .arg(dir.filePath("fonts")));
        // The refused import must leave the first font as it was, still 5x8 with 3 characters.
        QCOMPARE(Run({"list", "--fonts", "@/fonts"}, dir.path()).Out,
                 "1\tF\t5x8\tFNT\t3\t" + dir.filePath("fonts") + "\n");
        // --force says which font it replaced, and where.
        const Outcome forced =
            Run({"import", "@/in.psf", "--to", "@/fonts", "--name", "F", "--force"}, dir.path());
        QCOMPARE(forced.Exit, 0);
        // Only the first line is compared, since the report of the import itself follows it. "Tiny
        // 8" is the replaced font's own name, kept although its folder is called "F".
        QCOMPARE(
            forced.Out.section(u'\n', 0, 0),
            QStringLiteral("replaced the font \"F\" in %1 (cells of 5x8 FNT, 3 characters, Tiny 8)")
                .arg(dir.filePath("fonts")));
        // Now the PSF font's values are listed, and there is still just one entry: the old font
        // was replaced, not joined by a second.
        QCOMPARE(Run({"list", "--fonts", "@/fonts"}, dir.path()).Out,
                 "1\tF\t4x6\tFNT\t2\t" + dir.filePath("fonts") + "\n");
        // A folder that holds no font is named as a folder.
        QVERIFY(QDir(dir.filePath("fonts")).mkdir("Junk"));
        // The folder is empty, so no font can be described. --force replaces it all the same, and
        // the message gives the reason why no font could be read there.
        const Outcome junk =
            Run({"import", "@/in.psf", "--to", "@/fonts", "--name", "Junk", "--force"}, dir.path());
        QCOMPARE(junk.Exit, 0);
        QCOMPARE(junk.Out.section(u'\n', 0, 0),
                 QStringLiteral("replaced %1/Junk, which held no font the catalogue reads "
                                "(%1/Junk/font.dat: file not found)")
                     .arg(dir.filePath("fonts")));
    }

    // A cell of the import's own choosing, and the glyphs it clips named.
    void importsIntoACutCell_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QString>("message");
        // No glyph reaches outside the font's box, so the option changes nothing and the report is
        // the same as for a plain import.
        QTest::newRow("the font box holds every glyph")
            << QStringList{"--clip-outliers"} << 0
            << "imported 3 characters, cells of 5x8 FNT, into @/fonts/F\n"
               "1 of 3 glyphs are narrower than the 5-pixel cell: Proportional sets them at "
               "their own advances, the fixed cells 5 pixels apart";
        // Clipping is not a failure: the exit code stays 0 and the lost pixels are reported by
        // character. "g" (U+0067) and the apostrophe (U+0027) are cut, while "A" fits into 4x6.
        QTest::newRow("a smaller cell clips two")
            << QStringList{"--cell", "4x6"} << 0
            << "imported 3 characters, cells of 4x6 FNT, into @/fonts/F\n"
               "2 glyphs reach outside the 4x6 cell and lost those pixels: U+0067, U+0027";
        QTest::newRow("a bad cell")
            << QStringList{"--cell", "4"} << 2
            << "glyphoria-font: import: --cell needs WxH, two whole numbers "
               "from 1 to 4096 (glyphoria-font import --help tells more)";
        // Both options choose the cell, so giving them together is refused even though each value
        // is valid.
        QTest::newRow("both") << QStringList{"--cell", "4x6", "--clip-outliers"} << 2
                              << "glyphoria-font: import: give --clip-outliers or --cell "
                                 "(glyphoria-font import --help tells more)";
    }
    // The fixed name "F" keeps the path in the expected text the same for every row.
    void importsIntoACutCell() {
        QFETCH(QStringList, options);
        QFETCH(int, exit);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(FontioFixtures::WriteFile(dir.filePath("in.bdf"), FontioFixtures::TinyBdf()));
        const Outcome outcome =
            Run(QStringList{"import", "@/in.bdf", "--to", "@/fonts", "--name", "F"} + options,
                dir.path());
        QCOMPARE(outcome.Exit, exit);
        // A success is read from the standard output, a refusal from the error stream; the other
        // stream is not compared.
        QCOMPARE(exit == 0 ? outcome.Out : outcome.Err, message.replace(u'@', dir.path()) + u'\n');
    }

    void exportsBmfontAndBdf() {
        QTemporaryDir dir;
        QVERIFY(FontioFixtures::WriteFile(dir.filePath("in.bdf"), FontioFixtures::TinyBdf()));
        QCOMPARE(Run({"import", "@/in.bdf", "--to", "@/fonts", "--name", "T"}, dir.path()).Exit, 0);
        // Kept in a variable because the same command runs three times: on fresh targets, on
        // existing files, and with --force added.
        const QStringList exportArguments{"export",   "T",     "--fonts", "@/fonts",
                                          "--bmfont", "@/out", "--bdf",   "@/t.bdf"};
        const Outcome exported = Run(exportArguments, dir.path());
        QCOMPARE(exported.Err, QString());
        QCOMPARE(exported.Exit, 0);
        // The exported files are named after the font, "T", inside the folder given to --bmfont.
        QVERIFY(QFileInfo(dir.filePath("out/T.fnt")).size() > 0);
        // The glyphs' ink boxes, a pixel apart: 2 + 1 + 3 + 1 + 1 by 4.
        QCOMPARE(QImage(dir.filePath("out/T.png")).size(), QSize(8, 4));
        QVERIFY(QFileInfo(dir.filePath("t.bdf")).size() > 0);
        // The first run's files are still there, so the same command now has to stop and name
        // T.fnt, the file in its way.
        const Outcome again = Run(exportArguments, dir.path());
        QCOMPARE(again.Exit, 1);
        QCOMPARE(again.Err, QStringLiteral("glyphoria-font: %1/out/T.fnt: the file exists "
                                           "(--force replaces it)\n")
                                .arg(dir.path()));
        QCOMPARE(Run(exportArguments + QStringList{"--force"}, dir.path()).Exit, 0);
        // What was exported imports as the same font.
        QCOMPARE(Run({"import", "@/t.bdf", "--to", "@/fonts", "--name", "U"}, dir.path()).Out,
                 QStringLiteral("imported 3 characters, cells of 5x8 FNT, into %1/fonts/U\n"
                                "1 of 3 glyphs are narrower than the 5-pixel cell: Proportional "
                                "sets them at their own advances, the fixed cells 5 pixels "
                                "apart\n")
                     .arg(dir.path()));
    }

    // The forms, the pages the page size asks for, and the licence beside them.
    void exportsFormsPagesAndTheNotice_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("files");
        // The expected names are in the order QDir sorts them: "-" comes before ".", then the
        // extensions by letter. A new row has to keep that order or the comparison fails.
        QTest::newRow("text, one page")
            << QStringList{} << QStringList{"N-notice.txt", "N.fnt", "N.png"};
        QTest::newRow("xml") << QStringList{"--bmfont-format", "xml"}
                             << QStringList{"N-notice.txt", "N.png", "N.xml"};
        // The upper-case value shows that the form is matched without regard to case, while the
        // file still ends in ".json". The glyphs' ink needs 8 by 4 pixels, so one page of 16 is
        // enough.
        QTest::newRow("json, pages of 16")
            << QStringList{"--bmfont-format", "JSON", "--page-size", "16"}
            << QStringList{"N-notice.txt", "N.json", "N.png"};
    }
    void exportsFormsPagesAndTheNotice() {
        QFETCH(QStringList, options);
        QFETCH(QStringList, files);
        QTemporaryDir dir;
        QByteArray bdf = FontioFixtures::TinyBdf();
        bdf.replace("FAMILY_NAME \"Tiny\"\n",
                    "FAMILY_NAME \"Tiny\"\nCOPYRIGHT \"(c) Someone\"\nNOTICE \"Free to share\"\n");
        // The BDF header states how many properties follow, so the two added lines raise it from 3
        // to 5.
        bdf.replace("STARTPROPERTIES 3", "STARTPROPERTIES 5");
        QVERIFY(FontioFixtures::WriteFile(dir.filePath("in.bdf"), bdf));
        QCOMPARE(Run({"import", "@/in.bdf", "--to", "@/fonts", "--name", "N"}, dir.path()).Exit, 0);
        const Outcome exported =
            Run(QStringList{"export", "N", "--fonts", "@/fonts", "--bmfont", "@/out"} + options,
                dir.path());
        QCOMPARE(exported.Err, QString());
        QCOMPARE(QDir(dir.filePath("out")).entryList(QDir::Files), files);
        QFile notice(dir.filePath("out/N-notice.txt"));
        QVERIFY(notice.open(QIODevice::ReadOnly));
        // The notice opens with the font's own name, not with "N", the name it was imported under.
        // Blank lines separate the parts.
        QCOMPARE(notice.readAll(), QByteArray("Tiny\n\n(c) Someone\n\nFree to share\n"));
    }

    // The pairs kerning by the ink finds are kept in the font's shape.txt
    // beside its strip, counted as they are written; a second run finds
    // them kept and writes the same file; an export carries them.
    void kernsOnceAndKeepsThePairs() {
        QTemporaryDir dir;
        const QString shipped = QStringLiteral(GLYPHORIA_SHIPPED_FONTS) + "/Mixed Case 6x8";
        // The font folder is put together by hand from two copied files, so it starts without a
        // shape.txt and every pair found must come from this run.
        QVERIFY(QDir().mkpath(dir.filePath("fonts/M")));
        for (const char* file : {"font.dat", "font.bmp"}) {
            QVERIFY(QFile::copy(shipped + '/' + file, dir.filePath("fonts/M/") + file));
        }
        // Asked for as "m" while the folder is "M": font names are matched without regard to case.
        const Outcome kerned = Run({"kern", "m", "--fonts", "@/fonts"}, dir.path());
        QCOMPARE(kerned.Err, QString());
        QCOMPARE(kerned.Exit, 0);
        QFile shape(dir.filePath("fonts/M/shape.txt"));
        QVERIFY(shape.open(QIODevice::ReadOnly));
        const QByteArray written = shape.readAll();
        // Closed so that opening it again after the second run reads the file from its start, with
        // whatever that run has written.
        shape.close();
        // Counts lines that start with "kern "; the leading line break keeps the word from
        // matching inside a line, but would miss a pair on the very first line.
        const qsizetype pairs = written.count("\nkern ");
        // Only a lower bound, so the shipped font may change a little. The exact number is taken
        // from the file and compared with what the command reports.
        QVERIFY(pairs > 10);
        // The minus sign matters: "o" has to move in under the arm of "T", not away from it.
        QVERIFY(written.contains("\nkern T o -"));
        QVERIFY(!written.contains("\nkern A V "));  // upright sides keep their spacing
        QCOMPARE(kerned.Out, QStringLiteral("found %1 kerning pairs by the ink, in %2\n")
                                 .arg(pairs)
                                 .arg(dir.filePath("fonts/M/shape.txt")));
        // The pairs now belong to the font, so none are found anew and all are reported as kept.
        const Outcome again = Run({"kern", "M", "--fonts", "@/fonts"}, dir.path());
        QCOMPARE(again.Exit, 0);
        QCOMPARE(again.Out,
                 QStringLiteral("found 0 kerning pairs by the ink, kept the font's own %1, in %2\n")
                     .arg(pairs)
                     .arg(dir.filePath("fonts/M/shape.txt")));
        QVERIFY(shape.open(QIODevice::ReadOnly));
        QCOMPARE(shape.readAll(), written);
        shape.close();
        QCOMPARE(Run({"export", "M", "--fonts", "@/fonts", "--bmfont", "@/out"}, dir.path()).Exit,
                 0);
        QFile fnt(dir.filePath("out/M.fnt"));
        QVERIFY(fnt.open(QIODevice::ReadOnly));
        const QByteArray description = fnt.readAll();
        // The stated count and the number of kerning lines are checked separately, since a header
        // could agree with the font while lines are missing.
        QVERIFY(description.contains(QStringLiteral("kernings count=%1\n").arg(pairs).toUtf8()));
        QCOMPARE(description.count("\nkerning first="), pairs);
        const Outcome missing = Run({"kern", "Nothing", "--fonts", "@/fonts"}, dir.path());
        QCOMPARE(missing.Exit, 1);
        QVERIFY2(missing.Err.contains("no font \"Nothing\""), qPrintable(missing.Err));
    }

    // Rows for export and chart commands that must be refused without writing anything. The
    // partner slot imports "T" first, so a row that names it cannot fail for want of a font.
    void exportRefusals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QString>("message");
        QTest::newRow("no format") << QStringList{"export", "T", "--fonts", "@/fonts"} << 2
                                   << "glyphoria-font: export: give --bmfont DIR, --bdf FILE or "
                                      "both (glyphoria-font export --help tells more)";
        // The command line is in order and only the lookup fails, hence exit 1 where the other
        // rows here have 2.
        QTest::newRow("unknown font")
            << QStringList{"export", "Nothing", "--fonts", "@/fonts", "--bdf", "@/x.bdf"} << 1
            << "glyphoria-font: @/fonts: no font \"Nothing\" (glyphoria-font list shows them)";
        // 1000 lies within the allowed range, so this row tests the power of two alone. The next
        // one does the opposite: 8 is a power of two but below 16.
        QTest::newRow("a page size that is no power of two")
            << QStringList{"export",   "T",   "--fonts",     "@/fonts",
                           "--bmfont", "@/o", "--page-size", "1000"}
            << 2
            << "glyphoria-font: export: --page-size needs a power of two from 16 to 16384 "
               "(glyphoria-font export --help tells more)";
        QTest::newRow("a page size too small")
            << QStringList{"export",   "T",   "--fonts",     "@/fonts",
                           "--bmfont", "@/o", "--page-size", "8"}
            << 2
            << "glyphoria-font: export: --page-size needs a power of two from 16 to 16384 "
               "(glyphoria-font export --help tells more)";
        QTest::newRow("an unknown BMFont form")
            << QStringList{"export",   "T",   "--fonts",         "@/fonts",
                           "--bmfont", "@/o", "--bmfont-format", "binary"}
            << 2
            << "glyphoria-font: export: --bmfont-format is text, xml or json "
               "(glyphoria-font export --help tells more)";
        QTest::newRow("an outline that is no colour")
            << QStringList{"export",   "T",   "--fonts",   "@/fonts",
                           "--bmfont", "@/o", "--outline", "blak"}
            << 2
            << "glyphoria-font: export: --outline: \"blak\" is not a colour (RRGGBB, #RRGGBB, "
               "#RGB or a colour name) (glyphoria-font export --help tells more)";
        QTest::newRow("a shadow without its offsets")
            << QStringList{"export",   "T",   "--fonts",  "@/fonts",
                           "--bmfont", "@/o", "--shadow", "gray"}
            << 2
            << "glyphoria-font: export: --shadow: a shadow is COLOUR,DX,DY (glyphoria-font "
               "export --help tells more)";
        // A BMFont folder is given too and could take the shadow, but the command is refused as a
        // whole and not carried out in part.
        QTest::newRow("effects baked into a BDF font")
            << QStringList{"export", "T",     "--fonts", "@/fonts",  "--bmfont",
                           "@/o",    "--bdf", "@/x.bdf", "--shadow", "gray,1,1"}
            << 2
            << "glyphoria-font: export: --outline and --shadow are baked into BMFont pages; a BDF "
               "font has one colour (glyphoria-font export --help tells more)";
        QTest::newRow("chart without output")
            << QStringList{"chart", "T", "--fonts", "@/fonts"} << 2
            << "glyphoria-font: chart: -o FILE is needed "
               "(glyphoria-font chart --help tells more)";
    }
    void exportRefusals() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exit);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(FontioFixtures::WriteFile(dir.filePath("in.bdf"), FontioFixtures::TinyBdf()));
        QCOMPARE(Run({"import", "@/in.bdf", "--to", "@/fonts", "--name", "T"}, dir.path()).Exit, 0);
        const Outcome outcome = Run(arguments, dir.path());
        QCOMPARE(outcome.Exit, exit);
        QCOMPARE(outcome.Err, message.replace(u'@', dir.path()) + u'\n');
        // Neither the "o" folder nor x.bdf may appear beside what the setup made. The extra
        // parentheses keep the comma inside the braces from splitting the macro's arguments.
        QCOMPARE(Entries(dir.path()), (QStringList{"fonts", "in.bdf"}));
    }

    void importsSheets_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QString>("message");
        // On the 9x9 picture the cells start at 1 and 5 in both directions (1 + 3 + 1 = 5). The
        // next would start at 9, outside the picture, so the grid is 2 by 2.
        const QStringList grid{"--cell", "3x3", "--spacing", "1", "--offset", "1,1"};
        // Cells are read row by row, so "abcd" falls on cells 0 to 3. Cell 2 has no ink, so "c" is
        // left out and 3 characters remain.
        QTest::newRow("grid") << grid + QStringList{"--chars", "abcd"} << 0
                              << "imported 3 characters, cells of 3x3 FNT, into @/fonts/s";
        QTest::newRow("kept colours") << grid + QStringList{"--chars", "abcd", "--type", "PIC"} << 0
                                      << "imported 3 characters, cells of 3x3 PIC, into @/fonts/s";
        // Cell 0 is NUL, which no font holds.
        QTest::newRow("cp437 order") << grid + QStringList{"--order", "cp437"} << 0
                                     << "imported 2 characters, cells of 3x3 FNT, into @/fonts/s";
        // The picture is 9 pixels wide, so not even one 10-pixel cell fits. That shows only once
        // the picture is read, hence exit 1.
        QTest::newRow("smaller than a cell") << QStringList{"--cell", "10x3", "--chars", "ab"} << 1
                                             << "glyphoria-font: @/s.png: the picture (9 x 9) is "
                                                "smaller than one cell of 10 x 3 at 0,0";
        QTest::newRow("bad cell")
            << QStringList{"--cell", "3"} << 2
            << "glyphoria-font: import-sheet: --cell needs WxH, two whole "
               "numbers from 1 to 4096 (glyphoria-font import-sheet --help tells more)";
        QTest::newRow("no cell") << QStringList{"--chars", "ab"} << 2
                                 << "glyphoria-font: import-sheet: --cell WxH is needed "
                                    "(glyphoria-font import-sheet --help tells more)";
        QTest::newRow("two sources")
            << QStringList{"--cell", "3x3", "--chars", "ab", "--order", "ascii"} << 2
            << "glyphoria-font: import-sheet: give one of --chars, "
               "--chars-file and --order (glyphoria-font import-sheet --help tells more)";
        // The same grid as above with the spacing written as a pair, so the result must be the
        // same.
        QTest::newRow("spacing as X,Y")
            << QStringList{"--cell",   "3x3", "--spacing", "1,1",
                           "--offset", "1,1", "--chars",   "abcd"}
            << 0 << "imported 3 characters, cells of 3x3 FNT, into @/fonts/s";
        QTest::newRow("bad spacing")
            << QStringList{"--cell", "3x3", "--spacing", "1,2,3"} << 2
            << "glyphoria-font: import-sheet: --spacing needs X or X,Y, whole numbers from 0 "
               "to 4096 (glyphoria-font import-sheet --help tells more)";
        // Unlike --spacing, which takes one number for both directions, --offset needs both.
        QTest::newRow("offset without its Y")
            << QStringList{"--cell", "3x3", "--offset", "1"} << 2
            << "glyphoria-font: import-sheet: --offset needs X,Y, whole numbers from 0 to "
               "65535 (glyphoria-font import-sheet --help tells more)";
        QTest::newRow("bad type")
            << QStringList{"--cell", "3x3", "--type", "BMP"} << 2
            << "glyphoria-font: import-sheet: --type is PIC or FNT (glyphoria-font "
               "import-sheet --help tells more)";
        // The advances go into the folder's shape file.
        QTest::newRow("advances")
            << grid + QStringList{"--chars", "abcd", "--advance", "2", "--advances", "@/adv.txt"}
            << 0
            << "imported 3 characters, cells of 3x3 FNT, into @/fonts/s\n"
               "3 of 3 glyphs are narrower than the 3-pixel cell: Proportional sets them at their "
               "own advances, the fixed cells 3 pixels apart";
        // "-1" must be taken as the value of --advance and fail its range check, not be read as
        // another option.
        QTest::newRow("bad advance")
            << grid + QStringList{"--chars", "ab", "--advance", "-1"} << 2
            << "glyphoria-font: import-sheet: --advance needs a whole number from 0 to 4096 "
               "(glyphoria-font import-sheet --help tells more)";
        QTest::newRow("advances file missing")
            << grid + QStringList{"--chars", "ab", "--advances", "@/none.txt"} << 1
            << "glyphoria-font: @/none.txt: file not found";
        QTest::newRow("bad key")
            << QStringList{"--cell", "3x3", "--key", "red"} << 2
            << "glyphoria-font: import-sheet: --key needs RRGGBB, six "
               "hexadecimal digits (glyphoria-font import-sheet --help tells more)";
    }
    void importsSheets() {
        QFETCH(QStringList, options);
        QFETCH(int, exit);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // Three cells with ink (cells 0, 1 and 3 of a 2 x 2 grid), cell 2 empty.
        QImage sheet(9, 9, QImage::Format_RGB32);
        // One plain background colour with single pixels of ink. No row that succeeds gives --key,
        // so the import has to tell an empty cell by itself.
        sheet.fill(0xFF000080u);
        sheet.setPixel(2, 2, 0xFFFFFF00u);
        sheet.setPixel(6, 1, 0xFFFFFF00u);
        sheet.setPixel(6, 6, 0xFFFFFF00u);
        QVERIFY(sheet.save(dir.filePath("s.png")));
        // Written for every row but named only by the "advances" row, where it gives "d" an
        // advance of its own.
        QVERIFY(FontioFixtures::WriteFile(dir.filePath("adv.txt"), "d 1\n"));
        const Outcome outcome =
            Run(QStringList{"import-sheet", "@/s.png", "--to", "@/fonts"} + options, dir.path());
        QCOMPARE(outcome.Exit, exit);
        message.replace(u'@', dir.path());
        QCOMPARE(exit == 0 ? outcome.Out : outcome.Err, message + u'\n');
        // The font is named after the picture, "s.png" giving "s". After a failure the list is
        // empty whether or not the folder was made.
        QCOMPARE(Entries(dir.filePath("fonts")), exit == 0 ? QStringList{"s"} : QStringList());
        // contains() compares whole entries, so "--advances" alone would not match; the exit check
        // leaves out the row with the bad advance.
        if (options.contains("--advance") && exit == 0) {
            const glyphoria::Result<glyphoria::FontRecord> font =
                glyphoria::FontLoader::ReadFontDescriptor(dir.filePath("fonts"), "s");
            QVERIFY(font.Ok());
            // --advance 2 holds for characters the file does not name, and the file's "d 1"
            // overrides it. Advances of 2, 2 and 1 all lie below the 3-pixel cell, hence "3 of 3"
            // in the message.
            QCOMPARE(font.Value().Shape.MetricsOf(U'a').Advance, 2);
            QCOMPARE(font.Value().Shape.MetricsOf(U'd').Advance, 1);
        }
    }

    void chartsEveryCharacter() {
        QTemporaryDir dir;
        QVERIFY(FontioFixtures::WriteFile(dir.filePath("in.bdf"), FontioFixtures::TinyBdf()));
        QCOMPARE(Run({"import", "@/in.bdf", "--to", "@/fonts", "--name", "T"}, dir.path()).Exit, 0);
        const Outcome charted =
            Run({"chart", "T", "--fonts", "@/fonts", "-o", "@/c.png"}, dir.path());
        QCOMPARE(charted.Err, QString());
        QCOMPARE(charted.Exit, 0);
        const QImage chart(dir.filePath("c.png"));
        // 16 columns as wide as six caption digits; one row: caption, glyph, padding.
        QCOMPARE(chart.size(), QSize(16 * (35 + 6), 7 + 8 + 9));
        for (int cell = 0; cell < 16; ++cell) {
            // Captions "0041", "0067", "0027" over the three glyphs; the rest blank.
            bool caption = false;
            // Scans the caption's 7 rows from y = 3 and 23 pixels across, the width of four
            // digits. Any pixel that is not white counts, so the digits' shapes are not tested.
            for (int y = 3; y < 10; ++y) {
                for (int x = cell * 41 + 3; x < cell * 41 + 26; ++x)
                    caption |= chart.pixel(x, y) != 0xFFFFFFFFu;
            }
            QCOMPARE(caption, cell < 3);
        }
        // The sums read as column start, padding, then the pixel inside the glyph's 5x8 cell. Here
        // that is column 2, row 3; the tail of "g" below is in row 7, the cell's last.
        QCOMPARE(chart.pixel(3 + 2, 13 + 3), 0xFF000000u);   // "A"'s apex
        QCOMPARE(chart.pixel(41 + 3, 13 + 7), 0xFF000000u);  // "g"'s tail
        QCOMPARE(chart.pixel(82 + 3 + 4, 13), 0xFF000000u);  // "'"
        QCOMPARE(chart.pixel(3, 13), 0xFFE8E8E8u);           // the cell's own background
    }
};

// The class is declared in a .cpp file, so the code moc generates for Q_OBJECT has to be included
// below it, where the full class is known.
GLYPHORIA_REGISTER_TEST(FontCommandTest);
#include "FontCommandTest.moc"
