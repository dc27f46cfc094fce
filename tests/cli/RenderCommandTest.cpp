// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include <QDir>
#include <QTest>

#include "CliFixture.h"
#include "FittedPicture.h"
#include "TestRegistry.h"

using namespace glyphoria;
using namespace glyphoria::cli;

namespace {

using Outcome = CliOutcome;

// An empty input and the ordinary streaming threshold are the defaults, so a test names only what
// it varies. Passing 0 as the last argument forces the band-by-band path even for a tiny picture.
Outcome RunCommand(const QStringList& arguments, const QByteArray& input = {},
                   qint64 streamAboveBytes = PictureOutput::kStreamAboveBytes) {
    return RunCli(arguments, input, streamAboveBytes);
}

}  // namespace

// Lets QTest columns and QFETCH carry RenderSettings by value. The macro specialises a Qt
// template, so it has to stay at global scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(RenderSettings)

class RenderCommandTest : public QObject {
    Q_OBJECT

private:
    // One fixture serves every slot, so files written by one test are still there for the next.
    // Each test therefore uses an output name of its own; the tests that expect no file depend on
    // that. A test that damages the fonts makes a separate CliFixture.
    CliFixture fixture_;

    // The arguments a drawing run starts with; callers append options and then the input file.
    // With no file appended, the text comes from the input given to RunCommand.
    QStringList Base(const QString& output) const {
        return {QStringLiteral("--fonts"), fixture_.FontsDirectory(), QStringLiteral("-o"), output};
    }

private slots:
    // Each row pairs command line options with the settings they should amount to. fontNumber
    // counts from 1 in catalogue order, as the first column of --list-fonts does.
    void writesWhatTheWindowShows_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("fontNumber");
        QTest::addColumn<RenderSettings>("settings");
        QTest::addColumn<QSize>("size");

        const RenderSettings start = CliFixture::StartSettings();
        QTest::newRow("defaults") << QStringList() << 1 << start << QSize(453, 293);

        RenderSettings tinted = start;
        tinted.LineGap = -1;
        tinted.CharGap = 3;
        tinted.LeftMargin = -2;
        tinted.UpperMargin = 1;
        tinted.ForeColor = RgbColour(0x33, 0x66, 0x99);
        tinted.BackColor = RgbColour(0x10, 0x20, 0x30);
        tinted.Zoom = 4;
        // The w in "-1,w" stands for the font's width: beta is 3x3, hence CharGap 3. The row also
        // covers values that begin with a dash ("-1,w", "-2"), which must not be read as options,
        // and colours both with and without the leading #.
        QTest::newRow("FNT font by name, every setting")
            << QStringList{"--font",  "beta", "--gaps", "-1,w",   "--left", "-2",
                           "--upper", "1",    "--fore", "336699", "--back", "#102030",
                           "--zoom",  "4",    "--size", "40x30"}
            << 2 << tinted << QSize(40, 30);

        RenderSettings plain = start;
        plain.NoIndents = true;
        plain.Zoom = 10;
        plain.LineGap = 7;
        plain.CharGap = 9;
        // Spaces around a gap are ignored and 9.4 comes out as 9. Zoom 10 leaves the picture at
        // 453x293: without --fit, the zoom changes what is drawn and not the size of the picture.
        QTest::newRow("font by position, no indents, zoom 10")
            << QStringList{"-f", "1", "--no-indents", "--zoom", "10", "--gaps", " 7 ,9.4"} << 1
            << plain << QSize(453, 293);
    }
    void writesWhatTheWindowShows() {
        QFETCH(QStringList, options);
        QFETCH(int, fontNumber);
        QFETCH(RenderSettings, settings);
        QFETCH(QSize, size);
        const QString output = fixture_.Path("window.bmp");
        const Outcome outcome =
            RunCommand(Base(output) + options + QStringList{fixture_.DocumentPath()});
        // Compared before the exit code, so that a failing run shows its message in the test log
        // rather than just a number.
        QCOMPARE(outcome.Err, QString());
        QCOMPARE(outcome.Code, 0);
        // Drawn from the settings directly, without the command line, so an option that is parsed
        // wrongly shows up as different pixels.
        const PixelImage expected = fixture_.WindowPicture(fontNumber, settings, size);
        QVERIFY(!expected.IsNull());
        QVERIFY(SamePixels(ReadPicture(output), expected));
    }

    // Window pictures above the threshold are written band by band: the
    // same pictures.
    void streamedWindowPicturesAreTheSame_data() { writesWhatTheWindowShows_data(); }
    void streamedWindowPicturesAreTheSame() {
        QFETCH(QStringList, options);
        QFETCH(int, fontNumber);
        QFETCH(RenderSettings, settings);
        QFETCH(QSize, size);
        const QString output = fixture_.Path("streamed-window.bmp");
        // The empty braces are the input, there only to reach the third argument. A threshold of 0
        // puts even the 40x30 row above it.
        const Outcome outcome =
            RunCommand(Base(output) + options + QStringList{fixture_.DocumentPath()}, {}, 0);
        QCOMPARE(outcome.Err, QString());
        QCOMPARE(outcome.Code, 0);
        QVERIFY(
            SamePixels(ReadPicture(output), fixture_.WindowPicture(fontNumber, settings, size)));
    }

    // Refused before anything is written: the file of that name stays.
    void picturesBeyondBmpAreRefused_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("input");
        // Even at one byte a pixel this is 10^10 bytes, more than the 32-bit file size field of a
        // BMP can hold (4,294,967,295).
        QTest::newRow("window picture of 10^10 pixels")
            << QStringList{"--size", "100000x100000"} << QByteArray("AB");
        // A line step is the gap plus the font's height, 32767 + 3 = 32,770. The A stands 30,000
        // steps down, so the picture is over 983 million pixels high. The width is small; the
        // height alone makes it too large.
        QTest::newRow("fitted text 30,000 lines of 32,770 pixels")
            << QStringList{"--fit", "--gaps", "32767,1"} << QByteArray(30000, '\n') + "A";
        // The last A starts 19,999 * 32,770 = 655,367,230 pixels after the first. Times zoom 10
        // that is over 6.5 billion, beyond the signed 32-bit width of a BMP header
        // (2,147,483,647).
        QTest::newRow("fitted long line at zoom 10: wider than a BMP file")
            << QStringList{"--fit", "--zoom", "10", "--gaps", "h,32767"} << QByteArray(20000, 'A');
        // Here 599 steps of 32,770 give about 19.6 million pixels of width and only 9 of height,
        // which a BMP could describe. The refusal comes from the program's own limit on width,
        // which is why the test accepts "wide" as well as "BMP" in the message.
        QTest::newRow("fitted line of 19.7 million pixels: wider than the program makes")
            << QStringList{"--fit", "--gaps", "h,32767"} << QByteArray(600, 'A');
    }
    void picturesBeyondBmpAreRefused() {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, input);
        const QString output = fixture_.Path("too-large.bmp");
        {
            // The block closes the file, so that its content is on disk before the command runs.
            QFile old(output);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        const Outcome outcome = RunCommand(Base(output) + options, input);
        QCOMPARE(outcome.Code, 1);
        QVERIFY2(outcome.Err.contains(output) && outcome.Err.count(u'\n') == 1,
                 qPrintable(outcome.Err));
        QVERIFY2(outcome.Err.contains("BMP") || outcome.Err.contains("wide"),
                 qPrintable(outcome.Err));
        // Reading back "old" shows that the refusal came before the output was opened for writing,
        // since that would have emptied it.
        QFile old(output);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }

    // A pipe or a device of that name would be replaced by a plain file.
    void writesOnlyRegularFiles_data() {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("window picture") << QStringList();
        QTest::newRow("fitted picture") << QStringList{"--fit"};
    }
    void writesOnlyRegularFiles() {
        QFETCH(QStringList, options);
        // A folder of its own, so that the listing at the end can be compared whole.
        QTemporaryDir folder;
        const QString pipe = folder.filePath("pipe.bmp");
#ifdef Q_OS_UNIX
        // Nothing opens the other end of this pipe. A run that opened it for writing would wait
        // for a reader instead of returning code 1.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
#else
        QSKIP("pipes in a folder are a Unix matter");
#endif
        const Outcome outcome =
            RunCommand(Base(pipe) + options + QStringList{fixture_.DocumentPath()});
        QCOMPARE(outcome.Code, 1);
        QVERIFY2(outcome.Err.contains(pipe), qPrintable(outcome.Err));
        QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
        // QDir::System is needed for the listing to include a pipe at all.
        QCOMPARE(
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
            QStringList{"pipe.bmp"});
    }

    void readsStandardInput_data() {
        QTest::addColumn<QStringList>("file");
        QTest::newRow("dash") << QStringList{"-"};
        QTest::newRow("no file") << QStringList();
    }
    void readsStandardInput() {
        QFETCH(QStringList, file);
        const QString output = fixture_.Path("stdin.bmp");
        const Outcome outcome = RunCommand(Base(output) + file, CliFixture::kDocumentBytes);
        QCOMPARE(outcome.Code, 0);
        QVERIFY(SamePixels(ReadPicture(output),
                           fixture_.WindowPicture(1, CliFixture::StartSettings())));
    }

    void fitsThePictureToTheText() {
        const QString output = fixture_.Path("fit.bmp");
        const Outcome outcome =
            RunCommand(Base(output) + QStringList{"--fit", "--zoom", "2", "--back", "0000FF",
                                                  fixture_.DocumentPath()});
        QCOMPARE(outcome.Code, 0);
        const PixelImage picture = ReadPicture(output);
        // The longest line draws 4 cells 4 apart, the last drawn line is the
        // fourth, 6 apart; 3 pixels of margin all round; then doubled.
        QCOMPARE(picture.Size(), QSize(2 * (3 + 3 * 4 + 3 + 3), 2 * (3 + 3 * 6 + 3 + 3)));
        RenderSettings settings = CliFixture::StartSettings();
        settings.Zoom = 2;
        settings.BackColor = RgbColour(0, 0, 255);
        SharedState state;
        // LoadFonts returns something that tests true on failure. It has to run before
        // state.CurrentFont is used below.
        QVERIFY(!LoadFonts(fixture_.FontsDirectory(), state));
        const Result<PixelImage> expected =
            FittedPicture(CliFixture::Document(), state.CurrentFont, settings);
        QVERIFY(expected.Ok());
        QVERIFY(SamePixels(picture, expected.Value()));
        QCOMPARE(FromRgb(picture.Pixel(0, 0)), RgbColour(0, 0, 255));
        // The margin of 3 doubled covers pixels 0 to 5, so the first glyph begins at (6, 6).
        QCOMPARE(FromRgb(picture.Pixel(6, 6)),
                 RgbColour(255, 0, 0));  // A's top-left pixel, doubled
    }

    void listsFonts() {
        const Outcome outcome = RunCommand({"--fonts", fixture_.FontsDirectory(), "--list-fonts"});
        QCOMPARE(outcome.Code, 0);
        // The program prints folders with the system's own separators, so the expected text needs
        // them too.
        const QString folder = QDir::toNativeSeparators(fixture_.FontsDirectory());
        QCOMPARE(
            outcome.Out,
            QStringLiteral("1\tAlpha\t3x3\tPIC\t3\t%1\n2\tbeta\t3x3\tFNT\t2\t%1\n").arg(folder));
        QCOMPARE(outcome.Err, QString());
    }

    void replacesAnExistingPicture() {
        const QString output = fixture_.Path("replaced.bmp");
        {
            QFile file(output);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
        QCOMPARE(RunCommand(Base(output) + QStringList{fixture_.DocumentPath()}).Code, 0);
        QVERIFY(SamePixels(ReadPicture(output),
                           fixture_.WindowPicture(1, CliFixture::StartSettings())));
    }

    void failuresLeaveNoPicture_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named");
        QTest::newRow("unknown font name") << QStringList{"--font", "gamma"} << "gamma";
        // The fixture has two fonts, so 3 is the first position past the end. The expected text
        // includes the quotes because a bare digit could match elsewhere in the message, such as
        // in a path.
        QTest::newRow("font position beyond the catalogue")
            << QStringList{"--font", "3"} << "\"3\"";
        QTest::newRow("font position 0") << QStringList{"--font", "0"} << "\"0\"";
        QTest::newRow("missing input")
            << QStringList{"no-such-document.txt"} << "no-such-document.txt";
        // A directory exists, so checking only that the input is there would not catch this case.
        QTest::newRow("input is a directory") << QStringList{"/"} << "/";
    }
    void failuresLeaveNoPicture() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        const QString output = fixture_.Path("failed.bmp");
        const Outcome outcome = RunCommand(Base(output) + arguments);
        QCOMPARE(outcome.Code, 1);
        QVERIFY2(outcome.Err.contains(named), qPrintable(outcome.Err));
        // One newline, and that at the end: the message is exactly one line, which scripts can log
        // as it is.
        QVERIFY2(outcome.Err.count(u'\n') == 1 && outcome.Err.endsWith(u'\n'),
                 qPrintable(outcome.Err));
        QVERIFY(!QFile::exists(output));
    }

    void anUnwritableOutputLeavesNothing() {
        const QString output = fixture_.Path("missing-folder/out.bmp");
        const Outcome outcome = RunCommand(Base(output) + QStringList{fixture_.DocumentPath()});
        QCOMPARE(outcome.Code, 1);
        QVERIFY2(outcome.Err.contains(output), qPrintable(outcome.Err));
        QVERIFY(!QFile::exists(output));
        // The missing folder must not be created on the way to failing.
        QVERIFY(!QDir(fixture_.Path("missing-folder")).exists());
    }

    void aMissingStripFails() {
        // A separate fixture, because deleting the strip from the shared one would break the tests
        // that draw with beta.
        CliFixture other;
        const QString strip = other.FontsDirectory() + "/beta/font.bmp";
        QVERIFY(QFile::remove(strip));
        const QString output = other.Path("out.bmp");
        const Outcome outcome = RunCommand(
            {"--fonts", other.FontsDirectory(), "-o", output, "-f", "beta", other.DocumentPath()});
        QCOMPARE(outcome.Code, 1);
        QVERIFY2(outcome.Err.contains(strip), qPrintable(outcome.Err));
        QVERIFY(!QFile::exists(output));
    }

    // Font loading failures are one line too: the file at fault and why.
    void aFontsDirectoryThatDoesNotLoad() {
        QTemporaryDir empty;
        const Outcome outcome =
            RunCommand({"--fonts", empty.path(), "-o", empty.filePath("out.bmp")});
        QCOMPARE(outcome.Code, 1);
        QVERIFY2(outcome.Err.startsWith("glyphoria-render: " + empty.path() + ": no fonts"),
                 qPrintable(outcome.Err));
        QCOMPARE(outcome.Err.count(u'\n'), 1);
        QVERIFY(!outcome.Err.contains("Error #"));

        CliFixture broken;
        const QString descriptor = broken.FontsDirectory() + "/beta/font.dat";
        // WriteOnly empties the existing descriptor, leaving only the line written below.
        QFile file(descriptor);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("sz:3\r\n");
        // Closed by hand because `file` stays in scope: the text must be on disk before the second
        // run reads it.
        file.close();
        const Outcome second = RunCommand({"--fonts", broken.FontsDirectory(), "--list-fonts"});
        QCOMPARE(second.Code, 1);
        QVERIFY2(second.Err.startsWith("glyphoria-render: " + descriptor) &&
                     second.Err.contains("line 1") && second.Err.count(u'\n') == 1 &&
                     !second.Err.contains("Error #"),
                 qPrintable(second.Err));
        // Alpha is intact, yet no partial list is printed when another font fails to load.
        QVERIFY(second.Out.isEmpty());
    }

    // Code 2 is for a command line that is wrong in itself, code 1 for a run that fails. Usage is
    // judged first: the "no output" row names a fonts folder "x" and still expects 2.
    void badUsage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named");
        QTest::newRow("no output") << QStringList{"--fonts", "x"} << "-o";
        QTest::newRow("unknown option") << QStringList{"-o", "a.bmp", "--colour", "1"} << "colour";
        QTest::newRow("option without its value") << QStringList{"-o"} << "-o";
        // 11 and 0 lie just outside the accepted range; zoom 10 is drawn by the tests above.
        QTest::newRow("zoom 11") << QStringList{"-o", "a.bmp", "--zoom", "11"} << "--zoom";
        QTest::newRow("zoom 0") << QStringList{"-o", "a.bmp", "--zoom", "0"} << "--zoom";
        QTest::newRow("zoom not a number") << QStringList{"-o", "a.bmp", "--zoom", "x"} << "--zoom";
        QTest::newRow("margin out of range")
            << QStringList{"-o", "a.bmp", "--left", "40000"} << "--left";
        QTest::newRow("colour name unknown")
            << QStringList{"-o", "a.bmp", "--fore", "reddish"} << "--fore";
        QTest::newRow("short colour") << QStringList{"-o", "a.bmp", "--back", "FFF"} << "--back";
        QTest::newRow("size without height")
            << QStringList{"-o", "a.bmp", "--size", "40"} << "--size";
        QTest::newRow("size of zero") << QStringList{"-o", "a.bmp", "--size", "0x5"} << "--size";
        // 4x4 is a valid size, so only the combination with --fit is refused.
        QTest::newRow("fit and size")
            << QStringList{"-o", "a.bmp", "--fit", "--size", "4x4"} << "--fit";
        // Two inputs would end up in one output file, so the message points to {name} in the
        // output name.
        QTest::newRow("two files, no name pattern")
            << QStringList{"-o", "a.bmp", "one.txt", "two.txt"} << "{name}";
    }
    void badUsage() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        const Outcome outcome = RunCommand(arguments);
        QCOMPARE(outcome.Code, 2);
        QVERIFY2(outcome.Err.startsWith("glyphoria-render: ") && outcome.Err.contains(named),
                 qPrintable(outcome.Err));
        // One line of what is wrong, one of where to look; no help text.
        QVERIFY2(outcome.Err.endsWith("\nTry 'glyphoria-render --help'\n") &&
                     outcome.Err.count(u'\n') == 2,
                 qPrintable(outcome.Err));
        QVERIFY(outcome.Out.isEmpty());
        QVERIFY(!QFile::exists("a.bmp"));
    }

    void badSpacingIsBadUsage_data() {
        QTest::addColumn<QString>("gaps");
        QTest::newRow("no comma") << "7";
        // The letters are case-sensitive and tied to their place: h goes with the line gap, which
        // comes first, and w with the character gap.
        QTest::newRow("capital letter") << "H,1";
        QTest::newRow("letter w first") << "w,1";
    }
    void badSpacingIsBadUsage() {
        QFETCH(QString, gaps);
        const QString output = fixture_.Path("gaps.bmp");
        const Outcome outcome =
            RunCommand(Base(output) + QStringList{"--gaps", gaps, fixture_.DocumentPath()});
        QCOMPARE(outcome.Code, 2);
        QVERIFY2(outcome.Err.contains("--gaps"), qPrintable(outcome.Err));
        QVERIFY(!QFile::exists(output));
    }

    void helpGoesToStandardOutput() {
        const Outcome outcome = RunCommand({"--help"});
        QCOMPARE(outcome.Code, 0);
        QVERIFY(outcome.Out.contains("--list-fonts"));
    }
};

// The .moc include has to follow, since a Q_OBJECT class declared in a .cpp file needs its
// generated code compiled in the same file.
GLYPHORIA_REGISTER_TEST(RenderCommandTest);
#include "RenderCommandTest.moc"
