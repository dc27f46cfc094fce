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

#include "TestRegistry.h"
#include "fontio/BmFontWriter.h"
#include "fontio/FontFolderReader.h"
#include "fontio/FontFolderWriter.h"
#include "fontio/FontImport.h"
#include "fontio/InputFile.h"
#include "fonts/FontLoader.h"
#include "render/PictureJob.h"

using namespace glyphoria;

namespace {

const QString kX11Fonts = QStringLiteral("/usr/share/fonts/X11/misc");
const QString kConsoleFonts = QStringLiteral("/usr/share/consolefonts");
const QString kTools = QStringLiteral(GLYPHORIA_FONTIO_TOOLS);
const QString kPangram =
    QStringLiteral("The quick brown fox jumps over the lazy dog: 0123456789 (#$%&*+-/<=>?@[]{}~)");

struct ToolRun {
    int Exit = -1;
    QByteArray Out;
    QByteArray Err;
};

ToolRun RunTool(const QString& program, const QStringList& arguments,
                const QByteArray& input = QByteArray(), const QString& nodePath = QString()) {
    QProcess process;
    if (!nodePath.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("NODE_PATH"), nodePath);
        process.setProcessEnvironment(environment);
    }
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    ToolRun run;
    if (!process.waitForFinished(120000)) return run;
    run.Exit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = process.readAllStandardOutput();
    run.Err = process.readAllStandardError();
    return run;
}

QString Python() {
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFileInfo(python).isExecutable()) return {};
    return RunTool(python, {"-c", "import PIL"}).Exit == 0 ? python : QString();
}

// The BDF form of a font of the X11 fonts folder, made by pcf2bdf.
QString BdfOf(const QString& pcf, const QTemporaryDir& dir) {
    const QString bdf = dir.filePath(QFileInfo(pcf).completeBaseName() + ".bdf");
    const ToolRun run =
        RunTool(QStandardPaths::findExecutable("pcf2bdf"), {"-o", bdf, kX11Fonts + '/' + pcf});
    return run.Exit == 0 && QFileInfo(bdf).size() > 0 ? bdf : QString();
}

// The text typeset by Glyphoria with the font imported: no margins, no gaps,
// white ink on black.
Result<QImage> Typeset(const QString& fontFile, const QString& text, const QTemporaryDir& dir) {
    Result<GlyphSet> set = FontImport::Read(fontFile);
    if (!set) return set.Error();
    const QString name = QFileInfo(fontFile).completeBaseName();
    if (auto failure = FontFolderWriter::Write(set.Value(), dir.filePath("fonts"), name, true)) {
        return *failure;
    }
    Result<FontRecord> font = FontLoader::ReadFontDescriptor(dir.filePath("fonts"), name);
    if (!font) return font.Error();
    RenderSettings settings;
    settings.ForeColor = RgbColour(255, 255, 255);
    settings.BackColor = RgbColour(0, 0, 0);
    settings.Zoom = 1;
    QString document = text;
    document.replace(u'\n', QStringLiteral("\r\n"));
    return PictureJob(document, font.Value(), settings, PictureFrame::Fitted()).Picture();
}

// How many pixels differ in ink; `blackInk` when the other picture draws ink black.
qint64 InkDifferences(const QImage& ours, const QImage& theirs, bool blackInk) {
    if (ours.size() != theirs.size()) return -1;
    const QImage a = ours.convertToFormat(QImage::Format_Grayscale8);
    const QImage b = theirs.convertToFormat(QImage::Format_Grayscale8);
    qint64 differences = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const bool inkA = a.constScanLine(y)[x] > 127;
            const bool inkB = blackInk ? b.constScanLine(y)[x] < 128 : b.constScanLine(y)[x] > 127;
            differences += inkA != inkB;
        }
    }
    return differences;
}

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

}  // namespace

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
        const ToolRun pbm =
            RunTool(QStandardPaths::findExecutable("pbmtext"),
                    {"-wchar", "-font", bdf, "-nomargins", "-space", "0", "-lspace", "0"},
                    text.toUtf8() + '\n');
        QCOMPARE(pbm.Exit, 0);
        const QImage theirs = QImage::fromData(pbm.Out);
        QVERIFY(!theirs.isNull());
        const Result<QImage> ours = Typeset(bdf, text, dir);
        QVERIFY2(ours.Ok(), qPrintable(ours.Ok() ? QString() : ours.Error().WithPath()));
        QCOMPARE(ours.Value().size(), theirs.size());
        QCOMPARE(InkDifferences(ours.Value(), theirs, true), qint64(0));
    }

    void typesetsLikePillow_data() { AddX11Fonts(); }
    void typesetsLikePillow() {
        QFETCH(QString, pcf);
        QFETCH(QString, text);
        const QString python = Python();
        if (python.isEmpty() || QStandardPaths::findExecutable("pcf2bdf").isEmpty()) {
            QSKIP("needs /usr/bin/python3 with Pillow (Debian python3-pil) and pcf2bdf");
        }
        if (!QFileInfo::exists(kX11Fonts + '/' + pcf))
            QSKIP("needs xfonts-base and xfonts-unifont");
        if (text.contains(u'\n') || text.front().unicode() > 0xFF) {
            QSKIP("Pillow's BDF reader takes one line of codes up to 255");
        }
        QTemporaryDir dir;
        const QString bdf = BdfOf(pcf, dir);
        QVERIFY(!bdf.isEmpty());
        const QString out = dir.filePath("pillow.png");
        const ToolRun run = RunTool(python, {kTools + "/pillow_bdf.py", bdf, text, out});
        QVERIFY2(run.Exit == 0, run.Err.constData());
        const Result<QImage> ours = Typeset(bdf, text, dir);
        QVERIFY(ours.Ok());
        QCOMPARE(ours.Value().size(), QImage(out).size());
        QCOMPARE(InkDifferences(ours.Value(), QImage(out), false), qint64(0));
    }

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
            plain.write(bytes.Value());
            plain.close();
            const ToolRun table = RunTool(psfgettable, {plain.fileName()});
            if (table.Exit != 0 || !table.Out.contains("U+")) continue;  // a font without a table
            // Every code point psfgettable lists for a glyph (sequences of
            // several aside), and the glyph it lists it for.
            QHash<char32_t, int> glyphOf;
            static const QRegularExpression entry("^0x([0-9a-f]+)[ \\t]*([^\\n]*)$",
                                                  QRegularExpression::MultilineOption);
            auto it = entry.globalMatch(QString::fromLatin1(table.Out));
            while (it.hasNext()) {
                const QRegularExpressionMatch match = it.next();
                const int glyph = match.captured(1).toInt(nullptr, 16);
                for (const QString& token : match.captured(2).split(u' ', Qt::SkipEmptyParts)) {
                    if (!token.startsWith("U+") || token.contains(u',')) continue;
                    const char32_t c = char32_t(token.sliced(2).toUInt(nullptr, 16));
                    if (GlyphSet::Drawable(c) && !glyphOf.contains(c)) glyphOf.insert(c, glyph);
                }
            }
            // Each is drawn, with the cell of the glyph it is listed for.
            const GlyphSet& font = set.Value();
            QHash<char32_t, int> drawn;
            for (qsizetype g = 0; g < font.Size(); ++g)
                drawn.insert(font.Character(g), glyphOf.value(font.Character(g), -1));
            for (auto alias = font.Shape.Aliases.cbegin(); alias != font.Shape.Aliases.cend();
                 ++alias) {
                drawn.insert(alias.key(), glyphOf.value(alias.value(), -1));
            }
            for (auto shown = drawn.cbegin(); shown != drawn.cend(); ++shown) {
                QVERIFY2(glyphOf.contains(shown.key()),
                         qPrintable(QStringLiteral("%1: U+%2 drawn, not listed")
                                        .arg(name)
                                        .arg(quint32(shown.key()), 4, 16, QChar(u'0'))));
            }
            for (auto listed = glyphOf.cbegin(); listed != glyphOf.cend(); ++listed) {
                QVERIFY2(drawn.value(listed.key(), -2) == listed.value(),
                         qPrintable(QStringLiteral("%1: U+%2 drawn with glyph %3, listed for %4")
                                        .arg(name)
                                        .arg(quint32(listed.key()), 4, 16, QChar(u'0'))
                                        .arg(drawn.value(listed.key(), -2))
                                        .arg(listed.value())));
            }
            ++compared;
        }
        QVERIFY(compared > 100);
    }

    void writesBmfontAnIndependentReaderDrawsAlike() {
        const QString node = QStandardPaths::findExecutable("node");
        const QString python = Python();
        const QString nodePath =
            QStringLiteral(GLYPHORIA_NODE_MODULES) + u':' + QStringLiteral("/usr/lib/node_modules");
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
        QVERIFY(!BmFontWriter::Write(set.Value(), dir.filePath("out"), "Nine", false));

        const ToolRun parsed = RunTool(
            node, {kTools + "/parse_bmfont.js", dir.filePath("out/Nine.fnt")}, {}, nodePath);
        QVERIFY2(parsed.Exit == 0, parsed.Err.constData());
        const QJsonObject font = QJsonDocument::fromJson(parsed.Out).object();
        QCOMPARE(font["common"].toObject()["lineHeight"].toInt(), 15);
        QCOMPARE(font["pages"].toArray(), QJsonArray{"Nine.png"});
        const QJsonArray chars = font["chars"].toArray();
        QCOMPARE(chars.size(), set.Value().Size() + 1);
        QFile json(dir.filePath("parsed.json"));
        QVERIFY(json.open(QIODevice::WriteOnly));
        json.write(parsed.Out);
        json.close();

        const QString out = dir.filePath("drawn.png");
        const ToolRun drawn = RunTool(python, {kTools + "/pillow_bmfont.py", json.fileName(),
                                               dir.filePath("out/Nine.png"), kPangram, out});
        QVERIFY2(drawn.Exit == 0, drawn.Err.constData());
        const Result<QImage> ours = Typeset(bdf, kPangram, dir);
        QVERIFY(ours.Ok());
        QCOMPARE(QImage(out).size(), ours.Value().size());
        QCOMPARE(InkDifferences(ours.Value(), QImage(out), false), qint64(0));
    }
};

GLYPHORIA_REGISTER_TEST(OutsideToolsTest);
#include "OutsideToolsTest.moc"
