// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "FuzzEntries.h"

#include <vector>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>

#include "base/NumberText.h"
#include "base/TextFile.h"
#include "cli/RenderCommand.h"
#include "fonts/FontLoader.h"
#include "fonts/SpacingText.h"
#include "render/BmpStreamWriter.h"
#include "render/FontCheck.h"
#include "render/PictureJob.h"
#include "render/RenderSurfaces.h"
#include "render/TransparencyMask.h"
#include "render/Zoom.h"
#include "ui/QtPicture.h"

namespace glyphoria {

using cli::RenderCommand;

namespace {

// Turns raw input bytes into calls on the font, text, picture and command-line code and checks
// what comes back: an entry returns a message for a broken property, or nothing. Entries that need
// a file write it under a fixed name in one folder inside fonts_, so an input overwrites what an
// earlier one left there and one object cannot serve two threads at once. Strip, Mask and
// FontCheck share FontAndSettings, which splits the input into settings, strip file and text; they
// write the strip before using the font. BmpStream builds its own picture and passes the finished
// file to CompareStreamed.
const QString kFontName = QStringLiteral("fuzzed");
// Caps the input bytes taken as text after the strip. The cut may fall inside a UTF-8 sequence,
// which fromUtf8 then turns into a replacement character.
constexpr qsizetype kMostTextBytes = 4096;
// Masks larger than this are refused, not drawn: enough for any window
// picture and small fitted ones, and quick.
constexpr qint64 kMostPictureBytes = qint64(16) << 20;

// Reads the settings prefix of a strip input, zero past its end.
class Bytes {
public:
    // Keeps a reference, not a copy, so the array must outlive the reader.
    explicit Bytes(const QByteArray& bytes) : bytes_(bytes) {}
    // The position moves on even past the end, so a short input still yields a full set of
    // settings, the missing ones zero.
    quint8 U8() {
        const qsizetype at = at_++;
        return at < bytes_.size() ? quint8(bytes_[at]) : quint8(0);
    }
    // Read in this order whatever the compiler, so that saved inputs mean the
    // same settings in every build.
    qint16 I16() {
        const int low = U8();
        const int high = U8();
        // Little-endian and signed: bytes 10 00 (hex) give 16, and FF FF give -1, so sizes, gaps
        // and margins can come out negative.
        return qint16(low | (high << 8));
    }
    Colour Rgb() {
        const int red = U8();
        const int green = U8();
        const int blue = U8();
        return RgbColour(red, green, blue);
    }

private:
    const QByteArray& bytes_;
    qsizetype at_ = 0;
};

std::optional<QString> Violation(const QString& what) { return what; }

// A failure passes only if it has a non-zero code and its text with the path contains this path.
// Callers pass the very path they wrote, so a message about some other file counts as a violation.
bool NamesFile(const Failure& failure, const QString& path) {
    return failure.Code != 0 && failure.WithPath().contains(path);
}

// The streamed file, read back by Qt, shows each source pixel enlarged by
// the zoom and each row `copies` times.
template <typename Pixel>
std::optional<QString> CompareStreamed(const QByteArray& file, qint64 width, qint64 height,
                                       int copies, const Zoom& zoom, qint64 wide, Pixel pixel) {
    // Qt's own reader, a second opinion on the streamed file.
    const PixelImage read =
        ui::FromQImage(QImage::fromData(file, "BMP")).ConvertedTo(PixelImage::Format::Rgb32);
    // Checked before any row is read, since the loops below index rows and pixels by the expected
    // size.
    if (read.Width() != width || read.Height() != height * copies)
        return QStringLiteral("the file reads back at another size");
    QByteArray expected(wide * 3, 0);
    std::vector<uchar> magnified(static_cast<size_t>(width * 3));
    for (qint64 y = 0; y < height; ++y) {
        // The index y * wide * 3 + i must stay the same as the one BmpStream fills its rows with,
        // or correct files would be reported as wrong.
        for (qint64 i = 0; i < wide * 3; ++i) expected[i] = char(pixel(y * wide * 3 + i));
        // Enlarges one source row of wide pixels to the width pixels of a file row, three bytes a
        // pixel. This is done once per source row, as its copies must all look the same.
        zoom.MagnifyRow(reinterpret_cast<const uchar*>(expected.constData()), magnified.data(),
                        width, 3);
        for (int c = 0; c < copies; ++c) {
            // Source row y fills file rows y * copies to y * copies + copies - 1: with 3 copies,
            // row 2 is checked against file rows 6, 7 and 8. The message below gives the source
            // row.
            const auto* line = reinterpret_cast<const Rgb*>(read.ConstRow(int(y * copies + c)));
            for (qint64 x = 0; x < width; ++x) {
                const uchar* bgr = &magnified[size_t(x * 3)];
                // The streamed bytes are in blue, green, red order, so they are swapped here for
                // MakeRgb.
                if (line[x] != MakeRgb(bgr[2], bgr[1], bgr[0]))
                    return QStringLiteral("pixel %1,%2 reads back otherwise").arg(x).arg(y);
            }
        }
    }
    return std::nullopt;
}

}  // namespace

// The folder has to exist before the first WriteFile, because opening a file does not create its
// folder. If mkdir fails, it shows up later as a "cannot write" message from an entry.
FuzzEntries::FuzzEntries() { QDir(fonts_.path()).mkdir(kFontName); }

QString FuzzEntries::FontFolder() const { return fonts_.path() + u'/' + kFontName; }

// Truncating keeps the tail of a longer earlier input out of this one. The file closes when this
// returns, so the code under test can open it straight away. A short write counts as failure.
bool FuzzEntries::WriteFile(const QString& path, const QByteArray& bytes) const {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

std::optional<QString> FuzzEntries::Descriptor(const QByteArray& bytes) {
    const QString path = FontFolder() + QStringLiteral("/font.dat");
    if (!WriteFile(path, bytes)) return Violation(QStringLiteral("cannot write ") + path);
    const Result<FontRecord> font = FontLoader::ReadFontDescriptor(fonts_.path(), kFontName);
    if (!font) {
        // Malformed descriptors are expected, so a failure is a good outcome as long as it names
        // the file just written.
        if (!NamesFile(font.Error(), path)) {
            return Violation(QStringLiteral("failure does not name the file: ") +
                             font.Error().Description);
        }
        return std::nullopt;
    }
    // Whatever the bytes hold, the name and the bitmap path must follow from the folder asked for,
    // not from the descriptor's content.
    if (font.Value().Name != kFontName ||
        font.Value().BitmapPath != FontFolder() + QStringLiteral("/font.bmp")) {
        return Violation(QStringLiteral("font record names another font: ") +
                         font.Value().BitmapPath);
    }
    return std::nullopt;
}

std::optional<QString> FuzzEntries::TextFile(const QByteArray& bytes) {
    const QString text = glyphoria::TextFile::Decode(bytes);
    if (!bytes.isEmpty() && text.isEmpty())
        return Violation(QStringLiteral("bytes decoded to nothing"));
    // Splitting may drop line ends and nothing else. For "a\r\nb" the lines "a" and "b" join to
    // "ab", which is also the text with its line ends removed. The number of lines is not checked,
    // since empty lines leave no trace in the joined text.
    const QStringList lines = glyphoria::TextFile::SplitLines(text);
    QString joined;
    for (const QString& line : lines) {
        if (line.contains(u'\r') || line.contains(u'\n')) {
            return Violation(QStringLiteral("a line holds a line end"));
        }
        joined += line;
    }
    QString withoutEnds = text;
    withoutEnds.remove(u'\r').remove(u'\n');
    if (joined != withoutEnds) return Violation(QStringLiteral("lines lost or gained characters"));
    return std::nullopt;
}

// What FontAndSettings makes of one input. Strip holds the bytes still to be written to
// Font.BitmapPath; until the caller does that, the path holds an earlier input's strip or nothing.
struct FuzzEntries::Drawn {
    FontRecord Font;
    RenderSettings Settings;
    QString Text;
    QByteArray Strip;
};

// Trusts the length in the strip's header only if it is at least 14 and leaves bytes over. With
// 100 bytes after the prefix and a declared length of 70, text starts at 32 + 70 = 102 and has 30
// bytes. In other cases the result is bytes.size(): everything after the prefix is strip and there
// is no extra text.
qsizetype FuzzEntries::TextStart(const QByteArray& bytes) {
    const QByteArray strip = bytes.mid(kStripSettingsBytes);
    if (strip.size() < 6 || !strip.startsWith("BM")) return bytes.size();
    // Little-endian. The upper bytes are widened to quint32 before the shift, so a top byte of
    // 0x80 or more does not shift into an int's sign bit.
    const quint32 declared = quint8(strip[2]) | quint32(quint8(strip[3])) << 8 |
                             quint32(quint8(strip[4])) << 16 | quint32(quint8(strip[5])) << 24;
    if (declared < 14 || declared >= quint32(strip.size())) return bytes.size();
    return kStripSettingsBytes + qsizetype(declared);
}

// The order of the reads is the input format: moving, adding or removing one changes what saved
// inputs mean. The settings use at most 24 bytes of the prefix; bytes 24 to 27 go to the charset
// and 28 to 31 to the text.
FuzzEntries::Drawn FuzzEntries::FontAndSettings(const QByteArray& bytes) const {
    Bytes settingsBytes(bytes);
    Drawn drawn;
    FontRecord& font = drawn.Font;
    font.Name = kFontName;
    font.BitmapPath = FontFolder() + QStringLiteral("/font.bmp");
    font.GlyphWidth = settingsBytes.I16();
    font.GlyphHeight = settingsBytes.I16();
    // Independent bits: a value of 5, for example, gives kFntFont (1) and no key colour (4), with
    // binary comparison and indents left on.
    const quint8 flags = settingsBytes.U8();
    font.Kind = (flags & 1) ? kFntFont : kPicFont;
    font.CompareMode = (flags & 2) ? kTextCompare : kBinaryCompare;
    // The key colour's three bytes are read only when bit 4 is clear. With the bit set, the later
    // settings begin three bytes earlier, at byte 5 instead of 8.
    font.KeyColor = (flags & 4) ? kNoColour : settingsBytes.Rgb();
    RenderSettings& settings = drawn.Settings;
    settings.NoIndents = (flags & 8) != 0;
    settings.ForeColor = settingsBytes.Rgb();
    settings.BackColor = settingsBytes.Rgb();
    settings.LineGap = settingsBytes.I16();
    settings.CharGap = settingsBytes.I16();
    settings.LeftMargin = settingsBytes.I16();
    settings.UpperMargin = settingsBytes.I16();
    settings.Zoom = settingsBytes.I16();
    const QByteArray prefix = bytes.left(kStripSettingsBytes);
    // The fixed letters guarantee that the charset is not empty and shares characters with the
    // fixed end of the text, so even an input with no text of its own asks for glyphs from the
    // strip.
    font.Charset = QString::fromLatin1(prefix.mid(24, 4)) + QStringLiteral("ABCDabcd");
    const qsizetype textStart = TextStart(bytes);
    // Bytes past the strip file are more text, as UTF-8: any characters,
    // any lines, beyond the strip or not.
    drawn.Text = QString::fromLatin1(prefix.mid(28, 4)) +
                 QString::fromUtf8(bytes.mid(textStart, kMostTextBytes)) +
                 QStringLiteral("ABC\r\nDabc\r\n\r\nxA");
    // Empty when the input ends within the prefix. The callers still write it, as an empty file
    // that replaces the previous strip.
    drawn.Strip = bytes.mid(kStripSettingsBytes, textStart - kStripSettingsBytes);
    return drawn;
}

std::optional<QString> FuzzEntries::Strip(const QByteArray& bytes) {
    const Drawn drawn = FontAndSettings(bytes);
    if (!WriteFile(drawn.Font.BitmapPath, drawn.Strip)) {
        return Violation(QStringLiteral("cannot write ") + drawn.Font.BitmapPath);
    }
    RenderSurfaces surfaces;
    // An unreadable strip may fail, but the failure must name it. The size check below runs in
    // both cases, so a failed render must also leave the output picture at its fixed size.
    const std::optional<Failure> failure =
        RenderText(drawn.Text, drawn.Font, drawn.Settings, surfaces);
    if (failure && !NamesFile(*failure, drawn.Font.BitmapPath)) {
        return Violation(QStringLiteral("failure does not name the strip: ") +
                         failure->Description);
    }
    if (surfaces.Output.Width() != RenderSurfaces::kOutputWidth ||
        surfaces.Output.Height() != RenderSurfaces::kOutputHeight) {
        return Violation(QStringLiteral("the output picture changed its size"));
    }
    return std::nullopt;
}

// Checks three things: blanks around the text change neither success nor value, a failure has one
// of two known codes and a reason, and a value survives being written out and read again.
std::optional<QString> FuzzEntries::Number(const QByteArray& bytes) {
    const QString text = QString::fromUtf8(bytes);
    const Result<qint16> value = NumberText::ToInt16(text);
    const Result<qint16> padded =
        NumberText::ToInt16(QStringLiteral(" \t") + text + QStringLiteral("\t "));
    // The values are compared only when both conversions succeeded, so Value() is not asked of a
    // failed result.
    if (value.Ok() != padded.Ok() || (value.Ok() && value.Value() != padded.Value())) {
        return Violation(QStringLiteral("blanks around the text changed its value"));
    }
    if (!value) {
        const int code = value.Error().Code;
        if (code != kTypeMismatch && code != kOverflow)
            return Violation(QStringLiteral("unexpected code"));
        if (value.Error().Description.isEmpty())
            return Violation(QStringLiteral("failure without a reason"));
        return std::nullopt;
    }
    const QString decimal = QString::number(value.Value());
    // Converts the value's own decimal form, not the input, since different texts can stand for
    // one number: "7" and "7" with blanks around it both give 7.
    const Result<qint16> again = NumberText::ToInt16(decimal);
    if (!again || again.Value() != value.Value()) {
        return Violation(
            QStringLiteral("%1 does not convert back from \"%2\"").arg(value.Value()).arg(decimal));
    }
    return std::nullopt;
}

std::optional<QString> FuzzEntries::Mask(const QByteArray& bytes) {
    const Drawn drawn = FontAndSettings(bytes);
    if (!WriteFile(drawn.Font.BitmapPath, drawn.Strip)) {
        return Violation(QStringLiteral("cannot write ") + drawn.Font.BitmapPath);
    }
    // The zoom byte's top bit asks for a fitted picture, as --fit makes.
    const bool fitted = bytes.size() > 23 && (quint8(bytes[23]) & 0x80) != 0;
    const PictureJob job(drawn.Text, drawn.Font, drawn.Settings,
                         fitted ? PictureFrame::Fitted() : PictureFrame::Window());
    const Result<PixelImage> mask = job.Mask(kMostPictureBytes);
    if (!mask) return std::nullopt;  // too large for the limit: refused, not drawn
    if (mask.Value().Size() != job.Size())
        return Violation(QStringLiteral("the mask's size is not the picture's"));
    const PixelImage& image = mask.Value();
    for (int y = 0; y < image.Height(); ++y) {
        const auto* row = reinterpret_cast<const Rgb*>(image.ConstRow(y));
        for (int x = 0; x < image.Width(); ++x) {
            if (row[x] != TransparencyMask::kOpaque && row[x] != TransparencyMask::kClear)
                return Violation(QStringLiteral("a mask pixel is neither clear nor opaque"));
            // With no usable strip there are no glyphs to draw, so the whole mask must be clear.
            if (job.StripFailure() && row[x] == TransparencyMask::kOpaque)
                return Violation(QStringLiteral("an opaque mask pixel without a strip"));
        }
    }
    return std::nullopt;
}

std::optional<QString> FuzzEntries::FontCheck(const QByteArray& bytes) {
    const Drawn drawn = FontAndSettings(bytes);
    if (!WriteFile(drawn.Font.BitmapPath, drawn.Strip)) {
        return Violation(QStringLiteral("cannot write ") + drawn.Font.BitmapPath);
    }
    const QStringList problems =
        glyphoria::Reason::EnglishOf(glyphoria::FontCheck::Problems(drawn.Font));
    // One line a kind of problem: never one a cell, however many cells.
    if (problems.size() > 16) return Violation(QStringLiteral("more problems than kinds"));
    for (const QString& problem : problems) {
        if (problem.trimmed().isEmpty()) return Violation(QStringLiteral("an empty problem"));
        if (problem.size() > 4096) return Violation(QStringLiteral("a problem without end"));
    }
    return std::nullopt;
}

// The limit runs from 0 to 4080 bytes in steps of 16. A first byte of 2 gives 32, so 32 bytes of
// content fit and 33 must be refused. Content with a zero byte anywhere in it may be refused even
// when it fits.
std::optional<QString> FuzzEntries::TextLimit(const QByteArray& bytes) {
    if (bytes.isEmpty()) return std::nullopt;
    const qint64 limit = qint64(quint8(bytes[0])) * 16;
    QByteArray content = bytes.mid(1);
    // The buffer works on content itself, so content must stay alive and unchanged until the read
    // is done; it is also what the result is compared with.
    QBuffer device(&content);
    device.open(QIODevice::ReadOnly);
    const QString name = QStringLiteral("standard input");
    const Result<QString> read = glyphoria::TextFile::ReadDocument(device, name, limit);
    const bool fits = content.size() <= limit;
    if (read.Ok()) {
        if (!fits) return Violation(QStringLiteral("a document over the limit was taken"));
        if (read.Value() != glyphoria::TextFile::ToDocument(glyphoria::TextFile::Decode(content)))
            return Violation(QStringLiteral("the document read is not the bytes decoded"));
        return std::nullopt;
    }
    if (!read.Error().WithPath().contains(name))
        return Violation(QStringLiteral("failure does not name the input: ") +
                         read.Error().WithPath());
    // Within the limit only an empty document or one of zero bytes is refused.
    if (fits && !content.isEmpty() && !content.contains('\0'))
        return Violation(QStringLiteral("a document within the limit was refused: ") +
                         read.Error().Description);
    return std::nullopt;
}

// Streams a small picture in one of two ways and checks the file's length and pixels. The reads in
// their order are the input format: width and height of 1 to 64, zoom 1 to 4, buffer of 1 to 24736
// bytes, 1 to 3 copies of each row, and the way of writing.
std::optional<QString> FuzzEntries::BmpStream(const QByteArray& bytes) {
    Bytes header(bytes);
    const qint64 width = 1 + header.U8() % 64;
    const qint64 height = 1 + header.U8() % 64;
    const glyphoria::Zoom zoom(1 + header.U8() % 4);
    // Small values make the buffer shorter than a row and large ones make it hold many, so flushes
    // fall at varied places.
    const qint64 bufferBytes = 1 + qint64(header.U8()) * 97;
    const int copies = 1 + header.U8() % 3;
    const bool wholeRows = header.U8() & 1;
    const QByteArray pixels = bytes.mid(6);
    const qint64 wide = zoom.DrawingSize(width);
    // Repeats the pixel bytes as often as the picture needs: with 5 bytes, index 7 reads byte 2.
    // Without any, the picture is all zero, which also avoids a division by zero. It refers to
    // pixels, so it may be used only while this call runs.
    const auto pixel = [&](qint64 i) {
        return pixels.isEmpty() ? 0 : quint8(pixels[i % pixels.size()]);
    };
    std::vector<uchar> row(static_cast<size_t>(wide * 3));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    BmpStreamWriter writer(out, width, height * copies, bufferBytes);
    if (auto failure = writer.WriteHeader()) return Violation(failure->Description);
    std::vector<uchar> stored(static_cast<size_t>(BmpStreamWriter::RowBytes(width)));
    for (qint64 y = 0; y < height; ++y) {
        for (qint64 i = 0; i < wide * 3; ++i) row[size_t(i)] = pixel(y * wide * 3 + i);
        std::optional<Failure> failure;
        // Both ways must give the same file, as CompareStreamed is not told which was taken:
        // either the row is encoded once and the stored bytes written copies times, or the writer
        // encodes and repeats it itself.
        if (wholeRows) {
            BmpStreamWriter::EncodeRow(row.data(), zoom, width, stored.data());
            for (int c = 0; c < copies && !failure; ++c)
                failure = writer.WriteRows(stored.data(), 1);
        } else {
            failure = writer.WriteRow(row.data(), zoom, copies);
        }
        if (failure) return Violation(failure->Description);
    }
    // Finish comes before the length and the content are looked at, so that rows still held in the
    // writer's buffer are counted.
    if (auto failure = writer.Finish()) return Violation(failure->Description);
    if (out.size() != BmpStreamWriter::FileBytes(width, height * copies))
        return Violation(QStringLiteral("the file's length is not the header's"));
    return CompareStreamed(out.data(), width, height, copies, zoom, wide, pixel);
}

std::optional<QString> FuzzEntries::Spacing(const QByteArray& bytes) {
    const QString text = QString::fromUtf8(bytes);
    // The two fonts differ in nothing but cell size, 3 x 5 against 17 x 29, so any difference
    // between the two results comes from the size.
    FontRecord small;
    small.GlyphWidth = 3;
    small.GlyphHeight = 5;
    FontRecord large = small;
    large.GlyphWidth = 17;
    large.GlyphHeight = 29;
    const auto first = ParseSpacing(text, small);
    const auto second = ParseSpacing(text, large);
    if (first.Ok() != second.Ok()) return Violation(QStringLiteral("the font decided validity"));
    if (!first) {
        if (first.Error().Description.isEmpty()) return Violation(QStringLiteral("no reason"));
        return std::nullopt;
    }
    if (!text.contains(u',')) return Violation(QStringLiteral("taken without a comma"));
    const bool differs = first.Value() != second.Value();
    // Works in both directions: a text said to use the font's size must give different results for
    // the two fonts, and any other text equal ones.
    if (differs != SpacingUsesFontSize(text))
        return Violation(QStringLiteral("the font's size used exactly when h or w is given"));
    return std::nullopt;
}

std::optional<QString> FuzzEntries::CommandLine(const QByteArray& bytes) {
    QStringList arguments{QStringLiteral("glyphoria-render"), QStringLiteral("--fonts"),
                          fonts_.path()};
    // Zero bytes separate the arguments, so "a", zero, "b" gives two. An empty input still adds
    // one empty argument.
    for (const QByteArray& part : bytes.split('\0')) {
        QString argument = QString::fromUtf8(part);
        // Names stay within the working folder: a fuzzer writes nowhere.
        argument.replace(u'/', u'_').replace(u'\\', u'_');
        arguments.append(argument);
    }
    // Added last, after the input's arguments, so an input cannot leave it out, though it can
    // still make it be read as another option's value.
    arguments.append(QStringLiteral("--list-fonts"));
    QBuffer input;
    input.open(QIODevice::ReadOnly);
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    const RenderCommand command(fonts_.path());
    const int code = command.Run(arguments, input, output, out, err);
    out.flush();
    err.flush();
    // Bad arguments are normal here. What is checked is the contract with a shell user: one of
    // three exit codes, the program's name in front of any failure, and the pointer to --help at
    // the end of a usage error.
    if (code != RenderCommand::kSuccess && code != RenderCommand::kFailure &&
        code != RenderCommand::kBadUsage)
        return Violation(QStringLiteral("exit status %1").arg(code));
    if (code != RenderCommand::kSuccess &&
        !errText.startsWith(QStringLiteral("glyphoria-render: ")))
        return Violation(QStringLiteral("a failure without its message: ") + errText);
    if (code == RenderCommand::kBadUsage &&
        !errText.endsWith(QStringLiteral("\nTry 'glyphoria-render --help'\n")))
        return Violation(QStringLiteral("a usage error without where to look"));
    return std::nullopt;
}

// The table is built on first use and lives until the program ends, so the reference stays valid.
// FuzzMain.cpp looks for an exact match with GLYPHORIA_FUZZ_TARGET and aborts if there is none, so
// a name changed here must change in the build too.
const std::vector<std::pair<QString, FuzzEntries::Entry>>& FuzzEntries::Targets() {
    static const std::vector<std::pair<QString, Entry>> targets = {
        {QStringLiteral("descriptor"), &FuzzEntries::Descriptor},
        {QStringLiteral("textfile"), &FuzzEntries::TextFile},
        {QStringLiteral("strip"), &FuzzEntries::Strip},
        {QStringLiteral("number"), &FuzzEntries::Number},
        {QStringLiteral("mask"), &FuzzEntries::Mask},
        {QStringLiteral("fontcheck"), &FuzzEntries::FontCheck},
        {QStringLiteral("textlimit"), &FuzzEntries::TextLimit},
        {QStringLiteral("bmpstream"), &FuzzEntries::BmpStream},
        {QStringLiteral("spacing"), &FuzzEntries::Spacing},
        {QStringLiteral("commandline"), &FuzzEntries::CommandLine},
        {QStringLiteral("bdf"), &FuzzEntries::Bdf},
        {QStringLiteral("psf"), &FuzzEntries::Psf},
        {QStringLiteral("bmfont"), &FuzzEntries::BmFont},
        {QStringLiteral("sheet"), &FuzzEntries::Sheet},
        {QStringLiteral("bmp"), &FuzzEntries::Bmp},
        {QStringLiteral("png"), &FuzzEntries::Png},
        {QStringLiteral("gif"), &FuzzEntries::Gif},
    };
    return targets;
}

}  // namespace glyphoria
