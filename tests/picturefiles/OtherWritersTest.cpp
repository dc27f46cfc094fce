// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "DecodedAsQt.h"
#include "TestRegistry.h"
#include "picturefiles/BmpDecoder.h"
#include "picturefiles/GifDecoder.h"
#include "picturefiles/PngDecoder.h"

using namespace glyphoria;

namespace {

// An absolute path, so that the interpreter is the system's own and not another one found first in
// PATH. The skip message below names the same path.
const QString kPython = QStringLiteral("/usr/bin/python3");
// One source without alpha and one with it; each row picks the one its format can show.
const QString kOpaque = QStringLiteral(GLYPHORIA_TEST_DATA "/bmpsuite/html/rgb24.png");
const QString kClear = QStringLiteral(GLYPHORIA_TEST_DATA "/bmpsuite/html/rgba32.png");

// Pillow saving the picture at argv[1] as argv[2], converted by the code given.
QStringList Pillow(const QString& code) {
    // With -c, Python puts the arguments after the script into sys.argv from index 1, so the input
    // and output paths must follow in that order. The code becomes the script's last line and has
    // to save the picture itself.
    return {QStringLiteral("-c"), QStringLiteral("import sys\nfrom PIL import Image\n"
                                                 "im = Image.open(sys.argv[1])\n%1\n")
                                      .arg(code)};
}

// The format also serves as the name given to the decoder. Whatever is neither bmp nor png goes to
// the GIF decoder, so a new format needs its own line here.
Result<PixelImage> Decode(const QByteArray& bytes, const QString& format) {
    if (format == u"bmp") return BmpDecoder::Decode(bytes, format);
    if (format == u"png") return PngDecoder::Decode(bytes, format);
    return GifDecoder::Decode(bytes, format);
}

}  // namespace

// Pictures of every form that ImageMagick and Pillow write, read by our
// decoders as Qt's readers read them.
class OtherWritersTest : public QObject {
    Q_OBJECT

private slots:
    void readAsQtReadsThem_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");  // %in and %out stand for the files
        QTest::addColumn<QString>("format");
        // Builds a row from input, options and output, in the order convert works through them: it
        // reads first, then changes, then writes. The format column comes from the output's
        // extension, so "PNG8:%out.png" gives "png"; the prefix only tells ImageMagick which form
        // to write.
        const auto magick = [](const char* name, const QString& in, const QStringList& options,
                               const QString& out) {
            QTest::addRow("ImageMagick, %s", name)
                << QStringLiteral("convert") << (QStringList{in} + options + QStringList{out})
                << QFileInfo(out).suffix().toLower().left(3);
        };
        magick("PNG palette", kOpaque, {}, QStringLiteral("PNG8:%out.png"));
        magick("PNG palette, interlaced", kOpaque, {"-interlace", "PNG"}, "PNG8:%out.png");
        magick("PNG colour", kOpaque, {}, QStringLiteral("PNG24:%out.png"));
        magick("PNG colour, interlaced", kOpaque, {"-interlace", "PNG"}, "PNG24:%out.png");
        magick("PNG alpha", kClear, {}, QStringLiteral("PNG32:%out.png"));
        // Samples widened from 8 to 16 bits are multiples of 257, with both bytes alike.
        // Multiplying by 1.0001 moves them off those values, 32896 to about 32899, so the low byte
        // matters too.
        magick("PNG colour, 16 bits", kOpaque, {"-evaluate", "multiply", "1.0001"},
               QStringLiteral("PNG48:%out.png"));
        magick("PNG alpha, 16 bits", kClear, {}, QStringLiteral("PNG64:%out.png"));
        magick("PNG alpha, 16 bits, interlaced", kClear, {"-interlace", "PNG"},
               QStringLiteral("PNG64:%out.png"));
        // Each grey depth is written plain and interlaced, as both the unpacking of samples below
        // 8 bits and the order of rows depend on it.
        for (const char* depth : {"1", "2", "4", "8", "16"}) {
            QTest::addRow("ImageMagick, PNG grey %s", depth)
                << QStringLiteral("convert")
                << QStringList{kOpaque, "-colorspace", "gray", "-depth", depth, "PNG:%out.png"}
                << QStringLiteral("png");
            QTest::addRow("ImageMagick, PNG grey %s, interlaced", depth)
                << QStringLiteral("convert")
                << QStringList{kOpaque, "-colorspace", "gray", "-depth",
                               depth,   "-interlace",  "PNG",  "PNG:%out.png"}
                << QStringLiteral("png");
        }
        magick("GIF", kOpaque, {}, QStringLiteral("%out.gif"));
        magick("GIF, interlaced", kOpaque, {"-interlace", "GIF"}, QStringLiteral("%out.gif"));
        magick("GIF, transparent", kClear, {}, QStringLiteral("%out.gif"));
        magick("GIF, on a larger screen", kOpaque, {"-page", "200x100+30+20"},
               QStringLiteral("%out.gif"));
        // The options slot holds a second input file here, so convert reads two pictures and
        // writes both into one GIF.
        magick("GIF, two frames", kOpaque, {kClear}, QStringLiteral("%out.gif"));
        // BMP3 holds the writer to the Windows version 3 header. The row with alpha uses the plain
        // BMP prefix instead, and the last one BMP2 for the OS/2 header.
        magick("BMP 1 bit", kOpaque, {"-monochrome"}, QStringLiteral("BMP3:%out.bmp"));
        magick("BMP 4 bits", kOpaque, {"-colors", "16"}, QStringLiteral("BMP3:%out.bmp"));
        magick("BMP 8 bits", kOpaque, {"-type", "palette"}, QStringLiteral("BMP3:%out.bmp"));
        magick("BMP 8 bits, RLE", kOpaque, {"-type", "palette", "-compress", "RLE"},
               QStringLiteral("BMP3:%out.bmp"));
        magick("BMP 24 bits", kOpaque, {"-type", "truecolor"}, QStringLiteral("BMP3:%out.bmp"));
        magick("BMP 32 bits with alpha", kClear, {}, QStringLiteral("BMP:%out.bmp"));
        magick("BMP, OS/2 header", kOpaque, {"-type", "palette"}, QStringLiteral("BMP2:%out.bmp"));

        // The same kind of row for Pillow: the script, then the input and output paths it finds in
        // sys.argv. The format is both the extension, from which Pillow picks its writer, and the
        // choice of decoder.
        const auto pillow = [](const char* name, const QString& in, const QString& code,
                               const char* format) {
            QTest::addRow("Pillow, %s", name)
                << kPython << (Pillow(code) + QStringList{in, QStringLiteral("%out.") + format})
                << QString::fromLatin1(format);
        };
        pillow("PNG 1 bit", kOpaque, "im.convert('1').save(sys.argv[2])", "png");
        // In a 1-bit grey picture the sample 1 is white, so this marks white as transparent.
        pillow("PNG 1 bit, white transparent", kOpaque,
               "im.convert('1').save(sys.argv[2], transparency=1)", "png");
        pillow("PNG grey", kOpaque, "im.convert('L').save(sys.argv[2])", "png");
        pillow("PNG grey, transparent grey", kOpaque,
               "im.convert('L').save(sys.argv[2], transparency=0)", "png");
        pillow("PNG grey and alpha", kClear, "im.convert('LA').save(sys.argv[2])", "png");
        // The colour counts match the depths: 4 colours fill 2 bits, and 16 fill the 4 bits of the
        // next row.
        pillow("PNG palette, 2 bits", kOpaque,
               "im.convert('RGB').quantize(4).save(sys.argv[2], bits=2)", "png");
        pillow("PNG palette, 4 bits, transparent", kOpaque,
               "im.convert('RGB').quantize(16).save(sys.argv[2], bits=4, transparency=3)", "png");
        // The range yields 64 alphas, 0, 4, 8 up to 252, one for each of the 64 palette entries.
        pillow("PNG palette with alphas", kOpaque,
               "im.convert('RGB').quantize(64).save(sys.argv[2], "
               "transparency=bytes(range(0, 256, 4)))",
               "png");
        pillow("PNG colour, transparent colour", kOpaque,
               "im.convert('RGB').save(sys.argv[2], transparency=(255, 0, 0))", "png");
        // Multiplying by 257 spreads 8-bit greys over the whole 16-bit range, as 255 * 257 =
        // 65535.
        pillow("PNG grey, 16 bits", kOpaque,
               "im.convert('I').point(lambda v: v * 257).save(sys.argv[2])", "png");
        pillow("GIF, transparent", kOpaque,
               "im.convert('RGB').quantize(32).save(sys.argv[2], transparency=3)", "gif");
        pillow("GIF, interlaced", kOpaque,
               "im.convert('RGB').quantize(32).save(sys.argv[2], interlace=True)", "gif");
        pillow("BMP 1 bit", kOpaque, "im.convert('1').save(sys.argv[2])", "bmp");
        pillow("BMP 8 bits grey", kOpaque, "im.convert('L').save(sys.argv[2])", "bmp");
        // 200 colours need 8 bits but do not fill a table of 256.
        pillow("BMP 8 bits palette", kOpaque, "im.convert('RGB').quantize(200).save(sys.argv[2])",
               "bmp");
        pillow("BMP 24 bits", kOpaque, "im.convert('RGB').save(sys.argv[2])", "bmp");
        pillow("BMP 32 bits", kClear, "im.convert('RGBA').save(sys.argv[2])", "bmp");
    }
    void readAsQtReadsThem() {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, format);
        // A bare name such as convert is looked up in PATH, while the path to Python is tested as
        // a file. A missing program skips the row, as it says nothing about the decoders.
        if (QStandardPaths::findExecutable(program).isEmpty() && !QFileInfo(program).isExecutable())
            QSKIP(qPrintable(program + QStringLiteral(" is not installed")));
        if (format == u"gif" && !QImageReader::supportedImageFormats().contains("gif"))
            QSKIP("Qt's GIF reader is not installed");
        // Every row writes to the same base name, which is why the file is removed once its bytes
        // are read: a later row cannot pick up an earlier one's picture.
        const QString out = dir_.filePath(QStringLiteral("written"));
        // Only the base name is filled in; the prefix and extension around it stay, so
        // "PNG8:%out.png" keeps both. Input paths were already put in when the row was made.
        arguments.replaceInStrings(QStringLiteral("%out"), out);
        QProcess writer;
        writer.start(program, arguments);
        // This is false when the program does not start as well as when it takes longer than a
        // minute.
        QVERIFY(writer.waitForFinished(60000));
        const QByteArray error = writer.readAllStandardError();
        // Python's message for a failed import. Only this error skips the row; any other non-zero
        // exit fails it below, with the program's own error text as the message.
        if (writer.exitCode() != 0 && error.contains("No module named"))
            QSKIP("Pillow for /usr/bin/python3 (Debian package python3-pil) is not installed");
        QVERIFY2(writer.exitCode() == 0, error.constData());
        QFile file(out + u'.' + format);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.remove();
        const QImage qt = QtReads(bytes, format.toLatin1().constData());
        // Qt's picture is the reference, so a file it cannot read fails the row here and not as a
        // fault of the decoder.
        QVERIFY2(!qt.isNull(), "Qt cannot read what the program wrote");
        const Result<PixelImage> ours = Decode(bytes, format);
        QVERIFY2(ours.Ok(), WhyNot(ours).constData());
        const QString disagreement = Disagreement(ours.Value(), qt);
        QVERIFY2(disagreement.isEmpty(), qPrintable(disagreement));
    }

private:
    // Lasts as long as the test object and is deleted with it, along with anything a failed row
    // left behind.
    QTemporaryDir dir_;
};

GLYPHORIA_REGISTER_TEST(OtherWritersTest);
#include "OtherWritersTest.moc"
