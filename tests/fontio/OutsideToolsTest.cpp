// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
// The import and export checked against programs that read these formats on
// their own: netpbm's pbmtext and Pillow typeset the same BDF fonts, kbd's
// psfgettable reads PSF Unicode tables, the npm package parse-bmfont-ascii
// reads the BMFont files written. Each test skips when its tool is missing.
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "FixtureSettings.h"
#include "QtPictures.h"
#include "TestRegistry.h"
#include "cli/FontCommand.h"
#include "fontio/BdfWriter.h"
#include "fontio/BmFontWriter.h"
#include "fontio/CellCut.h"
#include "fontio/FontFolderReader.h"
#include "fontio/FontFolderWriter.h"
#include "fontio/FontImport.h"
#include "fontio/GlyphPlacement.h"
#include "fontio/InputFile.h"
#include "fonts/FontLoader.h"
#include "fonts/LetteringText.h"
#include "fonts/SharedState.h"
#include "render/PictureJob.h"

using namespace glyphoria;

namespace {

// Compares Glyphoria's reading, drawing and export of fonts with what outside programs make of the
// same files. The helpers before the class start a tool, turn a PCF into a BDF, pass a font
// through a catalogue folder, and reduce glyphs or pictures to forms that can be compared. A
// typical test checks that its tools and fonts are installed, works in a temporary folder of its
// own, lets both sides draw or parse, and accepts no difference. Glyphoria's pictures have light
// ink on black, so the comparison must be told when a tool draws dark on light.
const QString kX11Root = QStringLiteral("/usr/share/fonts/X11");
// Built from kX11Root and so must stay below it: constants of one source file are initialised in
// the order they are defined.
const QString kX11Fonts = kX11Root + QStringLiteral("/misc");
const QString kConsoleFonts = QStringLiteral("/usr/share/consolefonts");
// The folder of the helper scripts run by python3 and node. The build passes it as a macro that
// must be a string literal.
const QString kTools = QStringLiteral(GLYPHORIA_FONTIO_TOOLS);
// ASCII alone and on one line, so that the ISO 8859-1 fonts have its characters and Pillow's
// one-line reading can set it.
const QString kPangram =
    QStringLiteral("The quick brown fox jumps over the lazy dog: 0123456789 (#$%&*+-/<=>?@[]{}~)");

// What a process left behind. Exit stays -1 when the tool did not start, ran out of time or
// crashed, so a single comparison with 0 catches these cases along with an ordinary failure.
struct ToolRun {
    int Exit = -1;
    QByteArray Out;
    QByteArray Err;
};

// Runs a program to its end and blocks meanwhile, for two minutes at most. The input goes to its
// standard input, and nodePath, when not empty, becomes its NODE_PATH. After a timeout the result
// is the untouched ToolRun, and the QProcess destructor kills the process that is still running.
ToolRun RunTool(const QString& program, const QStringList& arguments,
                const QByteArray& input = QByteArray(), const QString& nodePath = QString()) {
    QProcess process;
    if (!nodePath.isEmpty()) {
        // setProcessEnvironment replaces the whole environment, so the new one starts as a copy of
        // the system's. With NODE_PATH alone the tool would lose PATH and everything else.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("NODE_PATH"), nodePath);
        process.setProcessEnvironment(environment);
    }
    process.start(program, arguments);
    process.write(input);
    // A tool that reads its standard input to the end, as pbmtext does, would wait for more text
    // until the time limit if the channel stayed open.
    process.closeWriteChannel();
    ToolRun run;
    // The limit is in milliseconds. While waiting, QProcess keeps taking the output into its own
    // buffers, so a tool that prints a lot does not stall on a full pipe and both channels can be
    // read afterwards.
    if (!process.waitForFinished(120000)) return run;
    // The exit code has no meaning after a crash, so a crash is turned into -1.
    run.Exit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = process.readAllStandardOutput();
    run.Err = process.readAllStandardError();
    return run;
}

// Gives the interpreter's path if it can import PIL, and otherwise an empty string, which the
// tests take as the sign to skip. The answer is not kept: a call with the interpreter present
// starts a process, so a test asks once and holds on to the result.
QString Python() {
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFileInfo(python).isExecutable()) return {};
    return RunTool(python, {"-c", "import PIL"}).Exit == 0 ? python : QString();
}

// The BDF form of a PCF font, made by pcf2bdf: a path, or a name in the X11
// fonts folder.
QString BdfOf(const QString& pcf, const QTemporaryDir& dir) {
    // completeBaseName() drops just the last suffix, so "6x13.pcf.gz" becomes "6x13.pcf.bdf" in
    // dir. A plain "exported.pcf" becomes "exported.bdf" and replaces a file of that name.
    const QString bdf = dir.filePath(QFileInfo(pcf).completeBaseName() + ".bdf");
    const QString path = QDir::isAbsolutePath(pcf) ? pcf : kX11Fonts + '/' + pcf;
    const ToolRun run = RunTool(QStandardPaths::findExecutable("pcf2bdf"), {"-o", bdf, path});
    // An exit code of 0 with a missing or empty file counts as failure too. The caller then gets
    // an empty string, not a path.
    return run.Exit == 0 && QFileInfo(bdf).size() > 0 ? bdf : QString();
}

// The colon separates the folders of NODE_PATH on Unix. Node tries them in order, so the folder
// named by the build comes before the system's.
QString NodePath() {
    return QStringLiteral(GLYPHORIA_NODE_MODULES) + u':' + QStringLiteral("/usr/lib/node_modules");
}

// The font imported into the catalogue folder "fonts" of dir, as its record.
Result<FontRecord> Imported(const QString& fontFile, const QTemporaryDir& dir) {
    Result<GlyphSet> set = FontImport::Read(fontFile);
    if (!set) return set.Error();
    const QString name = QFileInfo(fontFile).completeBaseName();
    // Write returns an optional failure, the reverse of Result: here true means that it went
    // wrong. The tests therefore check writers with QVERIFY(!...). One test can import the same
    // font into the same dir twice, through ThroughCatalogue and then Typeset, so this write has
    // to succeed over a folder that is already there.
    if (auto failure = FontFolderWriter::Write(set.Value(), dir.filePath("fonts"), name, true)) {
        return *failure;
    }
    return FontLoader::ReadFontDescriptor(dir.filePath("fonts"), name);
}

// The font imported into a catalogue folder and read back, as export reads it.
Result<GlyphSet> ThroughCatalogue(const QString& fontFile, const QTemporaryDir& dir) {
    // Going through the files on disk makes the export tests cover what the catalogue folder keeps
    // of a font, not just what FontImport holds in memory.
    Result<FontRecord> font = Imported(fontFile, dir);
    if (!font) return font.Error();
    return FontFolderReader::Read(font.Value());
}

// Every glyph as a typesetter places it: character, advance, and for a glyph
// with ink its box against the pen and the baseline.
QList<QList<int>> PlacementOf(const GlyphSet& set) {
    QList<QList<int>> placed;
    for (const GlyphPlacement::Placed& glyph : GlyphPlacement::Place(set).Glyphs) {
        // A glyph without ink gives two numbers, one with ink gives six. The position of an empty
        // box means nothing when drawn and must not make two readings differ.
        if (glyph.Ink.isEmpty()) {
            placed.append({int(glyph.Character), glyph.Advance});
        } else {
            placed.append({int(glyph.Character), glyph.Advance, glyph.Left, glyph.Top,
                           glyph.Ink.width(), glyph.Ink.height()});
        }
    }
    // Lists compare number by number, so this sorts by character first. Two sets with the same
    // glyphs in a different order then give equal results.
    std::sort(placed.begin(), placed.end());
    return placed;
}

// Each glyph by its character: advance, ink box against the pen and the
// baseline, and the ink itself, row by row.
QHash<char32_t, QString> GlyphsByCharacter(const GlyphSet& set) {
    // The text form lets one string comparison cover metrics and ink together. Advance 8, left 1,
    // top 10 and ink of 2 x 2 with one pixel missing read "8 1 10 2x2:/#./##". Any nonzero pixel
    // becomes '#', so colours do not count.
    QHash<char32_t, QString> glyphs;
    for (const GlyphPlacement::Placed& glyph : GlyphPlacement::Place(set).Glyphs) {
        QString text = QStringLiteral("%1 %2 %3 %4x%5:")
                           .arg(glyph.Advance)
                           .arg(glyph.Left)
                           .arg(glyph.Top)
                           .arg(glyph.Ink.width())
                           .arg(glyph.Ink.height());
        // QRect's bottom() and right() are the last row and column inside the box, hence <= in
        // both loops.
        for (int y = glyph.Ink.top(); y <= glyph.Ink.bottom(); ++y) {
            text += u'/';
            for (int x = glyph.Ink.left(); x <= glyph.Ink.right(); ++x)
                text += set.Pixel(glyph.Cell, x, y) != 0 ? u'#' : u'.';
        }
        glyphs.insert(glyph.Character, text);
    }
    return glyphs;
}

// One line drawn from Pillow's reading of a BDF font (tools/pillow_bdf_ink.py).
struct PillowLine {
    int Baseline = -1;  // the row of Pillow's baseline
    // Drawn is compared outside the white pixels of Overlap, Union everywhere. When the script
    // fails, the three stay null, Baseline stays -1 and Error holds what it printed to standard
    // error.
    QImage Drawn, Union, Overlap;
    QString Error;
};

// Hands the script the font, the text and three picture paths, and reads the baseline row from its
// standard output. The pictures are named after the font file, so two fonts with different names
// can be drawn into one dir without replacing each other's files, as the test of the exported BDF
// does.
PillowLine DrawWithPillow(const QString& python, const QString& bdf, const QString& text,
                          const QTemporaryDir& dir) {
    const QString base = dir.filePath(QFileInfo(bdf).completeBaseName());
    const QStringList out = {base + "-drawn.png", base + "-union.png", base + "-overlap.png"};
    const ToolRun run =
        RunTool(python, QStringList{kTools + "/pillow_bdf_ink.py", bdf, text} + out);
    PillowLine line;
    if (run.Exit != 0) {
        line.Error = QString::fromUtf8(run.Err);
        return line;
    }
    line.Baseline = run.Out.trimmed().toInt();
    line.Drawn = QImage(out[0]);
    line.Union = QImage(out[1]);
    line.Overlap = QImage(out[2]);
    return line;
}

// The text typeset by Glyphoria with the font imported: no margins, no gaps,
// white ink on black.
Result<QImage> Typeset(const QString& fontFile, const QString& text, const QTemporaryDir& dir) {
    Result<FontRecord> font = Imported(fontFile, dir);
    if (!font) return font.Error();
    // Zero gaps and margins match the options given to pbmtext, and the black background with
    // light ink is what InkDifferences expects of its first picture.
    const RenderSettings settings =
        fixture::Settings().Back(RgbColour(0, 0, 0)).Gaps(0, 0).Margins(0, 0);
    QString document = text;
    // The texts of the tests use a bare line feed, the form the outside tools are given, while the
    // document for PictureJob has its lines separated by CR LF.
    document.replace(u'\n', QStringLiteral("\r\n"));
    // The frame is fitted and not a window of a given size, so callers can compare the picture's
    // size with the tool's as well as its ink.
    return fixture::ToQt(
        PictureJob(document, font.Value(), settings, PictureFrame::Fitted()).Picture());
}

// How many pixels differ in ink; `blackInk` when the other picture draws ink
// black; pixels that `ignored` marks white do not count.
qint64 InkDifferences(const QImage& ours, const QImage& theirs, bool blackInk,
                      const QImage* ignored = nullptr) {
    // Pictures of different size cannot be compared pixel by pixel. The -1 fails a comparison with
    // 0 just as a real difference would.
    if (ours.size() != theirs.size()) return -1;
    const QImage a = ours.convertToFormat(QImage::Format_Grayscale8);
    const QImage b = theirs.convertToFormat(QImage::Format_Grayscale8);
    const QImage skip = ignored ? ignored->convertToFormat(QImage::Format_Grayscale8) : QImage();
    qint64 differences = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // The mask is read at the same x and y as the pictures, so it has to be at least as
            // large as they are.
            if (!skip.isNull() && skip.constScanLine(y)[x] > 127) continue;
            const bool inkA = a.constScanLine(y)[x] > 127;
            // The two thresholds complement each other: grey 127 is ink in a black-ink picture and
            // paper in a white-ink one, grey 128 the other way round. No grey value falls between
            // them.
            const bool inkB = blackInk ? b.constScanLine(y)[x] < 128 : b.constScanLine(y)[x] > 127;
            differences += inkA != inkB;
        }
    }
    return differences;
}

// The text typeset with the font's own spacing: Proportional, no gaps, no
// left margin, the baseline on row `baseline` of a picture of `size`.
Result<QImage> TypesetOwnSpacing(const QString& fontFile, const QString& text,
                                 const QTemporaryDir& dir, QSize size, int baseline) {
    // Unlike Typeset, this passes the text on without changing line feeds, so it is meant for a
    // single line such as kLine.
    Result<FontRecord> font = Imported(fontFile, dir);
    if (!font) return font.Error();
    RenderSettings settings;
    settings.ForeColor = RgbColour(255, 255, 255);
    settings.BackColor = RgbColour(0, 0, 0);
    settings.Zoom = 1;
    settings.Proportional = true;
    // The margin is the distance from the top of the picture to the top of the line. With the
    // baseline wanted on row 20 and an ascent of 11 it is 9, and 9 + 11 puts the baseline back on
    // row 20.
    settings.UpperMargin = qint16(baseline - font.Value().Shape.Ascent);
    return fixture::ToQt(
        PictureJob(text, font.Value(), settings, PictureFrame::Window(size.width(), size.height()))
            .Picture());
}

// Begins with f before j, a pair whose boxes can overlap in an italic, and has more close pairs in
// "Wolf" and "AVA". It is one line of ASCII, within what Pillow's BDF reader can set.
const QString kLine =
    QStringLiteral("fjord Wolf: The quick brown fox jumps over the lazy dog (ck) 0123456789 AVA");

// Rows shared by the two tests that draw with Pillow in proportional spacing. The paths start from
// kX11Root, because the fonts lie in two folders, and also serve as row names. The Courier fonts
// have a fixed pitch, so they show that this spacing holds for such fonts as well.
void AddProportionalFonts() {
    QTest::addColumn<QString>("pcf");
    for (const char* pcf : {"75dpi/helvR12-ISO8859-1.pcf.gz", "75dpi/helvB18-ISO8859-1.pcf.gz",
                            "75dpi/timBI24-ISO8859-1.pcf.gz", "75dpi/ncenR14-ISO8859-1.pcf.gz",
                            "75dpi/courR12-ISO8859-1.pcf.gz", "100dpi/helvR12-ISO8859-1.pcf.gz",
                            "100dpi/timR14-ISO8859-1.pcf.gz", "100dpi/ncenBI18-ISO8859-1.pcf.gz",
                            "100dpi/courB12-ISO8859-1.pcf.gz"}) {
        QTest::newRow(pcf) << QString::fromLatin1(pcf);
    }
}

// File names here are relative to kX11Fonts. The texts follow the fonts: the ISO 8859-1 files get
// ASCII, and the Unicode ones get characters that need codes above 255. Two rows have a line feed,
// so the line height is compared too.
void AddX11Fonts() {
    QTest::addColumn<QString>("pcf");
    QTest::addColumn<QString>("text");
    QTest::newRow("6x13") << "6x13-ISO8859-1.pcf.gz" << kPangram;
    QTest::newRow("5x7") << "5x7-ISO8859-1.pcf.gz" << kPangram;
    QTest::newRow("9x15 bold") << "9x15B-ISO8859-1.pcf.gz" << kPangram;
    QTest::newRow("10x20, two lines")
        << "10x20-ISO8859-1.pcf.gz" << kPangram + "\nSphinx of black quartz";
    QTest::newRow("7x13 oblique") << "7x13O-ISO8859-1.pcf.gz" << kPangram;
    QTest::newRow("6x13 Unicode, Cyrillic and Greek")
        << "6x13.pcf.gz" << QStringLiteral("Съешь же ещё этих мягких французских булок; αβγδ ΩΣ");
    QTest::newRow("unifont, wide characters")
        << "unifont.pcf.gz" << QStringLiteral("漢字仮名交じり文は日本語の表記法\n한국어조선말");
}

// What Pillow's BDF reader can set: one line of codes up to 255.
void AddX11FontsForPillow() {
    QTest::addColumn<QString>("pcf");
    QTest::addColumn<QString>("text");
    QTest::newRow("6x13") << "6x13-ISO8859-1.pcf.gz" << kPangram;
    QTest::newRow("5x7") << "5x7-ISO8859-1.pcf.gz" << kPangram;
    QTest::newRow("9x15 bold") << "9x15B-ISO8859-1.pcf.gz" << kPangram;
    QTest::newRow("10x20") << "10x20-ISO8859-1.pcf.gz" << kPangram;
    QTest::newRow("7x13 oblique") << "7x13O-ISO8859-1.pcf.gz" << kPangram;
    // Characters such as Æ, code 198, lie above ASCII but still below 256, so this row covers the
    // upper half of the 8-bit set.
    QTest::newRow("6x13, Latin-1 letters")
        << "6x13-ISO8859-1.pcf.gz" << QStringLiteral("Æblegrød på Øen, señor: ¿Qué?");
}

}  // namespace

// QtTest calls the private slots as tests, and one with a partner ending in _data runs once per
// row of its table. Tools and fonts are checked inside the test and not in the table, so a row
// whose font is not installed skips by itself while the others still run.
class OutsideToolsTest : public QObject {
    Q_OBJECT

private slots:
    void typesetsLikePbmtext_data() { AddX11Fonts(); }
    void typesetsLikePbmtext() {
        QFETCH(QString, pcf);
        QFETCH(QString, text);
        if (QStandardPaths::findExecutable("pbmtext").isEmpty() ||
            QStandardPaths::findExecutable("pcf2bdf").isEmpty()) {
            QSKIP("needs pbmtext (Debian netpbm) and pcf2bdf");
        }
        if (!QFileInfo::exists(kX11Fonts + '/' + pcf))
            QSKIP("needs xfonts-base and xfonts-unifont");
        QTemporaryDir dir;
        const QString bdf = BdfOf(pcf, dir);
        QVERIFY(!bdf.isEmpty());
        // -wchar lets pbmtext take characters beyond an 8-bit set, which the Cyrillic, Greek and
        // Chinese rows need. The remaining options take away its margins and extra spacing, to
        // match the settings in Typeset.
        const ToolRun pbm =
            RunTool(QStandardPaths::findExecutable("pbmtext"),
                    {"-wchar", "-font", bdf, "-nomargins", "-space", "0", "-lspace", "0"},
                    text.toUtf8() + '\n');
        QCOMPARE(pbm.Exit, 0);
        const QImage theirs = QImage::fromData(pbm.Out);
        QVERIFY(!theirs.isNull());
        // Glyphoria reads the BDF made by pcf2bdf and not the PCF, so both sides start from the
        // same file and a difference cannot come from the conversion.
        const Result<QImage> ours = Typeset(bdf, text, dir);
        // Depending on the Qt version, QVERIFY2 may build its message even when the check passes,
        // so Error() is asked for only when there is one.
        QVERIFY2(ours.Ok(), qPrintable(ours.Ok() ? QString() : ours.Error().WithPath()));
        QCOMPARE(ours.Value().size(), theirs.size());
        // The last argument is true because pbmtext draws black ink on white while ours is white
        // on black.
        QCOMPARE(InkDifferences(ours.Value(), theirs, true), qint64(0));
    }

    // The exported BDF as netpbm's pbmtext reads it: glyphs in code-point
    // order (it refuses a glyph it needs that comes after a higher one), and
    // drawn as Glyphoria draws the font it came from. The console font's
    // Cyrillic and Greek letters share Latin glyphs, so the export has
    // copies of those cells beside the strip's order.
    void exportedBdfTypesetsAlikeInPbmtext_data() {
        // Whole paths here, unlike the table above, because the two fonts come from different
        // folders.
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("text");
        QTest::newRow("console font, shared glyphs")
            << kConsoleFonts + "/Uni2-Terminus16.psf.gz"
            << QStringLiteral("Hello МОСКВА Привет ΑΘΗΝΑ\nabc ЖЁЛТЫЙ 0123 «»");
        QTest::newRow("X11 6x13, Cyrillic and Greek")
            << kX11Fonts + "/6x13.pcf.gz" << QStringLiteral("Съешь же ещё этих; αβγδ ΩΣ");
    }
    void exportedBdfTypesetsAlikeInPbmtext() {
        QFETCH(QString, font);
        QFETCH(QString, text);
        const QString pbmtext = QStandardPaths::findExecutable("pbmtext");
        if (pbmtext.isEmpty() || QStandardPaths::findExecutable("pcf2bdf").isEmpty())
            QSKIP("needs pbmtext (Debian netpbm) and pcf2bdf");
        if (!QFileInfo::exists(font)) QSKIP("needs console-setup-linux and xfonts-base");
        QTemporaryDir dir;
        // FontImport takes the packed PSF font as it is. Just the PCF needs the way through
        // pcf2bdf first.
        const QString source = font.endsWith(".pcf.gz") ? BdfOf(font, dir) : font;
        QVERIFY(!source.isEmpty());
        const Result<GlyphSet> set = ThroughCatalogue(source, dir);
        QVERIFY(set.Ok());
        const QString exported = dir.filePath("exported.bdf");
        QVERIFY(!BdfWriter::Write(set.Value(), exported, "Exported", false));
        const ToolRun pbm = RunTool(
            pbmtext, {"-wchar", "-font", exported, "-nomargins", "-space", "0", "-lspace", "0"},
            text.toUtf8() + '\n');
        QCOMPARE(pbm.Exit, 0);
        // A message on standard error fails the test even though the exit code was 0, so a
        // complaint from pbmtext about the exported font cannot pass unseen.
        QCOMPARE(QString::fromUtf8(pbm.Err), QString());
        const QImage theirs = QImage::fromData(pbm.Out);
        QVERIFY(!theirs.isNull());
        // Draws the source font, not the exported one: the export is right when pbmtext draws it
        // as Glyphoria draws the original.
        const Result<QImage> ours = Typeset(source, text, dir);
        QVERIFY(ours.Ok());
        // pbmtext ends a line at the last glyph's ink, not at its advance:
        // ours may be wider by less than a cell, blank there.
        QCOMPARE(ours.Value().height(), theirs.height());
        const int extra = ours.Value().width() - theirs.width();
        // With cells 8 wide, 200 pixels of ours against 197 of theirs leave 3, which passes. A
        // difference of 8 would be a whole missing cell, and a negative one would mean that ours
        // is too narrow.
        QVERIFY2(extra >= 0 && extra < set.Value().Width(), qPrintable(QString::number(extra)));
        // InkDifferences needs equal sizes, so their picture is widened with white, the paper
        // colour of pbmtext. Ink of ours in the added columns then counts as a difference, which
        // checks that they are blank.
        QImage padded(ours.Value().size(), QImage::Format_RGB32);
        padded.fill(Qt::white);
        for (int y = 0; y < theirs.height(); ++y) {
            for (int x = 0; x < theirs.width(); ++x) padded.setPixel(x, y, theirs.pixel(x, y));
        }
        QCOMPARE(InkDifferences(ours.Value(), padded, true), qint64(0));
    }

    // Terminus in its 8-bit sets against Terminus in Unicode: each code of
    // the 8-bit font decodes to the character whose glyph it has, PT154
    // (Kazakh and other Cyrillic languages of Asia) by our own table.
    void decodesEightBitSetsOfARealFont_data() {
        QTest::addColumn<QString>("pcf");
        QTest::addColumn<QString>("unicode");  // the same font in Unicode
        // The 94 are the codes 0x21 to 0x7E, without the space. A full upper half adds 128 and
        // makes 222; CP1251 with one unused code gives 221; a set that starts at 0xA0 has at most
        // 96 there, so 190.
        QTest::addColumn<int>("characters");   // ASCII's 94, and those of codes 128 to 255
        const QString terminus = QStringLiteral("ter-u16n_unicode.pcf.gz");
        QTest::newRow("PT154, every code") << "ter-u16n_pt154.pcf.gz" << terminus << 94 + 128;
        QTest::newRow("KOI8-U") << "ter-u16n_koi8-u.pcf.gz" << terminus << 94 + 128;
        QTest::newRow("CP1251, 0x98 unused") << "ter-u16n_cp1251.pcf.gz" << terminus << 94 + 127;
        QTest::newRow("ISO 8859-5") << "ter-u16n_iso-8859-5.pcf.gz" << terminus << 94 + 96;
        QTest::newRow("ISO 8859-7") << "ter-u16n_iso-8859-7.pcf.gz" << terminus << 94 + 90;
        QTest::newRow("ISO 8859-16") << "6x13-ISO8859-16.pcf.gz"
                                     << "6x13.pcf.gz" << 94 + 96;
    }
    void decodesEightBitSetsOfARealFont() {
        QFETCH(QString, pcf);
        QFETCH(QString, unicode);
        QFETCH(int, characters);
        if (QStandardPaths::findExecutable("pcf2bdf").isEmpty()) QSKIP("needs pcf2bdf");
        if (!QFileInfo::exists(kX11Fonts + '/' + pcf) ||
            !QFileInfo::exists(kX11Fonts + '/' + unicode)) {
            QSKIP("needs xfonts-base and xfonts-terminus");
        }
        QTemporaryDir dir;
        const Result<GlyphSet> eightBit = FontImport::Read(BdfOf(pcf, dir));
        QVERIFY2(eightBit.Ok(),
                 qPrintable(eightBit.Ok() ? QString() : eightBit.Error().WithPath()));
        const Result<GlyphSet> inUnicode = FontImport::Read(BdfOf(unicode, dir));
        QVERIFY(inUnicode.Ok());
        // The loop below visits only characters the 8-bit font was decoded to, so a code lost on
        // import would go unnoticed there. This count catches it.
        QCOMPARE(eightBit.Value().Size(), qsizetype(characters));
        const QHash<char32_t, QString> want = GlyphsByCharacter(inUnicode.Value());
        const QHash<char32_t, QString> got = GlyphsByCharacter(eightBit.Value());
        // Goes through the 8-bit font's glyphs, not the Unicode font's, which may have many more.
        // A character that the Unicode font lacks gives an empty string from value() and so fails
        // the comparison.
        for (auto glyph = got.cbegin(); glyph != got.cend(); ++glyph) {
            QVERIFY2(
                want.value(glyph.key()) == glyph.value(),
                qPrintable(QStringLiteral("U+%1").arg(quint32(glyph.key()), 4, 16, QChar(u'0'))));
        }
    }

    // A symbol font keeps every glyph, each at the code the file gives it.
    void keepsTheGlyphsOfASymbolFont() {
        const QString pcf = kX11Root + "/75dpi/symb12.pcf.gz";
        if (QStandardPaths::findExecutable("pcf2bdf").isEmpty()) QSKIP("needs pcf2bdf");
        if (!QFileInfo::exists(pcf)) QSKIP("needs xfonts-75dpi");
        QTemporaryDir dir;
        const QString bdf = BdfOf(pcf, dir);
        const Result<GlyphSet> set = FontImport::Read(bdf);
        QVERIFY2(set.Ok(), qPrintable(set.Ok() ? QString() : set.Error().WithPath()));
        QFile file(bdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QList<char32_t> codes;
        // Takes the codes straight from the lines of the BDF, without FontImport, so that the
        // expected list does not depend on the code being tested.
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.startsWith("ENCODING ")) continue;
            // "ENCODING " is nine characters long, so what follows from index 9 is the number:
            // "ENCODING 97" gives 97.
            const char32_t code = char32_t(line.mid(9).toUInt());
            // Leaves out the codes that Drawable refuses, since the imported set is expected to
            // hold exactly the remaining ones.
            if (GlyphSet::Drawable(code)) codes.append(code);
        }
        // Two empty or very short lists would be equal as well. This makes sure that the file
        // really had a full font in it.
        QVERIFY(codes.size() > 180);
        QList<char32_t> characters;
        for (qsizetype g = 0; g < set.Value().Size(); ++g)
            characters.append(set.Value().Character(g));
        // A comparison of lists, so the glyphs must also stand in the order of the file, with none
        // missing or doubled.
        QCOMPARE(characters, codes);
    }

    // WenQuanYi's Chinese at 12 pixels: a few glyphs reach far past their
    // advance, so the union of the boxes is a cell of 23 x 19. Cut to the
    // font's own box, its fixed cells are the font's pitch: Chinese and
    // Japanese text set in them is, pixel for pixel, the font's own spacing
    // of the whole font, and the glyphs clipped are few.
    void aCellCutToTheFontBoxSetsCjkAtItsPitch() {
        const QString pcf = kX11Fonts + "/wenquanyi_9pt.pcf";
        if (QStandardPaths::findExecutable("pcf2bdf").isEmpty()) QSKIP("needs pcf2bdf");
        if (!QFileInfo::exists(pcf)) QSKIP("needs xfonts-wqy");
        QTemporaryDir dir;
        const Result<GlyphSet> whole = FontImport::Read(BdfOf(pcf, dir));
        QVERIFY(whole.Ok());
        QCOMPARE(QSize(whole.Value().Width(), whole.Value().Height()), QSize(23, 19));
        const QSize box = CellCut::FontBox(whole.Value());
        QCOMPARE(box, QSize(12, 15));
        const Result<CellCut::Cut> cut = CellCut::Into(whole.Value(), box);
        QVERIFY(cut.Ok());
        QVERIFY2(cut.Value().Clipped.size() < 30,
                 qPrintable(QString::number(cut.Value().Clipped.size())));
        const QString fonts = dir.filePath("fonts");
        // Both forms go into one catalogue folder under two names, because PictureJob takes a font
        // record, and a record is read from a folder.
        QVERIFY(!FontFolderWriter::Write(whole.Value(), fonts, "Whole", false));
        QVERIFY(!FontFolderWriter::Write(cut.Value().Set, fonts, "Cut", false));
        const QString text =
            QStringLiteral("漢字仮名交じり文は日本語の表記法\r\n中文字体测试，一二三。");
        RenderSettings settings = fixture::Settings().Gaps(0, 0);
        // The fixed picture uses the cut font in its cells, the other one the whole font with its
        // own advances. The window is the same size for both, so the pictures can be compared as
        // they are. Before margins, the longer line takes 16 x 12 = 192 pixels of the 300 and two
        // lines take 30 of the 60.
        const Result<PixelImage> fixed =
            PictureJob(text, FontLoader::ReadFontDescriptor(fonts, "Cut").Value(), settings,
                       PictureFrame::Window(300, 60))
                .Picture();
        // The same settings object is changed and used again, so spacing is the one setting that
        // differs between the two pictures.
        settings.Proportional = true;
        const Result<PixelImage> own =
            PictureJob(text, FontLoader::ReadFontDescriptor(fonts, "Whole").Value(), settings,
                       PictureFrame::Window(300, 60))
                .Picture();
        QVERIFY(fixed.Ok() && own.Ok());
        QVERIFY(fixed.Value() == own.Value());
        // A picture of an empty text, in the same window. If nothing had been drawn, the two
        // pictures above would be equal too, and this comparison would fail.
        QVERIFY(fixed.Value() != PictureJob(QString(),
                                            FontLoader::ReadFontDescriptor(fonts, "Cut").Value(),
                                            settings, PictureFrame::Window(300, 60))
                                     .Picture()
                                     .Value());
    }

    void typesetsLikePillow_data() { AddX11FontsForPillow(); }
    void typesetsLikePillow() {
        QFETCH(QString, pcf);
        QFETCH(QString, text);
        const QString python = Python();
        if (python.isEmpty() || QStandardPaths::findExecutable("pcf2bdf").isEmpty()) {
            QSKIP("needs /usr/bin/python3 with Pillow (Debian python3-pil) and pcf2bdf");
        }
        if (!QFileInfo::exists(kX11Fonts + '/' + pcf))
            QSKIP("needs xfonts-base and xfonts-unifont");
        QTemporaryDir dir;
        const QString bdf = BdfOf(pcf, dir);
        QVERIFY(!bdf.isEmpty());
        const QString out = dir.filePath("pillow.png");
        const ToolRun run = RunTool(python, {kTools + "/pillow_bdf.py", bdf, text, out});
        QVERIFY2(run.Exit == 0, run.Err.constData());
        const Result<QImage> ours = Typeset(bdf, text, dir);
        QVERIFY(ours.Ok());
        // Without a picture at this path QImage has size 0 x 0, so this line also fails when the
        // script ended well but wrote nothing.
        QCOMPARE(ours.Value().size(), QImage(out).size());
        // The last argument is false here: the script's picture has light ink, as ours does.
        QCOMPARE(InkDifferences(ours.Value(), QImage(out), false), qint64(0));
    }

    // Checks the import of PSF fonts against the table psfgettable prints. Both are reduced to a
    // map from character to glyph number, one from the printed list and one from the imported set
    // with its aliases, and the maps are then compared in both directions.
    void readsPsfTablesLikePsfgettable() {
        const QString psfgettable = QStandardPaths::findExecutable("psfgettable");
        if (psfgettable.isEmpty()) QSKIP("needs psfgettable (Debian kbd)");
        const QStringList fonts = QDir(kConsoleFonts).entryList({"*.psf.gz", "*.psfu.gz"});
        if (fonts.isEmpty()) QSKIP("needs the console fonts (Debian console-setup-linux)");
        int compared = 0;
        for (const QString& name : fonts) {
            const QString path = kConsoleFonts + '/' + name;
            const Result<GlyphSet> set = FontImport::Read(path);
            QVERIFY2(set.Ok(), qPrintable(set.Ok() ? QString() : set.Error().WithPath()));
            QVERIFY2(set.Value().Size() > 0, qPrintable(name));
            const Result<QByteArray> bytes = InputFile::Read(path);
            QTemporaryDir dir;
            QFile plain(dir.filePath("font.psf"));
            QVERIFY(plain.open(QIODevice::WriteOnly));
            // psfgettable is given the bytes that InputFile::Read returns for the packed font,
            // under a plain file name.
            plain.write(bytes.Value());
            // Closing writes out QFile's buffer. Another process is about to read the file and
            // could otherwise find it short.
            plain.close();
            const ToolRun table = RunTool(psfgettable, {plain.fileName()});
            // Such a font was still imported and checked for glyphs above. It is not counted in
            // `compared`.
            if (table.Exit != 0 || !table.Out.contains("U+")) continue;  // a font without a table
            // Every code point psfgettable lists for a glyph (sequences of
            // several aside), and the glyph it lists it for.
            QHash<char32_t, int> glyphOf;
            // Takes lines such as "0x041 U+0041 U+0391": the first group is the glyph number in
            // hexadecimal, here 65, and the second holds the rest of the line. The multiline
            // option lets ^ and $ match at every line, and being static the pattern is built once
            // for the many fonts of the loop.
            static const QRegularExpression entry("^0x([0-9a-f]+)[ \\t]*([^\\n]*)$",
                                                  QRegularExpression::MultilineOption);
            auto it = entry.globalMatch(QString::fromLatin1(table.Out));
            while (it.hasNext()) {
                const QRegularExpressionMatch match = it.next();
                const int glyph = match.captured(1).toInt(nullptr, 16);
                for (const QString& token : match.captured(2).split(u' ', Qt::SkipEmptyParts)) {
                    // A comma marks a sequence of several code points, which has no single
                    // character to look up.
                    if (!token.startsWith("U+") || token.contains(u',')) continue;
                    const char32_t c = char32_t(token.sliced(2).toUInt(nullptr, 16));
                    // If a code point is listed for more than one glyph, the first one listed
                    // counts.
                    if (GlyphSet::Drawable(c) && !glyphOf.contains(c)) glyphOf.insert(c, glyph);
                }
            }
            // Each is drawn, with the cell of the glyph it is listed for.
            const GlyphSet& font = set.Value();
            // The set does not tell the glyph numbers of the file, so a cell is known by the
            // number psfgettable lists for the character that owns it. An owner that is not listed
            // gets -1.
            QHash<char32_t, int> drawn;
            for (qsizetype g = 0; g < font.Size(); ++g)
                drawn.insert(font.Character(g), glyphOf.value(font.Character(g), -1));
            // An alias is a character drawn with the cell of another one, so it gets the glyph
            // number of that other character. If Greek Alpha is an alias of A and A is listed for
            // glyph 65, Alpha must be listed for 65 as well.
            for (auto alias = font.Shape.Aliases.cbegin(); alias != font.Shape.Aliases.cend();
                 ++alias) {
                drawn.insert(alias.key(), glyphOf.value(alias.value(), -1));
            }
            // First direction: a character that Glyphoria draws has to be in the list. The glyph
            // numbers are compared in the second loop.
            for (auto shown = drawn.cbegin(); shown != drawn.cend(); ++shown) {
                QVERIFY2(glyphOf.contains(shown.key()),
                         qPrintable(QStringLiteral("%1: U+%2 drawn, not listed")
                                        .arg(name)
                                        .arg(quint32(shown.key()), 4, 16, QChar(u'0'))));
            }
            for (auto listed = glyphOf.cbegin(); listed != glyphOf.cend(); ++listed) {
                // The default -2 stands for a character that is not drawn at all, and -1 for one
                // drawn with the cell of an unlisted character. Neither can equal a listed glyph
                // number, and the message shows which case it was.
                QVERIFY2(drawn.value(listed.key(), -2) == listed.value(),
                         qPrintable(QStringLiteral("%1: U+%2 drawn with glyph %3, listed for %4")
                                        .arg(name)
                                        .arg(quint32(listed.key()), 4, 16, QChar(u'0'))
                                        .arg(drawn.value(listed.key(), -2))
                                        .arg(listed.value())));
            }
            ++compared;
        }
        // A font without a readable table is passed over silently, so without this count the test
        // could succeed having compared nothing.
        QVERIFY(compared > 100);
    }

    // The proportional fonts of X11, set with their own spacing: every
    // glyph's ink where Pillow's reading of the same BDF puts it. Pillow's own
    // drawing pastes each glyph's whole box, so a later glyph erases the ink
    // of an earlier one where their boxes overlap (an italic f under the j
    // after it): there, and only there, the two differ, and BDF glyphs are ink
    // on nothing, so Pillow errs.
    void setsProportionalFontsLikePillow_data() { AddProportionalFonts(); }
    void setsProportionalFontsLikePillow() {
        QFETCH(QString, pcf);
        const QString python = Python();
        if (python.isEmpty() || QStandardPaths::findExecutable("pcf2bdf").isEmpty()) {
            QSKIP("needs /usr/bin/python3 with Pillow (Debian python3-pil) and pcf2bdf");
        }
        if (!QFileInfo::exists(kX11Root + '/' + pcf)) QSKIP("needs xfonts-75dpi and xfonts-100dpi");
        QTemporaryDir dir;
        const QString bdf = BdfOf(kX11Root + '/' + pcf, dir);
        QVERIFY(!bdf.isEmpty());
        // Pillow draws first, because the size of its picture and its baseline row decide the
        // window and the upper margin of ours.
        const PillowLine pillow = DrawWithPillow(python, bdf, kLine, dir);
        QVERIFY2(pillow.Baseline >= 0, qPrintable(pillow.Error));
        const Result<QImage> ours =
            TypesetOwnSpacing(bdf, kLine, dir, pillow.Drawn.size(), pillow.Baseline);
        QVERIFY2(ours.Ok(), qPrintable(ours.Ok() ? QString() : ours.Error().WithPath()));
        // Against the union every pixel counts, overlaps included. Against Pillow's own drawing
        // the next line leaves out the pixels marked in Overlap, where a later glyph's box has
        // erased ink.
        QCOMPARE(InkDifferences(ours.Value(), pillow.Union, false), qint64(0));
        QCOMPARE(InkDifferences(ours.Value(), pillow.Drawn, false, &pillow.Overlap), qint64(0));
    }

    // The exported BDF: Pillow reads the same glyphs at the same places as
    // from the font it came from, and bdftopcf compiles it into a PCF that
    // pcf2bdf gives back with the same advances, boxes and names.
    void exportedBdfReadsBackInOtherReaders_data() { AddProportionalFonts(); }
    void exportedBdfReadsBackInOtherReaders() {
        QFETCH(QString, pcf);
        const QString python = Python();
        const QString bdftopcf = QStandardPaths::findExecutable("bdftopcf");
        if (python.isEmpty() || bdftopcf.isEmpty() ||
            QStandardPaths::findExecutable("pcf2bdf").isEmpty()) {
            QSKIP("needs /usr/bin/python3 with Pillow, bdftopcf (Debian xfonts-utils) and pcf2bdf");
        }
        if (!QFileInfo::exists(kX11Root + '/' + pcf)) QSKIP("needs xfonts-75dpi and xfonts-100dpi");
        QTemporaryDir dir;
        const QString bdf = BdfOf(kX11Root + '/' + pcf, dir);
        const Result<GlyphSet> set = ThroughCatalogue(bdf, dir);
        QVERIFY(set.Ok());
        const QString exported = dir.filePath("exported.bdf");
        // The name "Exported" is given to the font in the file. The names compared further down
        // come from the set's Shape, not from this argument.
        QVERIFY(!BdfWriter::Write(set.Value(), exported, "Exported", false));

        // Both drawings are made by Pillow, so how Glyphoria draws plays no part here: just the
        // font file differs between them.
        const PillowLine before = DrawWithPillow(python, bdf, kLine, dir);
        const PillowLine after = DrawWithPillow(python, exported, kLine, dir);
        QVERIFY2(after.Baseline >= 0, qPrintable(after.Error));
        // The baseline of `after` is known to be 0 or more by now, so equality also rules out that
        // the run for `before` failed and left -1.
        QCOMPARE(after.Baseline, before.Baseline);
        QCOMPARE(after.Union.size(), before.Union.size());
        QCOMPARE(InkDifferences(after.Union, before.Union, false), qint64(0));

        const QString compiled = dir.filePath("exported.pcf");
        const ToolRun run = RunTool(bdftopcf, {"-o", compiled, exported});
        QVERIFY2(run.Exit == 0, run.Err.constData());
        // BdfOf names its result after "exported.pcf", so it writes over exported.bdf. Steps that
        // need the export itself, such as the Pillow drawing and bdftopcf, have to come before
        // this line.
        const QString back = BdfOf(compiled, dir);
        QVERIFY(!back.isEmpty());
        const Result<GlyphSet> again = FontImport::Read(back);
        QVERIFY(again.Ok());
        QCOMPARE(again.Value().Shape.Family, set.Value().Shape.Family);
        QCOMPARE(again.Value().Shape.Weight, set.Value().Shape.Weight);
        QCOMPARE(again.Value().Shape.Slant, set.Value().Shape.Slant);
        QCOMPARE(again.Value().Shape.Copyright, set.Value().Shape.Copyright);
        QCOMPARE(again.Value().Shape.Notice, set.Value().Shape.Notice);
        // PlacementOf sorts, so the order in which the glyphs come back from the PCF does not
        // matter.
        QCOMPARE(PlacementOf(again.Value()), PlacementOf(set.Value()));
    }

    // The exported BMFont in every form, read by the npm readers game
    // engines use: the advances, offsets, boxes, baseline, line height,
    // kerning, names and pages Glyphoria wrote, and each box on its page
    // holds the glyph's ink.
    void exportedBmfontReadsAlikeInEveryReader_data() {
        // The form travels as an int and is turned back into the enumeration in the test, where it
        // also serves as an index. The second column is the argument that tells parse_bmfont.js
        // which reader to use.
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("reader");
        QTest::newRow("text, parse-bmfont-ascii") << int(BmFontWriter::Form::Text) << "ascii";
        QTest::newRow("text, load-bmfont") << int(BmFontWriter::Form::Text) << "load";
        QTest::newRow("xml, parse-bmfont-xml") << int(BmFontWriter::Form::Xml) << "xml";
        QTest::newRow("xml, load-bmfont") << int(BmFontWriter::Form::Xml) << "load";
        QTest::newRow("json, load-bmfont") << int(BmFontWriter::Form::Json) << "load";
    }
    void exportedBmfontReadsAlikeInEveryReader() {
        QFETCH(int, form);
        QFETCH(QString, reader);
        const QString node = QStandardPaths::findExecutable("node");
        const QString nodePath = NodePath();
        if (node.isEmpty() || QStandardPaths::findExecutable("pcf2bdf").isEmpty())
            QSKIP("needs node and pcf2bdf");
        // Tries to load the three packages, whichever reader the row asks for. A missing one skips
        // the row with its name in the message.
        for (const char* module : {"parse-bmfont-ascii", "parse-bmfont-xml", "load-bmfont"}) {
            if (RunTool(node, {"-e", QStringLiteral("require('%1')").arg(module)}, {}, nodePath)
                    .Exit != 0) {
                QSKIP(qPrintable(QStringLiteral("needs the npm package %1").arg(module)));
            }
        }
        const QString pcf = QStringLiteral("75dpi/timBI24-ISO8859-1.pcf.gz");
        if (!QFileInfo::exists(kX11Root + '/' + pcf)) QSKIP("needs xfonts-75dpi");
        QTemporaryDir dir;
        Result<GlyphSet> read = ThroughCatalogue(BdfOf(kX11Root + '/' + pcf, dir), dir);
        QVERIFY(read.Ok());
        GlyphSet set = std::move(read).Value();
        // Two pairs are put in by hand, so that the expected kerning is known exactly whatever the
        // imported font brings along.
        set.Shape.Kerning.insert(FontShape::KerningKey(U'A', U'V'), -3);
        set.Shape.Kerning.insert(FontShape::KerningKey(U'W', U'o'), -2);
        BmFontWriter::Options options;
        options.PageSide = 128;  // several pages
        options.Written = BmFontWriter::Form(form);
        QVERIFY(!BmFontWriter::Write(set, dir.filePath("out"), "Times", false, options));
        // Picks the file name by the number of the form, so the list has to keep the order Text,
        // Xml, Json of values 0, 1 and 2.
        const QString file =
            dir.filePath(QStringList{"out/Times.fnt", "out/Times.xml", "out/Times.json"}[form]);
        const ToolRun parsed =
            RunTool(node, {kTools + "/parse_bmfont.js", file, reader}, {}, nodePath);
        QVERIFY2(parsed.Exit == 0, parsed.Err.constData());
        const QJsonObject font = QJsonDocument::fromJson(parsed.Out).object();

        // The expected values come from the placement of the set that was exported, with ascent,
        // descent and boxes already worked out.
        const GlyphPlacement::PlacedFont placed = GlyphPlacement::Place(set);
        const QJsonObject common = font["common"].toObject();
        // BMFont measures the base from the top of the line down to the baseline, which is the
        // ascent. The line height is the ascent and descent together, with no gap added.
        QCOMPARE(common["base"].toInt(), placed.Ascent);
        QCOMPARE(common["lineHeight"].toInt(), placed.Ascent + placed.Descent);
        const QJsonObject info = font["info"].toObject();
        QCOMPARE(info["face"].toString(), QStringLiteral("Times"));
        // The font is the bold italic Times, so both flags must be set.
        QCOMPARE(info["bold"].toInt(), 1);
        QCOMPARE(info["italic"].toInt(), 1);
        // parse-bmfont-xml (load-bmfont reads XML through it) keeps only the
        // first <page> of <pages>, where the form lists them all: the pages
        // beyond it are found by their names.
        const QJsonArray pages = font["pages"].toArray();
        const int pageCount = common["pages"].toInt();
        // More than one page is the point of the small page side. If the glyphs fitted on a single
        // page, the page number of a character would not be tested.
        QVERIFY(pageCount > 1);
        QCOMPARE(pages.size(), form == int(BmFontWriter::Form::Xml) ? 1 : pageCount);
        std::vector<QImage> pictures;
        for (int page = 0; page < pageCount; ++page) {
            const QString name = QStringLiteral("Times_%1.png").arg(page);
            if (page < pages.size()) QCOMPARE(pages[page].toString(), name);
            pictures.push_back(
                QImage(dir.filePath("out/" + name)).convertToFormat(QImage::Format_ARGB32));
        }
        const QJsonArray chars = font["chars"].toArray();
        // The characters are matched by index from here on, so the counts must agree first and the
        // file must keep the order of the placement. The id check in the loop notices a swapped
        // pair.
        QCOMPARE(qsizetype(chars.size()), qsizetype(placed.Glyphs.size()));
        for (qsizetype i = 0; i < chars.size(); ++i) {
            const QJsonObject c = chars[i].toObject();
            const GlyphPlacement::Placed& glyph = placed.Glyphs[size_t(i)];
            const QString at = QStringLiteral("char %1").arg(c["id"].toInt());
            QVERIFY2(c["id"].toInt() == int(glyph.Character), qPrintable(at));
            QVERIFY2(c["xadvance"].toInt() == glyph.Advance, qPrintable(at));
            QVERIFY2(c["width"].toInt() == glyph.Ink.width(), qPrintable(at));
            QVERIFY2(c["height"].toInt() == glyph.Ink.height(), qPrintable(at));
            // A blank glyph has an advance and a size of zero, but no offset or place on a page to
            // compare.
            if (glyph.Ink.isEmpty()) continue;
            QVERIFY2(c["xoffset"].toInt() == glyph.Left, qPrintable(at));
            // Top counts upwards from the baseline and yoffset downwards from the top of the line.
            // With an ascent of 22 and a top of 17, the glyph starts 5 rows below the top.
            QVERIFY2(c["yoffset"].toInt() == placed.Ascent - glyph.Top, qPrintable(at));
            const QImage& page = pictures[size_t(c["page"].toInt())];
            for (int y = 0; y < glyph.Ink.height(); ++y) {
                for (int x = 0; x < glyph.Ink.width(); ++x) {
                    // The position x, y of the character is the corner of its box on the page, so
                    // the loop goes over the ink box alone. On the set's side the same pixel lies
                    // at the box's left and top within the cell.
                    const bool ink =
                        qAlpha(page.pixel(c["x"].toInt() + x, c["y"].toInt() + y)) >= 128;
                    const bool want =
                        set.Pixel(glyph.Cell, glyph.Ink.left() + x, glyph.Ink.top() + y) != 0;
                    QVERIFY2(ink == want, qPrintable(at));
                }
            }
        }
        QList<QList<int>> kernings;
        for (const QJsonValue& k : font["kernings"].toArray()) {
            const QJsonObject pair = k.toObject();
            kernings.append(
                {pair["first"].toInt(), pair["second"].toInt(), pair["amount"].toInt()});
        }
        // Compared as a list, so the pairs have to come in this order, with the character codes as
        // numbers: 'A' is 65 and 'V' is 86.
        QCOMPARE(kernings, (QList<QList<int>>{{'A', 'V', -3}, {'W', 'o', -2}}));
    }

    // Takes the text form a step further than parsing. The npm package reads the font file, and
    // Pillow draws a line from what it read and from the page picture. The glyph positions
    // therefore reach the drawing by way of the exported file, and the result has to equal
    // Glyphoria's own picture.
    void writesBmfontAnIndependentReaderDrawsAlike() {
        const QString node = QStandardPaths::findExecutable("node");
        const QString python = Python();
        const QString nodePath = NodePath();
        if (node.isEmpty() || python.isEmpty() ||
            QStandardPaths::findExecutable("pcf2bdf").isEmpty()) {
            QSKIP("needs node, /usr/bin/python3 with Pillow and pcf2bdf");
        }
        if (RunTool(node, {"-e", "require('parse-bmfont-ascii')"}, {}, nodePath).Exit != 0) {
            QSKIP("needs the npm package parse-bmfont-ascii (npm install parse-bmfont-ascii)");
        }
        if (!QFileInfo::exists(kX11Fonts + "/9x15-ISO8859-1.pcf.gz")) QSKIP("needs xfonts-base");
        QTemporaryDir dir;
        const QString bdf = BdfOf("9x15-ISO8859-1.pcf.gz", dir);
        const Result<GlyphSet> imported = FontImport::Read(bdf);
        QVERIFY(imported.Ok());
        QVERIFY(!FontFolderWriter::Write(imported.Value(), dir.filePath("fonts"), "Nine", false));
        const Result<GlyphSet> set = FontFolderReader::Read(
            FontLoader::ReadFontDescriptor(dir.filePath("fonts"), "Nine").Value());
        // With no options given, the font is expected to fit on one page. Its picture is then
        // called Nine.png without a number, unlike Times_0.png in the test with several pages.
        QVERIFY(!BmFontWriter::Write(set.Value(), dir.filePath("out"), "Nine", false));

        const ToolRun parsed = RunTool(
            node, {kTools + "/parse_bmfont.js", dir.filePath("out/Nine.fnt")}, {}, nodePath);
        QVERIFY2(parsed.Exit == 0, parsed.Err.constData());
        const QJsonObject font = QJsonDocument::fromJson(parsed.Out).object();
        // The font is 9 x 15, and the line height is that cell height with nothing added.
        QCOMPARE(font["common"].toObject()["lineHeight"].toInt(), 15);
        QCOMPARE(font["pages"].toArray(), QJsonArray{"Nine.png"});
        const QJsonArray chars = font["chars"].toArray();
        QCOMPARE(chars.size(), set.Value().Size() + 1);
        // The parsed font goes to Pillow through a file. It has to be closed before the script
        // starts, so that the buffered end is written.
        QFile json(dir.filePath("parsed.json"));
        QVERIFY(json.open(QIODevice::WriteOnly));
        json.write(parsed.Out);
        json.close();

        const QString out = dir.filePath("drawn.png");
        const ToolRun drawn = RunTool(python, {kTools + "/pillow_bmfont.py", json.fileName(),
                                               dir.filePath("out/Nine.png"), kPangram, out});
        QVERIFY2(drawn.Exit == 0, drawn.Err.constData());
        // Typeset imports the font again under the name of the BDF file, which puts it beside
        // "Nine" in the same catalogue folder.
        const Result<QImage> ours = Typeset(bdf, kPangram, dir);
        QVERIFY(ours.Ok());
        QCOMPARE(QImage(out).size(), ours.Value().size());
        QCOMPARE(InkDifferences(ours.Value(), QImage(out), false), qint64(0));
    }

    // A font exported with its outline and shadow baked into the pages, read
    // by an npm parser and drawn glyph after glyph by Pillow as an engine
    // without a shader draws it (tools/pillow_bmfont_text.py), is the very
    // picture Glyphoria draws with the same outline and shadow: in monospace
    // from the font's cells, and kerned by the ink (glyphoria-font kern) in
    // proportional spacing, the kerning pairs read from the export.
    void bakedBmfontDrawsGlyphoriasPicture_data() {
        // An empty outline or shadow leaves that effect out. The rows mix fonts, spacing, effects
        // and readers, so that each of the two effects also occurs without the other.
        QTest::addColumn<QString>("font");
        QTest::addColumn<bool>("kerned");
        QTest::addColumn<QString>("outline");
        QTest::addColumn<QString>("shadow");
        QTest::addColumn<QString>("reader");
        QTest::newRow("one colour, outline and shadow") << "Mixed Case 6x8" << false << "black,1"
                                                        << "gray,1,1"
                                                        << "ascii";
        QTest::newRow("one colour, kerned, 4 neighbours") << "Mixed Case 6x8" << true << "#00C,1,4"
                                                          << "maroon,2,1"
                                                          << "load";
        QTest::newRow("one colour, a wide outline alone") << "Terminal 8x13" << false << "red,2"
                                                          << ""
                                                          << "ascii";
        QTest::newRow("one colour, kerned, an outline alone") << "Terminal 8x13" << true << "yellow"
                                                              << ""
                                                              << "load";
        QTest::newRow("colours kept, a shadow alone") << "Candy 8x12" << false << ""
                                                      << "navy,2,1"
                                                      << "load";
        QTest::newRow("colours kept, kerned, both") << "Candy 8x12" << true << "white,1"
                                                    << "olive,1,2"
                                                    << "ascii";
    }
    void bakedBmfontDrawsGlyphoriasPicture() {
        QFETCH(QString, font);
        QFETCH(bool, kerned);
        QFETCH(QString, outline);
        QFETCH(QString, shadow);
        QFETCH(QString, reader);
        const QString node = QStandardPaths::findExecutable("node");
        const QString python = Python();
        const QString nodePath = NodePath();
        if (node.isEmpty() || python.isEmpty()) {
            QSKIP("needs node and /usr/bin/python3 with Pillow (Debian python3-pil)");
        }
        for (const char* module : {"parse-bmfont-ascii", "load-bmfont"}) {
            if (RunTool(node, {"-e", QStringLiteral("require('%1')").arg(module)}, {}, nodePath)
                    .Exit != 0) {
                QSKIP(qPrintable(QStringLiteral("needs the npm package %1").arg(module)));
            }
        }
        QTemporaryDir dir;
        const QString shipped = QStringLiteral(GLYPHORIA_SHIPPED_FONTS) + '/' + font;
        // kern and export work on this copy, which --fonts points to, and not on the shipped font.
        QVERIFY(QDir().mkpath(dir.filePath("fonts/F")));
        for (const char* file : {"font.dat", "font.bmp"}) {
            QVERIFY(QFile::copy(shipped + '/' + file, dir.filePath("fonts/F/") + file));
        }
        // Runs the command line tool inside this process and turns its result into a string: empty
        // on success, otherwise the error text and the exit code. Compared with an empty string, a
        // failure shows its message in the test's output.
        const auto glyphoriaFont = [&](const QStringList& arguments) {
            QString out, err;
            QTextStream outStream(&out), errStream(&err);
            const cli::FontCommand command(QStringLiteral(GLYPHORIA_SHIPPED_FONTS) + "/..",
                                           QString());
            const int exit = command.Run(QStringList{"glyphoria-font"} + arguments +
                                             QStringList{"--fonts", dir.filePath("fonts")},
                                         outStream, errStream);
            return exit == 0 ? QString() : err + QStringLiteral(" (exit %1)").arg(exit);
        };
        // Has to come before the export, because the pairs must be in the font folder when the
        // export reads it.
        if (kerned) QCOMPARE(glyphoriaFont({"kern", "F"}), QString());
        QStringList effects;
        if (!outline.isEmpty()) effects << "--outline" << outline;
        if (!shadow.isEmpty()) effects << "--shadow" << shadow;
        QCOMPARE(
            glyphoriaFont(QStringList{"export", "F", "--bmfont", dir.filePath("out")} + effects),
            QString());
        const ToolRun parsed = RunTool(
            node, {kTools + "/parse_bmfont.js", dir.filePath("out/F.fnt"), reader}, {}, nodePath);
        QVERIFY2(parsed.Exit == 0, parsed.Err.constData());
        QFile json(dir.filePath("parsed.json"));
        QVERIFY(json.open(QIODevice::WriteOnly));
        json.write(parsed.Out);
        json.close();
        if (kerned) {
            // Without pairs in the file, a kerned row would test plain spacing and could still
            // pass.
            QVERIFY(!QJsonDocument::fromJson(parsed.Out).object()["kernings"].toArray().isEmpty());
        }
        // The readers take the baked outline's width as the font's outline
        // thickness.
        const std::optional<OutlineEffect> ring = LetteringText::ParseOutline(outline).Value();
        // A missing field reads as -1 and so fails both for a font with an outline and for one
        // without, where the field must be there and hold 0.
        QCOMPARE(
            QJsonDocument::fromJson(parsed.Out).object()["info"].toObject()["outline"].toInt(-1),
            ring ? int(ring->Width) : 0);

        // Glyphoria's picture: the same font folder, the start character gap,
        // lines edge to edge, the text's top-left at (8, 8).
        SharedState state;
        // Loaded after kern has run, so the record includes the new pairs. The folder holds the
        // single font F, which is therefore Fonts[0].
        QVERIFY(!LoadFonts(FontFolders(dir.filePath("fonts")), state));
        RenderSettings settings = SharedState::StartSettings(state.Fonts[0], false);
        settings.LineGap = 0;
        // The same 8 and 8 are passed to the script as the last two arguments. If one side
        // changes, so must the other.
        settings.LeftMargin = settings.UpperMargin = 8;
        settings.BackColor = RgbColour(0, 0, 0);
        settings.ForeColor = RgbColour(255, 255, 255);
        settings.Zoom = 1;
        settings.Proportional = kerned;
        settings.Outline = LetteringText::ParseOutline(outline).Value();
        settings.Shadow = LetteringText::ParseShadow(shadow).Value();
        // Pairs such as AV, To, LT and Wa have open sides where kerning by ink can move the
        // letters together, so a lost or misread pair shows in the picture. The line feed brings
        // in the line height as well.
        const QString text = QStringLiteral("Tower AVAWAY: 0123\nTo LT r. y, Wa \"Ye\"!");
        QString document = text;
        document.replace(u'\n', QStringLiteral("\r\n"));
        const PictureJob job(document, state.Fonts[0], settings, PictureFrame::Window(320, 64));
        const QImage ours =
            fixture::ToQt(job.Picture().Value()).convertToFormat(QImage::Format_RGB32);

        const QString out = dir.filePath("drawn.png");
        // The script gets the text with its bare line feed and the size of our picture, so that
        // both pictures cover the same area.
        const ToolRun drawn = RunTool(
            python, {kTools + "/pillow_bmfont_text.py", json.fileName(), dir.filePath("out"), text,
                     out, QString::number(ours.width()), QString::number(ours.height()), "8", "8"});
        QVERIFY2(drawn.Exit == 0, drawn.Err.constData());
        const QImage theirs = QImage(out).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(theirs.size(), ours.size());
        qint64 differences = 0;
        QString first;
        for (int y = 0; y < ours.height(); ++y) {
            for (int x = 0; x < ours.width(); ++x) {
                // Compares exact colours and not just ink against paper as InkDifferences does,
                // because the outline, the shadow and the font's own colours have to match too.
                // Both pictures are in the same format, so equal colours give equal values.
                if (ours.pixel(x, y) == theirs.pixel(x, y)) continue;
                // Keeps the position and the two colours of the first difference for the message,
                // while the count goes on over the whole picture.
                if (differences++ == 0) {
                    first = QStringLiteral("(%1, %2): ours %3, the engine's %4")
                                .arg(x)
                                .arg(y)
                                .arg(ours.pixel(x, y), 8, 16)
                                .arg(theirs.pixel(x, y), 8, 16);
                }
            }
        }
        QVERIFY2(differences == 0, qPrintable(QString::number(differences) + " differ, " + first));
        // Not two empty pictures alike: each effect shows in them.
        const auto shown = [&](const Colour& colour) {
            qint64 count = 0;
            for (int y = 0; y < ours.height(); ++y) {
                for (int x = 0; x < ours.width(); ++x) {
                    // pixel() gives an opaque colour with 0xFF in its top byte, so the same byte
                    // is set in the colour looked for.
                    count += ours.pixel(x, y) == (ToRgb(colour) | 0xFF000000u);
                }
            }
            return count;
        };
        if (settings.Outline) QVERIFY(shown(settings.Outline->Color) > 0);
        if (settings.Shadow) QVERIFY(shown(settings.Shadow->Color) > 0);
    }
};

GLYPHORIA_REGISTER_TEST(OutsideToolsTest);
#include "OutsideToolsTest.moc"
