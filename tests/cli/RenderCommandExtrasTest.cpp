// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QDir>
#include <QTest>

#include "CliFixture.h"
#include "FittedPicture.h"
#include "PictureDifference.h"
#include "QtPictures.h"
#include "TestRegistry.h"
#include "render/TransparencyMask.h"

using namespace glyphoria;
using namespace glyphoria::cli;

namespace {

using Outcome = CliOutcome;

Outcome RunCommand(const QStringList& arguments) { return RunCli(arguments); }

// An unreadable file gives no bytes, and so begins with neither picture signature.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first four bytes of the PNG signature. The hex escape ends before P, which is no hex digit.
const QByteArray kPngHead("\x89PNG", 4);

// A fonts directory of one sound font, "AB" 3 x 3, and one of each fault.
QString WriteCheckedFonts(const QTemporaryDir& dir) {
    const QString fonts = dir.filePath("fonts");
    // Seven columns hold two cells of three with a separator in column 3 between them; four rows
    // are the line of x and the three rows of the glyphs. The fonts written below vary this one,
    // and their names run from A to D, the order in which the check is expected to report them.
    const QStringList sound = {"xxxxxxx", "rrr.bbb", "r.r.b.b", "rrr.bbb"};
    fixture::WriteDescriptor(
        fixture::WriteFont(fonts + "/A sound", fixture::Picture(sound), 3, 3, "AB"));
    // Differs from the sound strip in one pixel: an x in the separator column of the second row.
    fixture::WriteDescriptor(fixture::WriteFont(
        fonts + "/B separator", fixture::Picture({"xxxxxxx", "rrrxbbb", "r.r.b.b", "rrr.bbb"}), 3,
        3, "AB"));
    // The strip itself is the sound one; only the character list repeats A.
    fixture::WriteDescriptor(
        fixture::WriteFont(fonts + "/C twice", fixture::Picture(sound), 3, 3, "AA"));
    FontRecord missing =
        fixture::WriteFont(fonts + "/D no strip", fixture::Picture(sound), 3, 3, "AB");
    fixture::WriteDescriptor(missing);
    // The strip goes last, after the descriptor is written, so the font is still described but
    // points at a file that is not there.
    QFile::remove(missing.BitmapPath);
    return fonts;
}

}  // namespace

// The render tests take their common arguments from Base, append the options under test, and judge
// the exit code, the messages or the files written. The font checks name a fonts folder of their
// own and need neither a document nor an output.
class RenderCommandExtrasTest : public QObject {
    Q_OBJECT

private:
    CliFixture fixture_;

    // Callers append their options after the document path, so the command must accept options
    // that follow it.
    QStringList Base(const QString& output) const {
        return {QStringLiteral("--fonts"), fixture_.FontsDirectory(), QStringLiteral("-o"), output,
                fixture_.DocumentPath()};
    }

private slots:
    void pngByTheOutputsExtension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("png");
        QTest::newRow("png") << "out.png" << QStringList() << true;
        QTest::newRow("PNG") << "out.PNG" << QStringList() << true;
        QTest::newRow("bmp") << "out.bmp" << QStringList() << false;
        QTest::newRow("Bmp") << "out.Bmp" << QStringList() << false;
        QTest::newRow("no extension, --format png")
            << "out" << QStringList{"--format", "png"} << true;
        // The extension names neither format here, so --format decides, and its value may be in
        // capitals too.
        QTest::newRow(".gif, --format bmp") << "out.gif" << QStringList{"--format", "BMP"} << false;
        // An explicit --format wins over an extension that says otherwise.
        QTest::newRow(".png, --format bmp") << "b.png" << QStringList{"--format", "bmp"} << false;
    }

    void pngByTheOutputsExtension() {
        QFETCH(QString, name);
        QFETCH(QStringList, options);
        QFETCH(bool, png);
        const QString path = fixture_.Path(name);
        const Outcome outcome = RunCommand(Base(path) + options);
        QCOMPARE(outcome.Code, int(RenderCommand::kSuccess));
        QCOMPARE(Bytes(path).startsWith(kPngHead), png);
        // With the line above, this demands exactly one signature. A missing file fails in both
        // cases: a PNG row fails above, and a BMP row fails here because false != false is false.
        QVERIFY(Bytes(path).startsWith("BM") != png);
        const PixelImage written = fixture::ReadByQt(Bytes(path));
        QVERIFY(!written.HasAlpha());
        // Both formats must decode to the same pixels, so the choice of format never alters the
        // picture.
        QVERIFY(SamePixels(written, fixture_.WindowPicture(1, CliFixture::StartSettings())));
    }

    void transparentPngClearsTheBackground_data() {
        QTest::addColumn<int>("font");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<bool>("fit");
        QTest::newRow("PIC") << 1 << 1 << false;
        QTest::newRow("FNT, zoom 3") << 2 << 3 << false;
        QTest::newRow("PIC, fitted, zoom 2") << 1 << 2 << true;
        QTest::newRow("FNT, fitted") << 2 << 1 << true;
    }

    // The picture is rendered three times: once as a transparent PNG, and twice as BMP with
    // nothing but --back changed. The BMP pair tells which pixels are background, and the PNG is
    // then checked pixel by pixel against that answer.
    void transparentPngClearsTheBackground() {
        QFETCH(int, font);
        QFETCH(int, zoom);
        QFETCH(bool, fit);
        const QString path = fixture_.Path("clear.png");
        QStringList extra = {"--transparent", "-f", QString::number(font), "--zoom",
                             QString::number(zoom)};
        if (fit) extra << "--fit";
        QCOMPARE(RunCommand(Base(path) + extra).Code, int(RenderCommand::kSuccess));
        QCOMPARE(
            RunCommand(Base(fixture_.Path("one.bmp")) + extra + QStringList{"--back", "010203"})
                .Code,
            int(RenderCommand::kSuccess));
        // The two colours differ in each channel, by 0xF9: 01 and FA, 02 and FB, 03 and FC. No
        // channel of the background is the same in both pictures.
        QCOMPARE(
            RunCommand(Base(fixture_.Path("other.bmp")) + extra + QStringList{"--back", "FAFBFC"})
                .Code,
            int(RenderCommand::kSuccess));
        const PixelImage background = BackgroundOf(ReadPicture(fixture_.Path("one.bmp")),
                                                   ReadPicture(fixture_.Path("other.bmp")));
        const PixelImage opaque = ReadPicture(fixture_.Path("one.bmp"));

        const PixelImage written = fixture::ReadByQt(path).ConvertedTo(PixelImage::Format::Argb32);
        // The loops below use one pair of coordinates for all the pictures, so the sizes have to
        // agree first.
        QCOMPARE(written.Size(), background.Size());
        int clear = 0;
        for (int y = 0; y < written.Height(); ++y) {
            for (int x = 0; x < written.Width(); ++x) {
                const bool isBackground = background.Pixel(x, y) == TransparencyMask::kClear;
                // Alpha is all or nothing: 0 on the background, 255 on what is drawn, with no
                // values between.
                QCOMPARE(RgbAlpha(written.Pixel(x, y)), isBackground ? 0 : 255);
                if (!isBackground) {
                    // The OR sets the alpha byte of the BMP pixel, so only colour is compared:
                    // 0x00102030 becomes 0xFF102030. The colour of a clear pixel is not checked.
                    QCOMPARE(written.Pixel(x, y), opaque.Pixel(x, y) | 0xFF000000u);
                }
                clear += isBackground ? 1 : 0;
            }
        }
        // Both kinds of pixel must occur, or a picture that is all background or all glyph would
        // pass without testing the other case.
        QVERIFY(clear > 0 && clear < written.Width() * written.Height());
    }

    // BMP output ignores --transparent: the file is the same to the byte and the run succeeds, but
    // a message says that the picture is opaque.
    void transparentLeavesBmpAsItWas() {
        const QString plain = fixture_.Path("plain.bmp");
        const QString ticked = fixture_.Path("ticked.bmp");
        QCOMPARE(RunCommand(Base(plain)).Code, int(RenderCommand::kSuccess));
        const Outcome outcome = RunCommand(Base(ticked) + QStringList{"--transparent"});
        QCOMPARE(outcome.Code, int(RenderCommand::kSuccess));
        QCOMPARE(Bytes(ticked), Bytes(plain));
        QVERIFY2(outcome.Err.contains("opaque"), qPrintable(outcome.Err));
    }

    void warnMissingNamesTheCharactersAndStillRenders_data() {
        QTest::addColumn<int>("font");
        QTest::addColumn<QString>("warning");  // empty: none
        // beta draws A and B, compared exactly; Alpha draws A, B, Z ignoring case.
        QTest::newRow("exact") << 2 << "2 characters not in the font \"beta\": Z, z";
        // Both rows render the same document. For beta, Z and z are two missing characters;
        // Alpha's Z stands for both, so nothing is said.
        QTest::newRow("ignoring case") << 1 << "";
    }

    void warnMissingNamesTheCharactersAndStillRenders() {
        QFETCH(int, font);
        QFETCH(QString, warning);
        const QString path = fixture_.Path("warned.bmp");
        // An earlier row may have left this file, and the check that it exists must prove that
        // this run wrote it.
        QFile::remove(path);
        const Outcome outcome =
            RunCommand(Base(path) + QStringList{"--warn-missing", "-f", QString::number(font)});
        QCOMPARE(outcome.Code, int(RenderCommand::kSuccess));
        QVERIFY(QFile::exists(path));
        if (warning.isEmpty()) {
            QCOMPARE(outcome.Err, QString());
        } else {
            // Compared whole, so the warning is a single line that names the document and nothing
            // else is printed.
            QCOMPARE(outcome.Err,
                     "glyphoria-render: " + fixture_.DocumentPath() + ": " + warning + "\n");
        }
        // Without the option nothing is said.
        QCOMPARE(RunCommand(Base(path) + QStringList{"-f", QString::number(font)}).Err, QString());
    }

    void checkFontsReportsEveryFontInOneLine() {
        QTemporaryDir dir;
        const QString fonts = WriteCheckedFonts(dir);
        const Outcome outcome = RunCommand({"--check-fonts", "--fonts", fonts});
        // One faulty font is enough to fail the whole check, yet the sound font and the other
        // faults are still reported.
        QCOMPARE(outcome.Code, int(RenderCommand::kFailure));
        const QStringList lines = outcome.Out.split('\n', Qt::SkipEmptyParts);
        // Has to come before the lines are used by index. Empty parts were dropped, so the newline
        // after the last report does not count as a fifth line.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral("A sound: OK"));
        QVERIFY2(lines[1].startsWith("B separator: separator columns not in the key colour"),
                 qPrintable(lines[1]));
        QVERIFY2(lines[2].startsWith("C twice: characters listed twice"), qPrintable(lines[2]));
        // The strip was deleted after its descriptor was written, so the reason must be the
        // missing file and not a damaged one.
        QVERIFY2(lines[3].startsWith("D no strip: the strip cannot be read") &&
                     lines[3].contains("file not found"),
                 qPrintable(lines[3]));
    }

    void checkFontsSucceedsForSoundFonts() {
        const Outcome outcome =
            RunCommand({"--check-fonts", "--fonts", QStringLiteral(GLYPHORIA_SHIPPED_FONTS)});
        QCOMPARE(outcome.Code, int(RenderCommand::kSuccess));
        const QStringList lines = outcome.Out.split('\n', Qt::SkipEmptyParts);
        // Without this, a folder in which no font was found would pass, as the loop below would
        // have nothing to check.
        QVERIFY(!lines.isEmpty());
        for (const QString& line : lines) QVERIFY2(line.endsWith(": OK"), qPrintable(line));
        QCOMPARE(outcome.Err, QString());
    }
};

GLYPHORIA_REGISTER_TEST(RenderCommandExtrasTest);
#include "RenderCommandExtrasTest.moc"
