// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "FontioFixtures.h"
#include "TestRegistry.h"
#include "base/Version.h"
#include "cli/FontCommand.h"

using glyphoria::FontCommand;
using glyphoria_test::FontioFixtures;

namespace {

// Runs the glyphoria-font command inside the test process and checks what its user would see: the
// exit code, the two output texts and the folders left on disk. The tests go through Run, which
// puts the work folder's path into the arguments and gathers the results in an Outcome. Each test
// has a temporary folder of its own, so none depends on files left by another. Where the content
// of an import matters, a second run with the list command reads it back.
struct Outcome {
    int Exit = -1;
    QString Out;
    QString Err;
};

// Runs glyphoria-font in-process; "@" in an argument stands for the work folder.
Outcome Run(const QStringList& arguments, const QString& folder,
            const QString& importFolder = QString()) {
    // The program's name comes first, as in argv. The loop copies each argument because replace
    // works in place: with the folder /tmp/x, "@/in" becomes "/tmp/x/in".
    QStringList full{QStringLiteral("glyphoria-font")};
    for (QString argument : arguments) full.append(argument.replace(u'@', folder));
    Outcome outcome;
    QTextStream out(&outcome.Out);
    QTextStream err(&outcome.Err);
    // With importFolder left empty the command has no user fonts folder, and an import without
    // --to is refused; the "no destination" row relies on this.
    const FontCommand command(QStringLiteral(GLYPHORIA_SHIPPED_FONTS) + QStringLiteral("/.."),
                              importFolder);
    outcome.Exit = command.Run(full, out, err);
    return outcome;
}

QStringList Entries(const QString& folder) {
    // Hidden entries count too, so a leftover under a dotted name would show up. A folder that
    // does not exist also gives an empty list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QByteArray Psf2WithGlyphs(quint32 glyphs) {
    QByteArray bytes = FontioFixtures::TinyPsf2();
    // Overwrites the four bytes at offset 16, lowest byte first: for 1000, which is 0x3E8, they
    // become E8 03 00 00. The rest of the file stays as it was, so the count no longer agrees with
    // the file's length.
    for (int i = 0; i < 4; ++i) bytes[16 + i] = char((glyphs >> (8 * i)) & 0xFF);
    return bytes;
}

}  // namespace

class FontCommandTest : public QObject {
    Q_OBJECT

private slots:
    void tellsItsVersionAndHelp() {
        QTemporaryDir dir;
        const Outcome version = Run({"--version"}, dir.path());
        QCOMPARE(version.Exit, 0);
        QCOMPARE(version.Out, QStringLiteral("glyphoria-font %1\n").arg(glyphoria::version::kText));
        const Outcome help = Run({"--help"}, dir.path());
        QCOMPARE(help.Exit, 0);
        QVERIFY(help.Out.contains("import-sheet PICTURE"));
        // Asking for help wins over the missing file name: without --help, an import with no file
        // ends with exit code 2.
        const Outcome importHelp = Run({"import", "--help"}, dir.path());
        QCOMPARE(importHelp.Exit, 0);
        QVERIFY2(importHelp.Out.contains("--force"), qPrintable(importHelp.Out));
    }

    void importsIntoTheFolderAndListsIt() {
        QTemporaryDir dir;
        QVERIFY(FontioFixtures::WriteFile(dir.filePath("tiny.bdf"), FontioFixtures::TinyBdf()));
        const Outcome imported = Run({"import", "@/tiny.bdf", "--to", "@/fonts"}, dir.path());
        // Compared before the exit code, because the first failing QCOMPARE ends the test and this
        // one shows the command's own message.
        QCOMPARE(imported.Err, QString());
        QCOMPARE(imported.Exit, 0);
        QCOMPARE(imported.Out,
                 QStringLiteral("imported 3 characters, cells of 5x8 FNT, into %1/fonts/Tiny 5x8\n"
                                "1 of 3 glyphs are narrower than the 5-pixel cell: the font is "
                                "now fixed-width\n")
                     .arg(dir.path()));
        const Outcome listed = Run({"list", "--fonts", "@/fonts"}, dir.path());
        QCOMPARE(listed.Exit, 0);
        // Tabs separate the fields, so the space inside the name "Tiny 5x8" splits nothing.
        QCOMPARE(listed.Out,
                 QStringLiteral("1\tTiny 5x8\t5x8\tFNT\t3\t%1/fonts\n").arg(dir.path()));
    }

    void importsIntoTheUserFolderByDefault() {
        QTemporaryDir dir;
        QVERIFY(FontioFixtures::WriteFile(dir.filePath("t.psf"), FontioFixtures::TinyPsf2()));
        const Outcome imported =
            Run({"import", "@/t.psf", "--name", "Mine"}, dir.path(), dir.filePath("user"));
        QCOMPARE(imported.Exit, 0);
        QCOMPARE(Entries(dir.filePath("user")), QStringList{"Mine"});
    }

    void failsInOneLineAndLeavesNoFolder_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QString>("message");
        const QByteArray bdf = FontioFixtures::TinyBdf();
        // Cutting just before the first ENDCHAR leaves glyph "A" open, so the reader can name both
        // the line where the data stop and the line where the glyph began.
        QTest::newRow("truncated BDF")
            << bdf.left(bdf.indexOf("ENDCHAR")) << QStringList{"import", "@/in", "--to", "@/fonts"}
            << 1
            << "glyphoria-font: @/in: line 18: the file ends inside glyph \"A\" (begun on line 11)";
        QTest::newRow("impossible glyph count")
            << Psf2WithGlyphs(1000) << QStringList{"import", "@/in", "--to", "@/fonts"} << 1
            << "glyphoria-font: @/in: offset 16: the header promises 1000 glyphs of 6 bytes; the "
               "file holds 38 bytes after its header";
        QTest::newRow("not a font")
            << QByteArray("hello") << QStringList{"import", "@/in", "--to", "@/fonts"} << 1
            << "glyphoria-font: @/in: not a BDF, PSF or BMFont text font";
        QTest::newRow("binary BMFont")
            << QByteArray("BMF\x03", 4) << QStringList{"import", "@/in", "--to", "@/fonts"} << 1
            << "glyphoria-font: @/in: a binary BMFont file; only the text form is read";
        // The empty content still goes into "in"; the arguments name "none", which is never
        // written.
        QTest::newRow("missing file")
            << QByteArray() << QStringList{"import", "@/none", "--to", "@/fonts"} << 1
            << "glyphoria-font: @/none: file not found";
        // From this row on the command line is at fault: the exit code is 2 and the message points
        // to the help. The rows above, where the input file is at fault, give 1.
        QTest::newRow("no destination")
            << bdf << QStringList{"import", "@/in"} << 2
            << "glyphoria-font: import: --to DIR is needed: there is "
               "no user fonts folder (glyphoria-font import --help tells more)";
        QTest::newRow("hidden name")
            << bdf << QStringList{"import", "@/in", "--to", "@/fonts", "--name", "_x"} << 2
            << "glyphoria-font: import: --name: names starting with \".\" or \"_\" are not listed "
               "(glyphoria-font import --help tells more)";
        QTest::newRow("unknown command") << bdf << QStringList{"convert"} << 2
                                         << "glyphoria-font: unknown command \"convert\" "
                                            "(glyphoria-font --help tells more)";
        QTest::newRow("no file") << bdf << QStringList{"import", "--to", "@/fonts"} << 2
                                 << "glyphoria-font: import: too few arguments (glyphoria-font "
                                    "import --help tells more)";
        // There is no --to here either, yet the message is about the option: unknown options are
        // reported before a missing destination.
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
        // The destination exists beforehand, so its absence cannot be the cause of a failure, and
        // the last check looks into a real folder.
        QDir(dir.path()).mkdir("fonts");
        const Outcome outcome = Run(arguments, dir.path());
        QCOMPARE(outcome.Exit, exit);
        QCOMPARE(outcome.Err, message.replace(u'@', dir.path()) + u'\n');
        QCOMPARE(outcome.Out, QString());
        QCOMPARE(Entries(dir.filePath("fonts")), QStringList());
    }

    void keepsAnExistingFontUnlessForced() {
        QTemporaryDir dir;
        QVERIFY(FontioFixtures::WriteFile(dir.filePath("in.bdf"), FontioFixtures::TinyBdf()));
        QVERIFY(FontioFixtures::WriteFile(dir.filePath("in.psf"), FontioFixtures::TinyPsf2()));
        QCOMPARE(Run({"import", "@/in.bdf", "--to", "@/fonts", "--name", "F"}, dir.path()).Exit, 0);
        // The two fonts differ in cell size and count, 5x8 with 3 characters against 4x6 with 2,
        // so the listing tells which of them the folder F holds.
        const Outcome again =
            Run({"import", "@/in.psf", "--to", "@/fonts", "--name", "F"}, dir.path());
        QCOMPARE(again.Exit, 1);
        QCOMPARE(again.Err, QStringLiteral("glyphoria-font: %1/F: a font of that name exists "
                                           "(--force replaces it)\n")
                                .arg(dir.filePath("fonts")));
        QCOMPARE(Run({"list", "--fonts", "@/fonts"}, dir.path()).Out,
                 "1\tF\t5x8\tFNT\t3\t" + dir.filePath("fonts") + "\n");
        QCOMPARE(
            Run({"import", "@/in.psf", "--to", "@/fonts", "--name", "F", "--force"}, dir.path())
                .Exit,
            0);
        QCOMPARE(Run({"list", "--fonts", "@/fonts"}, dir.path()).Out,
                 "1\tF\t4x6\tFNT\t2\t" + dir.filePath("fonts") + "\n");
    }
};

GLYPHORIA_REGISTER_TEST(FontCommandTest);
#include "FontCommandTest.moc"
