// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include "CliFixture.h"
#include "QtPictures.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "base/Version.h"
#include "cli/PictureTasks.h"
#include "cli/RenderRequest.h"

using namespace glyphoria;
using namespace glyphoria::cli;

namespace {

// Runs glyphoria-render's command inside the test process through RunCli and compares exit codes,
// streams, files and pixels. Table rows write paths as short placeholders, which Expand turns into
// real ones when the row runs. The slots share one fixture with two small fonts and one output
// folder; a slot that compares the folder's whole list of files clears it first. Pictures are held
// against a second way of making them: the core's own rendering, the other file format, the
// default BMP depth or a run for that picture alone. The last slots call the colour parser and the
// output names directly, without a run.
const QByteArray kPngHead("\x89PNG\r\n\x1a\n", 8);

}  // namespace

// glyphoria-render's shell conventions, batch work and outputs, case by case:
// exit code, what lands on standard output and standard error, which files
// are made and which are not.
Q_DECLARE_METATYPE(RenderSettings)

class CommandLineTest : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, so its fonts and document are written once. The extra text
    // files of the slots are put in the same folder.
    CliFixture fixture_;
    // Shared by the slots and emptied only by ClearOutputs, so files of earlier rows and slots
    // stay until then.
    QTemporaryDir out_;

    // FONTS, DOC, SECOND, LINES and OUT/ in the arguments stand for the
    // fixture's files and the output folder.
    QStringList Expand(const QStringList& arguments) const {
        QStringList expanded;
        for (QString argument : arguments) {
            // The replacements match parts of an argument and mind letter case: "--fonts" and
            // "--lines" stay, FONTS and LINES do not. A new placeholder must not occur inside an
            // option, a value or a path put in before it.
            argument.replace("FONTS", fixture_.FontsDirectory());
            argument.replace("DOC", fixture_.DocumentPath());
            argument.replace("SECOND", fixture_.Path("second.txt"));
            argument.replace("LINES", fixture_.Path("labels.txt"));
            // The slash belongs to the placeholder. "OUT/{name}.bmp" becomes the output folder
            // followed by "/{name}.bmp", with the field left for the program to fill.
            argument.replace("OUT/", out_.path() + "/");
            expanded << argument;
        }
        return expanded;
    }

    // Sorted by name, so rows must list their files in that order. Hidden files are included,
    // which makes a picture named just ".bmp" show up; subfolders, such as those of the batch
    // slots, are left out.
    QStringList Made() const {
        return QDir(out_.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Removes files only. Subfolders and what is in them stay.
    void ClearOutputs() const {
        for (const QString& name : Made()) QFile::remove(out_.filePath(name));
    }

private slots:
    // Runs once before the other slots, and a failure here keeps them from running.
    void initTestCase() {
        QVERIFY(WriteFile(fixture_.Path("second.txt"), "BA"));
        // Named lines, a blank line (no picture), a name that would lead
        // out of the folder, a line without a name.
        QVERIFY(WriteFile(fixture_.Path("labels.txt"), "hello\tAB\n\nworld\tBA\n../evil\tA\nZ\n"));
    }

    // A code of 2 is a usage error and 1 a failure during the work. Rows that leave out --fonts
    // expect their option to be refused before fonts matter, since the application folder RunCli
    // gives has none.
    void shellForms_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");       // what standard output starts with
        QTest::addColumn<QString>("err");       // what standard error holds; "" nothing
        QTest::addColumn<QByteArray>("head");   // how a picture on standard output starts
        QTest::addColumn<QStringList>("made");  // the output folder afterwards

        const QStringList none;
        const QString version = QStringLiteral("glyphoria-render %1\n").arg(version::kText);
        QTest::newRow("--version") << QStringList{"--version"} << QByteArray() << 0 << version << ""
                                   << QByteArray() << none;
        QTest::newRow("--help") << QStringList{"--help"} << QByteArray() << 0
                                << "Usage: glyphoria-render [options] [FILE...]\n"
                                << "" << QByteArray() << none;
        // The ready-made help option of QCommandLineParser brings --help-all along; here it has to
        // be refused like an unknown option.
        QTest::newRow("--help-all is not offered")
            << QStringList{"--help-all"} << QByteArray() << 2 << ""
            << "help-all" << QByteArray() << none;
        QTest::newRow("-o -: BMP on standard output")
            << QStringList{"--fonts", "FONTS", "-o", "-", "DOC"} << QByteArray() << 0 << ""
            << "" << QByteArray("BM") << none;
        // With neither a file nor --text the document comes from standard input. "-" has no
        // extension to tell the format from, so --format does; without it the picture is a BMP, as
        // in the row before.
        QTest::newRow("-o - --format png, text from standard input")
            << QStringList{"--fonts", "FONTS", "-o", "-", "--format", "png"} << QByteArray("AB")
            << 0 << ""
            << "" << kPngHead << none;
        // The extension counts in capitals too, and the file keeps the name as it was typed.
        QTest::newRow("--text") << QStringList{"--fonts", "FONTS", "--text",
                                               "AB",      "-o",    "OUT/t.PNG"}
                                << QByteArray() << 0 << ""
                                << "" << QByteArray() << QStringList{"t.PNG"};
        QTest::newRow("other extension: usage error, nothing made")
            << QStringList{"--fonts", "FONTS", "-o", "OUT/a.gif", "DOC"} << QByteArray() << 2 << ""
            << "neither .bmp nor .png" << QByteArray() << none;
        // The -3 has to arrive as the value of --wrap rather than as an option of its own, or the
        // message would not be about the wrap width.
        QTest::newRow("--wrap not a width")
            << QStringList{"--fonts", "FONTS", "--wrap", "-3", "-o", "OUT/a.bmp", "DOC"}
            << QByteArray() << 2 << ""
            << "--wrap: a wrap width is 0" << QByteArray() << none;
        QTest::newRow("--outline too wide")
            << QStringList{"--fonts", "FONTS", "--outline", "red,99", "-o", "OUT/a.bmp", "DOC"}
            << QByteArray() << 2 << ""
            << "--outline: the outline's width is from 1 to 32" << QByteArray() << none;
        QTest::newRow("--outline of 6 neighbours")
            << QStringList{"--fonts", "FONTS", "--outline", "red,1,6", "-o", "OUT/a.bmp", "DOC"}
            << QByteArray() << 2 << ""
            << "4 or 8 neighbours" << QByteArray() << none;
        QTest::newRow("--shadow without its offset")
            << QStringList{"--fonts", "FONTS", "--shadow", "red,1", "-o", "OUT/a.bmp", "DOC"}
            << QByteArray() << 2 << ""
            << "--shadow: a shadow is COLOUR,DX,DY" << QByteArray() << none;
        QTest::newRow("--shadow of no colour")
            << QStringList{"--fonts", "FONTS", "--shadow", "nocolour,1,1", "-o", "OUT/a.bmp", "DOC"}
            << QByteArray() << 2 << ""
            << "is not a colour" << QByteArray() << none;
        QTest::newRow("--kern of a kind unknown")
            << QStringList{"--fonts", "FONTS", "--kern", "font", "-o", "OUT/a.bmp", "DOC"}
            << QByteArray() << 2 << ""
            << "--kern: \"font\" is neither auto nor off" << QByteArray() << none;
        QTest::newRow("--align not a side")
            << QStringList{"--fonts", "FONTS", "--align", "middle", "-o", "OUT/a.bmp", "DOC"}
            << QByteArray() << 2 << ""
            << "--align: \"middle\" is not left, centre or right" << QByteArray() << none;
        // An explicit --format settles the kind of picture, so the extension that was refused
        // above is accepted here and the name stays a.gif.
        QTest::newRow("other extension with --format")
            << QStringList{"--fonts", "FONTS", "-o", "OUT/a.gif", "--format", "png", "DOC"}
            << QByteArray() << 0 << ""
            << "" << QByteArray() << QStringList{"a.gif"};
        QTest::newRow("--format of another kind")
            << QStringList{"-o", "OUT/a.png", "--format", "gif", "DOC"} << QByteArray() << 2 << ""
            << "--format" << QByteArray() << none;
        QTest::newRow("font name in another letter case")
            << QStringList{"--fonts", "FONTS", "-f", "ALPHA", "-o", "OUT/a.bmp", "DOC"}
            << QByteArray() << 0 << ""
            << "" << QByteArray() << QStringList{"a.bmp"};
        QTest::newRow("colours by name and #RGB")
            << QStringList{"--fonts", "FONTS", "--fore",    "orange", "--back",
                           "#0F0",    "-o",    "OUT/c.bmp", "DOC"}
            << QByteArray() << 0 << ""
            << "" << QByteArray() << QStringList{"c.bmp"};
        QTest::newRow("--png-level 10")
            << QStringList{"-o", "OUT/a.png", "--png-level", "10", "DOC"} << QByteArray() << 2 << ""
            << "--png-level" << QByteArray() << none;
        QTest::newRow("--bmp-bits 2: no BMP depth")
            << QStringList{"-o", "OUT/a.bmp", "--bmp-bits", "2", "DOC"} << QByteArray() << 2 << ""
            << "--bmp-bits" << QByteArray() << none;
        // One bit holds two colours and this strip has more. That depends on the picture and not
        // on the form of the arguments, so the exit code is 1 and not 2.
        QTest::newRow("--bmp-bits 1 for a strip of many colours: refused, nothing made")
            << QStringList{"--fonts", "FONTS", "--bmp-bits", "1", "-o", "OUT/a.bmp", "DOC"}
            << QByteArray() << 1 << ""
            << "1-bit" << QByteArray() << none;
        QTest::newRow("--bmp-bits auto on standard output")
            << QStringList{"--fonts", "FONTS", "--bmp-bits", "AUTO", "-o", "-", "DOC"}
            << QByteArray() << 0 << ""
            << "" << QByteArray("BM") << none;
        QTest::newRow("--tab-size 0")
            << QStringList{"-o", "OUT/a.png", "--tab-size", "0", "DOC"} << QByteArray() << 2 << ""
            << "--tab-size" << QByteArray() << none;
        QTest::newRow("--tab-size 257")
            << QStringList{"-o", "OUT/a.png", "--tab-size", "257", "DOC"} << QByteArray() << 2 << ""
            << "--tab-size" << QByteArray() << none;
        QTest::newRow("--tab-size 4")
            << QStringList{"--fonts", "FONTS", "--tab-size", "4", "-o", "OUT/t.bmp", "DOC"}
            << QByteArray() << 0 << ""
            << "" << QByteArray() << QStringList{"t.bmp"};
        // The empty list of files shows that nothing was put in the output folder instead.
        QTest::newRow("-o /dev/null: the picture made, kept nowhere")
            << QStringList{"--fonts", "FONTS", "-o", "/dev/null", "DOC"} << QByteArray() << 0 << ""
            << "" << QByteArray() << none;
        // Several pictures may share this one name because none is kept. The same inputs with "-o
        // -" are a usage error further down.
        QTest::newRow("-o /dev/null with several pictures and PNG")
            << QStringList{"--fonts", "FONTS",     "--format", "png",
                           "-o",      "/dev/null", "DOC",      "SECOND"}
            << QByteArray() << 0 << ""
            << "" << QByteArray() << none;
        // Discarding the picture does not skip the work: the depth is still checked against its
        // colours.
        QTest::newRow("-o /dev/null: a failing picture still fails")
            << QStringList{"--fonts", "FONTS", "--bmp-bits", "1", "-o", "/dev/null", "DOC"}
            << QByteArray() << 1 << ""
            << "1-bit" << QByteArray() << none;
        QTest::newRow("--threads 0")
            << QStringList{"-o", "OUT/a.png", "--threads", "0", "DOC"} << QByteArray() << 2 << ""
            << "--threads" << QByteArray() << none;
        QTest::newRow("--json without --list-fonts")
            << QStringList{"-o", "OUT/a.png", "--json", "DOC"} << QByteArray() << 2 << ""
            << "--json" << QByteArray() << none;
        QTest::newRow("--text and a file")
            << QStringList{"-o", "OUT/a.png", "--text", "A", "DOC"} << QByteArray() << 2 << ""
            << "one way" << QByteArray() << none;
        QTest::newRow("several pictures to standard output")
            << QStringList{"-o", "-", "DOC", "SECOND"} << QByteArray() << 2 << ""
            << "standard output" << QByteArray() << none;
        QTest::newRow("several inputs, {name}")
            << QStringList{"--fonts", "FONTS", "-o", "OUT/{name}.bmp", "DOC", "SECOND"}
            << QByteArray() << 0 << ""
            << "" << QByteArray() << QStringList{"document.bmp", "second.bmp"};
        // {n} counts the inputs as given, failed ones included, so the third input is 3.png and
        // not 2.png. OUT/missing.txt does not exist because the folder has just been cleared.
        QTest::newRow("a failing input: the others made, exit 1")
            << QStringList{"--fonts", "FONTS",           "-o",    "OUT/{n}.png",
                           "DOC",     "OUT/missing.txt", "SECOND"}
            << QByteArray() << 1 << ""
            << "missing.txt" << QByteArray() << QStringList{"1.png", "3.png"};
        QTest::newRow("--lines: names, numbers, an unsafe name refused")
            << QStringList{"--fonts",           "FONTS", "--fit", "--lines", "LINES", "-o",
                           "OUT/{name}-{n}.png"}
            << QByteArray() << 1 << ""
            << "../evil" << QByteArray() << QStringList{"5-5.png", "hello-1.png", "world-3.png"};
        QTest::newRow("--lines: a name again, the first picture kept")
            << QStringList{"--fonts", "FONTS", "--lines", "-", "-o", "OUT/{name}.bmp"}
            << QByteArray("same\tA\nother\tB\nsame\tAB\n") << 1 << ""
            << "/same.bmp is the picture of standard input, line 1 already" << QByteArray()
            << QStringList{"other.bmp", "same.bmp"};
        // A tab with nothing before it is an empty name and an error, unlike a line without a tab,
        // which is named by its number.
        QTest::newRow("--lines: an empty name refused, not a hidden \".bmp\"")
            << QStringList{"--fonts", "FONTS", "--lines", "-", "-o", "OUT/{name}.bmp"}
            << QByteArray("\tA\nnamed\tB\n") << 1 << ""
            << "line 1: the name is empty" << QByteArray() << QStringList{"named.bmp"};
        QTest::newRow("several inputs of one base name")
            << QStringList{"--fonts", "FONTS", "-o", "OUT/{name}.bmp", "DOC", "DOC"} << QByteArray()
            << 1 << ""
            << "document.bmp is the picture of" << QByteArray() << QStringList{"document.bmp"};
        // The last line counts without a line end, and CR LF leaves no stray character that would
        // make a third picture.
        QTest::newRow("--lines from standard input")
            << QStringList{"--fonts", "FONTS", "--lines", "-", "-o", "OUT/{n}.bmp"}
            << QByteArray("A\r\nB") << 0 << ""
            << "" << QByteArray() << QStringList{"1.bmp", "2.bmp"};
        // Without the file of lines there is nothing to go through, so the run fails as a whole
        // with a single message.
        QTest::newRow("--lines file missing")
            << QStringList{"--fonts", "FONTS", "--lines", "OUT/none.txt", "-o", "OUT/{n}.bmp"}
            << QByteArray() << 1 << ""
            << "none.txt" << QByteArray() << none;
    }
    void shellForms() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(QByteArray, head);
        QFETCH(QStringList, made);
        // The row compares the complete folder at the end, so files of the row before must be
        // gone.
        ClearOutputs();
        const CliOutcome outcome = RunCli(Expand(arguments), input);
        QCOMPARE(outcome.Code, code);
        // An empty expectation means that nothing may be written. Otherwise only the beginning is
        // compared, as the help text goes on after it.
        QVERIFY2(out.isEmpty() ? outcome.Out.isEmpty() : outcome.Out.startsWith(out),
                 qPrintable(outcome.Out));
        if (err.isEmpty()) {
            QCOMPARE(outcome.Err, QString());
        } else {
            QVERIFY2(outcome.Err.startsWith("glyphoria-render: ") && outcome.Err.contains(err),
                     qPrintable(outcome.Err));
        }
        // Usage errors: one line, then where to look.
        if (code == 2) QVERIFY(outcome.Err.endsWith("\nTry 'glyphoria-render --help'\n"));
        // Every other failure: one line each.
        if (code == 1) QCOMPARE(outcome.Err.count(u'\n'), 1);
        // The same rule for the picture bytes: without a head in the row, none may reach standard
        // output. On a mismatch the first 16 bytes are shown in hexadecimal.
        QVERIFY2(head.isEmpty() ? outcome.Picture.isEmpty() : outcome.Picture.startsWith(head),
                 outcome.Picture.left(16).toHex().constData());
        QCOMPARE(Made(), made);
    }

    // Long work shows what is done on a terminal's standard error, on one
    // line redrawn and wiped at the end; --quiet and other streams show none.
    void progressOnLongWork_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<QString>("shown");  // empty: nothing on standard error
        const QStringList batch{"--fonts", "FONTS", "-o", "OUT/{n}.png", "DOC", "SECOND"};
        // A single picture has no count of pictures to show, so its progress is given in rows.
        const QStringList fitted{"--fonts", "FONTS", "--fit", "-o", "OUT/fitted.bmp", "DOC"};
        QTest::newRow("batch on a terminal") << batch << true << "2 of 2 pictures";
        QTest::newRow("batch, --quiet") << batch + QStringList{"--quiet"} << true << "";
        QTest::newRow("batch, no terminal") << batch << false << "";
        QTest::newRow("one picture in bands: its rows") << fitted << true << " rows";
        QTest::newRow("one picture in bands, PNG")
            << QStringList{"--fonts", "FONTS", "--fit", "-o", "OUT/fitted.png", "DOC"} << true
            << " rows";
        QTest::newRow("one picture, -q") << fitted + QStringList{"-q"} << true << "";
    }
    void progressOnLongWork() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, terminal);
        QFETCH(QString, shown);
        ClearOutputs();
        // Shown at once and at every step, as after two seconds of work.
        const cli::Progress::Settings progress{terminal, 0, 0};
        // The third argument is the default value, spelled out only because the progress settings
        // come after it.
        const CliOutcome outcome =
            RunCli(Expand(arguments), {}, cli::PictureOutput::kStreamAboveBytes, progress);
        QCOMPARE(outcome.Code, 0);
        if (shown.isEmpty()) {
            QCOMPARE(outcome.Err, QString());
            return;
        }
        // Each drawing starts with a carriage return, so it covers the one before.
        QVERIFY2(outcome.Err.startsWith("\rglyphoria-render: ") && outcome.Err.contains(shown),
                 qPrintable(outcome.Err));
        // A line feed would leave the progress line standing on the terminal. Its absence also
        // makes the $ in the pattern below mean the very end of the text, since $ matches before a
        // final line feed too.
        QVERIFY(!outcome.Err.contains(u'\n'));
        // The last thing written wipes the line.
        QVERIFY2(QRegularExpression("\\r +\\r$").match(outcome.Err).hasMatch(),
                 qPrintable(outcome.Err));
    }

    // The help names every option and no build folder.
    void helpIsComplete() {
        const CliOutcome outcome = RunCli({"--help"});
        // The list is kept by hand, so a new option has to be added here to be checked. "{name}"
        // and "Exit status" are no options but parts the help must have.
        for (const char* option :
             {"--output",      "--format",       "--text",        "--lines",      "--fonts",
              "--font",        "--zoom",         "--gaps",        "--left",       "--upper",
              "--no-indents",  "--proportional", "--tab-size",    "--wrap",       "--align",
              "--kern",        "--outline",      "--shadow",      "--fore",       "--back",
              "--size",        "--fit",          "--transparent", "--png-level",  "--warn-missing",
              "--threads",     "--bmp-bits",     "--quiet",       "--list-fonts", "--json",
              "--check-fonts", "--help",         "--version",     "{name}",       "Exit status"}) {
            QVERIFY2(outcome.Out.contains(QLatin1String(option)), option);
        }
        // The command runs inside the test process, so a program path taken from the application
        // would be that of the test program in its build folder.
        QVERIFY(!outcome.Out.contains(QCoreApplication::applicationFilePath()));
    }

    // The defaults the help names are the ones a run without the option uses.
    void helpNamesTheDefaults_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("named");
        // The expected numbers are read from a fresh request, so a changed default makes the help
        // fail here until its text follows.
        const RenderRequest defaults;
        QTest::newRow("--bmp-bits")
            << "--bmp-bits" << QString::number(defaults.BmpBits) + " (default)";
        QTest::newRow("--png-level") << "--png-level"
                                     << "default " + QString::number(defaults.PngLevel);
    }
    void helpNamesTheDefaults() {
        QFETCH(QString, option);
        QFETCH(QString, named);
        const CliOutcome outcome = RunCli({"--help"});
        // The option's paragraph, its lines joined: the help wraps them.
        const qsizetype start = outcome.Out.indexOf(option + " <");
        QVERIFY2(start >= 0, qPrintable(option));
        // The search begins at the option's own dashes, after its line feed, so the first match is
        // the line of the option that follows.
        const qsizetype end = outcome.Out.indexOf(QRegularExpression("\\n  -"), start);
        const QString paragraph = outcome.Out.mid(start, end - start).simplified();
        QVERIFY2(paragraph.contains(named), qPrintable(paragraph));
    }

    // PNG pixels are those of the BMP of the same picture.
    void pngHoldsTheBmpPixels_data() {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("window picture") << QStringList();
        QTest::newRow("window picture, zoom 4, FNT tinted")
            << QStringList{"-f", "beta", "--zoom", "4", "--fore", "#369"};
        QTest::newRow("fitted, zoom 3") << QStringList{"--fit", "--zoom", "3", "--back", "navy"};
        QTest::newRow("fitted, negative gaps") << QStringList{"--fit", "--gaps", "-1,-1"};
        // A single thread and the highest level must change nothing but the way the file is
        // packed.
        QTest::newRow("level 9, one thread")
            << QStringList{"--fit", "--png-level", "9", "--threads", "1"};
        QTest::newRow("level 0") << QStringList{"--png-level", "0"};
        QTest::newRow("proportional, fitted") << QStringList{"--fit", "--proportional"};
        QTest::newRow("outline and shadow, fitted, zoom 2")
            << QStringList{"--fit", "--zoom", "2", "--outline", "red", "--shadow", "blue,2,2"};
    }
    void pngHoldsTheBmpPixels() {
        QFETCH(QStringList, options);
        // The rows write to the same two names and replace the files of the row before, so both
        // exit codes have to be checked before the files are read.
        const QStringList base{"--fonts", fixture_.FontsDirectory(), fixture_.DocumentPath()};
        const QString bmp = out_.filePath("same.bmp");
        const QString png = out_.filePath("same.png");
        QCOMPARE(RunCli(base + options + QStringList{"-o", bmp}).Code, 0);
        QCOMPARE(RunCli(base + options + QStringList{"-o", png}).Code, 0);
        QVERIFY(ReadFile(png).startsWith(kPngHead));
        const PixelImage fromPng = fixture::ReadByQt(ReadFile(png));
        // SamePixels leaves alpha aside, so a needless alpha channel would go unnoticed without
        // this check.
        QVERIFY(!fromPng.HasAlpha());
        QVERIFY(SamePixels(fromPng, fixture::ReadByQt(ReadFile(bmp))));
    }

    // A BMP of fewer bits holds the pixels of the 24-bit one, and the
    // header says the bits it has.
    void bmpBitsKeepThePixels_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("bits");
        // A palette of 1 bit holds 2 colours, one of 4 bits 16 and one of 8 bits 256. BMP has no
        // depth of 2 bits here, so three colours already take 4.
        QTest::newRow("auto, FNT in white on black: 1 bit")
            << QStringList{"-f", "beta", "--fore", "white", "--bmp-bits", "auto"} << 1;
        QTest::newRow("auto, tinted FNT, fitted, zoom 3")
            << QStringList{"-f",     "beta", "--fore",     "#369", "--fit",
                           "--zoom", "3",    "--bmp-bits", "auto"}
            << 4;
        QTest::newRow("auto, PIC window picture: 4 bits") << QStringList{"--bmp-bits", "auto"} << 4;
        QTest::newRow("8 bits, fitted, one thread")
            << QStringList{"--fit", "--bmp-bits", "8", "--threads", "1"} << 8;
        QTest::newRow("24 bits asked for") << QStringList{"--fit", "--bmp-bits", "24"} << 24;
    }
    void bmpBitsKeepThePixels() {
        QFETCH(QStringList, options);
        QFETCH(int, bits);
        const QStringList base{"--fonts", fixture_.FontsDirectory(), fixture_.DocumentPath()};
        const QString full = out_.filePath("full.bmp");
        const QString small = out_.filePath("small.bmp");
        QStringList plain = options;
        // Takes out the value first, while the option still marks its place, and then the option.
        // Each row must therefore contain "--bmp-bits": without it indexOf gives -1 and the first
        // option would be removed instead.
        plain.removeAt(plain.indexOf("--bmp-bits") + 1);
        plain.removeAll("--bmp-bits");
        QCOMPARE(RunCli(base + plain + QStringList{"-o", full}).Code, 0);
        QCOMPARE(RunCli(base + options + QStringList{"-o", small}).Code, 0);
        const QByteArray file = ReadFile(small);
        // Bytes 28 and 29 are read next, so the file must be longer than that.
        QVERIFY(file.size() > 30);
        // The depth is a 16-bit little-endian number 14 bytes into the info header, which follows
        // the 14-byte file header. The bytes 04 00 give 4. The casts to uchar keep a byte above
        // 127 from turning negative.
        QCOMPARE(int(uchar(file[28])) | int(uchar(file[29])) << 8, bits);
        // Both files are turned back into colours first, so the comparison is between pictures and
        // not between palette indexes.
        QVERIFY(SamePixels(fixture::ReadByQt(file), fixture::ReadByQt(ReadFile(full))));
    }

    // Each option of the lettering is the core's setting of the same name:
    // the picture is the window's for those settings, and not the start one.
    void optionsAreTheCoreSettings_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<RenderSettings>("settings");
        RenderSettings settings = CliFixture::StartSettings();
        settings.Proportional = true;
        QTest::newRow("proportional") << QStringList{"--proportional"} << settings;
        settings = CliFixture::StartSettings();
        settings.WrapWidth = 5;
        QTest::newRow("wrap") << QStringList{"--wrap", "5"} << settings;
        // The settings are not started afresh here, so this row has the wrap width of 5 from the
        // row above as well as the alignment, just as its options do.
        settings.Align = Alignment::Right;
        QTest::newRow("wrap, right") << QStringList{"--wrap", "5", "--align", "right"} << settings;
        settings = CliFixture::StartSettings();
        settings.Align = Alignment::Centre;
        // Checks two things at once: the American spelling and a capital letter.
        QTest::newRow("centre, American spelling") << QStringList{"--align", "Center"} << settings;
        settings = CliFixture::StartSettings();
        // The 4 in "orange,2,4" stands for four neighbours and becomes the false at the end; 2 is
        // the width.
        settings.Outline = OutlineEffect{RgbColour(255, 165, 0), 2, false};
        QTest::newRow("outline") << QStringList{"--outline", "orange,2,4"} << settings;
        // Builds on the outline above, so both effects are set. The shadow's offset may be
        // negative: one pixel to the left and two down.
        settings.Shadow = ShadowEffect{RgbColour(0, 0, 128), -1, 2};
        QTest::newRow("outline and shadow")
            << QStringList{"--outline", "orange,2,4", "--shadow", "#000080,-1,2"} << settings;
        settings = CliFixture::StartSettings();
        // The wrap width is not a number here but follows the picture, so the row also sets a
        // small picture size, which the test repeats for the expected picture.
        settings.WrapWidth = RenderSettings::kWrapAtPicture;
        QTest::newRow("wrap at the picture")
            << QStringList{"--wrap", "picture", "--size", "12x20"} << settings;
    }
    void optionsAreTheCoreSettings() {
        QFETCH(QStringList, options);
        QFETCH(RenderSettings, settings);
        // Must agree with the --size in the row. The other rows use the size of a picture made
        // without that option.
        const QSize size = options.contains("--size") ? QSize(12, 20) : QSize(453, 293);
        const PixelImage expected = fixture_.WindowPicture(1, settings, size);
        const PixelImage started = fixture_.WindowPicture(1, CliFixture::StartSettings(), size);
        // WindowPicture returns a null image when loading or rendering fails. The second condition
        // makes sure the setting changes this document's picture at all; otherwise an ignored
        // option would pass.
        QVERIFY(!expected.IsNull() && expected != started);
        // No -f is given, so the run must choose font 1, the one the expected picture was made
        // with.
        const CliOutcome outcome =
            RunCli(QStringList{"--fonts", fixture_.FontsDirectory()} + options +
                   QStringList{"-o", "-", fixture_.DocumentPath()});
        QCOMPARE(outcome.Code, 0);
        QVERIFY(SamePixels(fixture::ReadByQt(outcome.Picture), expected));
    }

    // What goes to standard output is the file's bytes.
    void standardOutputHoldsTheFile_data() {
        QTest::addColumn<QString>("format");
        QTest::newRow("bmp") << "bmp";
        QTest::newRow("png") << "png";
    }
    void standardOutputHoldsTheFile() {
        QFETCH(QString, format);
        // The format is given in both runs, so that only the destination differs between them.
        const QStringList base{"--fonts", fixture_.FontsDirectory(), "--fit", "--format",
                               format,    fixture_.DocumentPath()};
        const QString file = out_.filePath("file." + format);
        QCOMPARE(RunCli(base + QStringList{"-o", file}).Code, 0);
        const CliOutcome piped = RunCli(base + QStringList{"-o", "-"});
        QCOMPARE(piped.Code, 0);
        // Compared byte by byte, so a stray message or a converted line end among the picture's
        // bytes would show.
        QCOMPARE(piped.Picture, ReadFile(file));
    }

    // Each picture of a batch is the picture of a single run.
    void batchPicturesAreThoseOfSingleRuns() {
        ClearOutputs();
        const QStringList base{"--fonts", fixture_.FontsDirectory(), "--fit", "-f", "beta"};
        // Exit code 1 is expected: labels.txt holds the refused name ../evil, and the other
        // pictures must be made all the same.
        QCOMPARE(RunCli(base + QStringList{"--lines", fixture_.Path("labels.txt"), "-o",
                                           out_.filePath("{name}.png")})
                     .Code,
                 1);
        // "5" is the line with just "Z", which is named by its number in the file.
        for (const auto& [name, text] :
             {std::pair{"hello", "AB"}, std::pair{"world", "BA"}, std::pair{"5", "Z"}}) {
            // Standard output gets a BMP when no format is given, while the batch wrote PNG files,
            // so the two are compared as pixels and not as bytes.
            const CliOutcome single = RunCli(base + QStringList{"--text", text, "-o", "-"});
            QCOMPARE(single.Code, 0);
            QVERIFY2(SamePixels(fixture::ReadByQt(ReadFile(out_.filePath(QString(name) + ".png"))),
                                fixture::ReadByQt(single.Picture)),
                     name);
        }
    }

    // stat follows links, so for a link this is the mode of the file it leads to. The mask keeps
    // the permission bits together with set-user-ID, set-group-ID and sticky; the result is 0 when
    // stat fails.
    static int ModeOf(const QString& path) {
        struct stat status {};
        ::stat(QFile::encodeName(path).constData(), &status);
        return static_cast<int>(status.st_mode & 07777);
    }

    // A batch keeps its buffers and its folder from picture to picture: each
    // of its files holds the bytes a run of its own writes, whatever the
    // pictures before it were, into names that stood for nothing, for a file
    // of another mode, for a read-only file and for a link to a file elsewhere.
    void batchFilesAreThoseOfSingleRuns_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("extension");
        QTest::newRow("fitted PNG") << QStringList{"--fit"} << "png";
        QTest::newRow("fitted PNG, transparent") << QStringList{"--fit", "--transparent"} << "png";
        QTest::newRow("fitted PNG, zoom 3, level 9")
            << QStringList{"--fit", "--zoom", "3", "--png-level", "9"} << "png";
        QTest::newRow("the window's PNG") << QStringList{} << "png";
        QTest::newRow("fitted BMP") << QStringList{"--fit"} << "bmp";
        QTest::newRow("fitted BMP, palette") << QStringList{"--fit", "--bmp-bits", "auto"} << "bmp";
    }
    void batchFilesAreThoseOfSingleRuns() {
        QFETCH(QStringList, options);
        QFETCH(QString, extension);
        // The texts grow from one letter to eighteen and shrink again, so something left in a kept
        // buffer by a larger picture would show in a smaller one. The names mode, readonly and
        // linked belong to files that prepare() sets up.
        const QList<std::pair<QString, QString>> lines{
            {"short", "A"},    {"long", "ABZABZABZABZABZAB"},
            {"mode", "BA"},    {"readonly", "ZZ"},
            {"linked", "ABZ"}, {"last", "B"}};
        QByteArray labels;
        for (const auto& [name, text] : lines) labels += (name + '\t' + text + '\n').toUtf8();
        const QString labelsPath = fixture_.Path("batch-labels.txt");
        QVERIFY(WriteFile(labelsPath, labels));
        // The same names stand for the same things in both folders.
        const auto prepare = [&](const QString& folder) {
            // Creates the folder itself along with the one inside it.
            QDir().mkpath(folder + "/elsewhere");
            const QString mode = folder + "/mode." + extension;
            const QString readOnly = folder + "/readonly." + extension;
            WriteFile(mode, "an old picture");
            WriteFile(readOnly, "an old picture");
            WriteFile(folder + "/elsewhere/target." + extension, "an old picture");
            QFile::setPermissions(mode, QFile::ReadOwner | QFile::WriteOwner);
            // Comes after the writing, because the file can normally no longer be opened for
            // writing once its mode is 0440.
            QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup);
            // The target is relative and is looked up from the link's own folder, so each of the
            // two folders has a link to its own file.
            QFile::link("elsewhere/target." + extension, folder + "/linked." + extension);
        };
        // The row's name is part of the folder's name, so rows do not find each other's files, and
        // the read-only ones are set up anew.
        const QString batch = out_.filePath("batch-" + QString(QTest::currentDataTag()));
        const QString single = out_.filePath("single-" + QString(QTest::currentDataTag()));
        prepare(batch);
        prepare(single);
        const QStringList base = QStringList{"--fonts", fixture_.FontsDirectory()} + options;
        const CliOutcome made =
            RunCli(base + QStringList{"--lines", labelsPath, "-o", batch + "/{name}." + extension});
        // Success is expected for the read-only file too: its mode does not stop the picture from
        // taking its place.
        QVERIFY2(made.Code == 0, qPrintable(made.Err));
        for (const auto& [name, text] : lines) {
            const QString file = name + "." + extension;
            const CliOutcome alone =
                RunCli(base + QStringList{"--text", text, "-o", single + "/" + file});
            QVERIFY2(alone.Code == 0, qPrintable(alone.Err));
            const QByteArray bytes = ReadFile(batch + "/" + file);
            // The old content is 14 bytes long. Without this check two runs that both left the
            // file alone would compare as equal.
            QVERIFY2(bytes.size() > 14 && bytes != "an old picture", qPrintable(file));
            QVERIFY2(bytes == ReadFile(single + "/" + file), qPrintable(file));
            // Compares the modes of new files as well, so the batch and the single run must create
            // them with the same permissions.
            QCOMPARE(ModeOf(batch + "/" + file), ModeOf(single + "/" + file));
        }
        // The link must still be a link; the picture goes into the file it points to, which the
        // next check reads directly.
        QVERIFY(QFileInfo(batch + "/linked." + extension).isSymLink());
        QCOMPARE(ReadFile(batch + "/elsewhere/target." + extension),
                 ReadFile(single + "/elsewhere/target." + extension));
        // These two modes are compared with fixed values, since the comparison above would also
        // hold if both ways of running changed them alike.
        QCOMPARE(ModeOf(batch + "/readonly." + extension), 0440);
        QCOMPARE(ModeOf(batch + "/mode." + extension), 0600);
        // Hidden entries count too, so a working file that only the batch left behind would be
        // found.
        QCOMPARE(QDir(batch).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QDir(single).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    void listsFontsAsJson() {
        const CliOutcome outcome =
            RunCli({"--fonts", fixture_.FontsDirectory(), "--list-fonts", "--json"});
        QCOMPARE(outcome.Code, 0);
        // If the output is not valid JSON, the array is empty and the size check below fails
        // before an element is read.
        const QJsonArray fonts = QJsonDocument::fromJson(outcome.Out.toUtf8()).array();
        QCOMPARE(fonts.size(), 2);
        const QJsonObject alpha = fonts[0].toObject();
        QCOMPARE(alpha["name"].toString(), QStringLiteral("Alpha"));
        // The folder is that of the font itself, not the fonts folder that the plain listing
        // prints.
        QCOMPARE(alpha["folder"].toString(), QDir(fixture_.FontsDirectory()).filePath("Alpha"));
        QCOMPARE(alpha["width"].toInt(), 3);
        QCOMPARE(alpha["height"].toInt(), 3);
        QCOMPARE(alpha["type"].toString(), QStringLiteral("PIC"));
        QCOMPARE(alpha["compare"].toString(), QStringLiteral("TEXT"));
        QCOMPARE(alpha["count"].toInt(), 3);
        QCOMPARE(alpha["characters"].toString(), QStringLiteral("ABZ"));
        const QJsonObject beta = fonts[1].toObject();
        QCOMPARE(beta["type"].toString(), QStringLiteral("FNT"));
        QCOMPARE(beta["compare"].toString(), QStringLiteral("BIN"));
        // Positions count from 1, so the second element of the array has position 2.
        QCOMPARE(beta["position"].toInt(), 2);
    }

    void coloursAsUsersTypeThem_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("colour");  // -1: not a colour
        QTest::newRow("RRGGBB") << "FFCC00" << RgbColour(0xFF, 0xCC, 0).Value();
        QTest::newRow("#rrggbb") << "#ffcc01" << RgbColour(0xFF, 0xCC, 1).Value();
        // Each digit is doubled: F, 8, 0 become FF, 88, 00.
        QTest::newRow("#RGB") << "#F80" << RgbColour(0xFF, 0x88, 0).Value();
        QTest::newRow("name") << "orange" << RgbColour(255, 165, 0).Value();
        QTest::newRow("name in capitals") << "Navy" << RgbColour(0, 0, 128).Value();
        // Six digits may go without the #, three may not.
        QTest::newRow("RGB without #") << "FFF" << -1;
        QTest::newRow("#RGBA is not offered") << "#FFFF" << -1;
        // QColor would read this form, as it would the name "transparent" below; both carry an
        // alpha value, which is not offered here.
        QTest::newRow("#AARRGGBB is not offered") << "#80FF0000" << -1;
        QTest::newRow("transparent is no colour") << "transparent" << -1;
        QTest::newRow("not hexadecimal") << "12345G" << -1;
        QTest::newRow("unknown name") << "reddish" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void coloursAsUsersTypeThem() {
        QFETCH(QString, text);
        QFETCH(int, colour);
        const std::optional<Colour> parsed = ParseColour(text);
        // A refused text has no value and is replaced by kNoColour, whose number has to be the -1
        // of the rows.
        QCOMPARE(parsed.value_or(kNoColour).Value(), colour);
    }

    void outputNames_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("result");
        QTest::newRow("both") << "out/{name}-{n}.png"
                              << "a"
                              << "out/a-7.png";
        QTest::newRow("twice") << "{n}/{n}.bmp"
                               << "a"
                               << "7/7.bmp";
        // The text that was put in is not searched again. Replacing {name} first and {n}
        // afterwards would turn this into "7.png".
        QTest::newRow("a name holding {n} stays") << "{name}.png"
                                                  << "{n}"
                                                  << "{n}.png";
        QTest::newRow("no field") << "plain.png"
                                  << "a"
                                  << "plain.png";
        QTest::newRow("fields side by side") << "{n}{name}{n}"
                                             << "a"
                                             << "7a7";
        // The outer braces are plain text: the first "{" does not start a field, the second one
        // does, and the last "}" is left over.
        QTest::newRow("braces around a field") << "{{n}}.png"
                                               << "a"
                                               << "{7}.png";
        // "{nam" is no field, so it stays and the search goes on to {n} inside it. The result is
        // not read again either.
        QTest::newRow("a field broken by another") << "{nam{n}e}"
                                                   << "a"
                                                   << "{nam7e}";
        QTest::newRow("fields not closed") << "{name{n"
                                           << "a"
                                           << "{name{n";
        QTest::newRow("letter case counts") << "{N}{Name}"
                                            << "a"
                                            << "{N}{Name}";
        QTest::newRow("a brace at the end") << "out{"
                                            << "a"
                                            << "out{";
    }
    void outputNames() {
        QFETCH(QString, pattern);
        QFETCH(QString, name);
        QFETCH(QString, result);
        // The picture's number is 7 in each row, which is where the sevens in the results come
        // from.
        QCOMPARE(PictureTasks::OutputName(pattern, name, 7), result);
    }
};

GLYPHORIA_REGISTER_TEST(CommandLineTest);
#include "CommandLineTest.moc"
