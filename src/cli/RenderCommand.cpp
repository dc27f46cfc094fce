// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "cli/RenderCommand.h"

#include <optional>
#include <utility>
#include <variant>

#include <QCommandLineParser>
#include <QDir>
#include <QRegularExpression>

#include "base/CharacterCount.h"
#include "base/NumberText.h"
#include "base/TextFile.h"
#include "fonts/FontLoader.h"
#include "fonts/SharedState.h"
#include "fonts/SpacingText.h"
#include "fonts/StartValues.h"
#include "render/FontCheck.h"
#include "render/MissingGlyphs.h"
#include "render/PictureFormat.h"
#include "render/PictureJob.h"
#include "render/Surface.h"
#include "render/TransparencyMask.h"
#include "render/Zoom.h"

namespace glyphoria {

namespace {

const QString kProgram = QStringLiteral("glyphoria-render");

// The window's output picture, the size used when none is asked for.
constexpr qint64 kDefaultWidth = start::kPictureWidth;
constexpr qint64 kDefaultHeight = start::kPictureHeight;

// A usage fault: what is wrong with the command line.
struct UsageError {
    QString Text;
};

// What the options ask for, checked; the spacing needs the font and waits.
struct Request {
    QString Output;
    FontFolders Fonts{QString()};
    QString Font = QStringLiteral("1");
    QString Spacing = QString::fromUtf16(start::kSpacingText);
    QString Input;  // empty or "-": standard input
    qint16 Zoom = start::kZoom;
    qint16 LeftField = start::kMargin;
    qint16 UpperField = start::kMargin;
    bool NoIndents = start::kNoIndents;
    Colour ForeColor = start::kForeColor;
    Colour BackColor = start::kBackColor;
    qint64 Width = kDefaultWidth;
    qint64 Height = kDefaultHeight;
    bool Fit = false;
    bool ListFonts = false;
    bool CheckFonts = false;
    bool Transparent = false;
    bool WarnMissing = false;
};

// A colour as the options write it: RRGGBB.
QString HexColour(Colour colour) {
    return QStringLiteral("%1").arg(ToQRgb(colour) & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

struct Options {
    QCommandLineOption Output{{QStringLiteral("o"), QStringLiteral("output")},
                              QStringLiteral("The picture to write: PNG when the name ends in "
                                             ".png, else BMP (required)."),
                              QStringLiteral("PATH")};
    QCommandLineOption Fonts{QStringLiteral("fonts"),
                             QStringLiteral("Read the fonts of this folder only (default: the "
                                            "program's own fonts and the user's)."),
                             QStringLiteral("DIR")};
    QCommandLineOption Font{
        {QStringLiteral("f"), QStringLiteral("font")},
        QStringLiteral("A font by directory name or by catalogue position (default 1)."),
        QStringLiteral("NAME|N")};
    QCommandLineOption Zoom{QStringLiteral("zoom"),
                            QStringLiteral("Magnification, %1 to %2 (default %3).")
                                .arg(glyphoria::Zoom::kMin)
                                .arg(glyphoria::Zoom::kMax)
                                .arg(start::kZoom),
                            QStringLiteral("N")};
    QCommandLineOption Gaps{
        QStringLiteral("gaps"),
        QStringLiteral("Line gap and character gap, as in the spacing box: h stands for "
                       "the glyph height, w for the glyph width (default \"%1\").")
            .arg(QString::fromUtf16(start::kSpacingText)),
        QStringLiteral("TEXT")};
    QCommandLineOption Left{
        QStringLiteral("left"),
        QStringLiteral("Left margin in pixels (default %1).").arg(start::kMargin),
        QStringLiteral("N")};
    QCommandLineOption Upper{
        QStringLiteral("upper"),
        QStringLiteral("Upper margin in pixels (default %1).").arg(start::kMargin),
        QStringLiteral("N")};
    QCommandLineOption NoIndents{QStringLiteral("no-indents"), QStringLiteral("Gaps count as 0.")};
    QCommandLineOption Fore{QStringLiteral("fore"),
                            QStringLiteral("Colour that tints FNT fonts (default %1).")
                                .arg(HexColour(start::kForeColor)),
                            QStringLiteral("RRGGBB")};
    QCommandLineOption Back{
        QStringLiteral("back"),
        QStringLiteral("Background colour (default %1).").arg(HexColour(start::kBackColor)),
        QStringLiteral("RRGGBB")};
    QCommandLineOption Size{QStringLiteral("size"),
                            QStringLiteral("The picture's size before zoom, as in the window: the "
                                           "zoom enlarges and crops (default %1x%2).")
                                .arg(start::kPictureWidth)
                                .arg(start::kPictureHeight),
                            QStringLiteral("WxH")};
    QCommandLineOption Fit{
        QStringLiteral("fit"),
        QStringLiteral("Size the picture to the text, margins on all four sides; the zoom "
                       "enlarges the whole picture.")};
    QCommandLineOption ListFonts{
        QStringLiteral("list-fonts"),
        QStringLiteral("Print the catalogue (position, name, cell size, kind, "
                       "characters, fonts folder) and exit.")};
    QCommandLineOption CheckFonts{
        QStringLiteral("check-fonts"),
        QStringLiteral("Check every font's glyph strip, one line a font (OK, or each problem), "
                       "and exit; the exit status is 1 when any font has a problem.")};
    QCommandLineOption Transparent{
        QStringLiteral("transparent"),
        QStringLiteral("Make the background transparent in a PNG picture: the cleared picture "
                       "and every key-colour pixel of the glyphs. BMP pictures stay opaque.")};
    QCommandLineOption WarnMissing{
        QStringLiteral("warn-missing"),
        QStringLiteral("Name on standard error the characters of the text that the font cannot "
                       "draw; the picture is made all the same.")};

    void AddTo(QCommandLineParser& parser) const {
        parser.setApplicationDescription(
            QStringLiteral("Typesets a text with a Glyphoria bitmap font and writes the picture."));
        parser.addHelpOption();
        parser.addOptions({Output, Fonts, Font, Zoom, Gaps, Left, Upper, NoIndents, Fore, Back,
                           Size, Fit, ListFonts, CheckFonts, Transparent, WarnMissing});
        parser.addPositionalArgument(
            QStringLiteral("file"),
            QStringLiteral("The text to render; standard input when - or absent."),
            QStringLiteral("[FILE]"));
    }
};

std::optional<UsageError> ReadNumber(const QCommandLineParser& parser,
                                     const QCommandLineOption& option, qint16& value) {
    if (!parser.isSet(option)) return std::nullopt;
    const Result<qint16> number = NumberText::ToInt16(parser.value(option));
    if (!number)
        return UsageError{
            QStringLiteral("--%1: %2").arg(option.names().last(), number.Error().Description)};
    value = number.Value();
    return std::nullopt;
}

std::optional<UsageError> ReadColour(const QCommandLineParser& parser,
                                     const QCommandLineOption& option, Colour& value) {
    if (!parser.isSet(option)) return std::nullopt;
    static const QRegularExpression hex(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
    const QRegularExpressionMatch match = hex.match(parser.value(option));
    if (!match.hasMatch()) {
        return UsageError{
            QStringLiteral("--%1: \"%2\" is not a colour RRGGBB (six hexadecimal digits)")
                .arg(option.names().last(), parser.value(option))};
    }
    const uint rgb = match.captured(1).toUInt(nullptr, 16);
    value = RgbColour(int(rgb >> 16), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
    return std::nullopt;
}

std::optional<UsageError> ReadSize(const QCommandLineParser& parser,
                                   const QCommandLineOption& option, qint64& width,
                                   qint64& height) {
    if (!parser.isSet(option)) return std::nullopt;
    static const QRegularExpression size(QStringLiteral("^([0-9]{1,9})[xX]([0-9]{1,9})$"));
    const QRegularExpressionMatch match = size.match(parser.value(option));
    const UsageError wrong{QStringLiteral("--size: \"%1\" is not a size WxH of at least 1x1")
                               .arg(parser.value(option))};
    if (!match.hasMatch()) return wrong;
    width = match.captured(1).toLongLong();
    height = match.captured(2).toLongLong();
    if (width < 1 || height < 1) return wrong;
    // Sizes a BMP file cannot hold are refused when the picture is made.
    return std::nullopt;
}

// The request the command line makes, or what is wrong with it.
std::variant<Request, UsageError> ReadRequest(const QCommandLineParser& parser,
                                              const Options& options,
                                              const QString& applicationDirectory) {
    Request request;
    request.ListFonts = parser.isSet(options.ListFonts);
    request.CheckFonts = parser.isSet(options.CheckFonts);
    request.Transparent = parser.isSet(options.Transparent);
    request.WarnMissing = parser.isSet(options.WarnMissing);
    request.Output = parser.value(options.Output);
    if (request.Output.isEmpty() && !request.ListFonts && !request.CheckFonts) {
        return UsageError{QStringLiteral("no output picture: give -o PATH")};
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return UsageError{QStringLiteral("more than one input file: %1").arg(files.join(u' '))};
    if (!files.isEmpty()) request.Input = files.front();
    request.Fonts = parser.isSet(options.Fonts) ? FontFolders(parser.value(options.Fonts))
                                                : FontFolders::ForProgram(applicationDirectory);
    if (parser.isSet(options.Font)) request.Font = parser.value(options.Font);
    if (parser.isSet(options.Gaps)) request.Spacing = parser.value(options.Gaps);
    request.NoIndents = parser.isSet(options.NoIndents);
    request.Fit = parser.isSet(options.Fit);
    if (request.Fit && parser.isSet(options.Size)) {
        return UsageError{QStringLiteral("--fit and --size exclude each other")};
    }
    for (const auto& fault : {ReadNumber(parser, options.Zoom, request.Zoom),
                              ReadNumber(parser, options.Left, request.LeftField),
                              ReadNumber(parser, options.Upper, request.UpperField),
                              ReadColour(parser, options.Fore, request.ForeColor),
                              ReadColour(parser, options.Back, request.BackColor),
                              ReadSize(parser, options.Size, request.Width, request.Height)}) {
        if (fault) return *fault;
    }
    if (request.Zoom != glyphoria::Zoom::Clamp(request.Zoom)) {
        return UsageError{QStringLiteral("--zoom: %1 is not from %2 to %3")
                              .arg(request.Zoom)
                              .arg(glyphoria::Zoom::kMin)
                              .arg(glyphoria::Zoom::kMax)};
    }
    return request;
}

QString KindName(FontKind kind) {
    return kind == kFntFont ? QStringLiteral("FNT") : QStringLiteral("PIC");
}

// The catalogue entry named, by directory name first, then by position.
std::optional<int> FindFont(const SharedState& state, const QString& wanted) {
    for (int k = 1; k <= state.FontCount(); ++k) {
        if (state.Fonts[k - 1].Name == wanted) return k;
    }
    bool number = false;
    const int k = wanted.toInt(&number);
    if (number && k >= 1 && k <= state.FontCount()) return k;
    return std::nullopt;
}

// The document as Open makes it: lines, each followed by CR LF.
// Files and standard input are read by the same reader, with the same limit.
Result<QString> ReadDocument(const QString& input, QIODevice& standardInput) {
    if (input.isEmpty() || input == QStringLiteral("-")) {
        return TextFile::ReadDocument(standardInput, QStringLiteral("standard input"));
    }
    return TextFile::ReadDocument(input);
}

// One line a font: "name: OK" or "name: problem; problem"; true when all are sound.
bool CheckFonts(const SharedState& state, QTextStream& out) {
    bool sound = true;
    for (const FontRecord& font : state.Fonts) {
        const QStringList problems = FontCheck::Problems(font);
        out << font.Name << ": "
            << (problems.isEmpty() ? QStringLiteral("OK") : problems.join(QStringLiteral("; ")))
            << '\n';
        sound = sound && problems.isEmpty();
    }
    out.flush();
    return sound;
}

// The picture exactly as the window shows and saves it, at the asked size,
// or sized to the text.
PictureFrame FrameOf(const Request& request) {
    return request.Fit ? PictureFrame::Fitted()
                       : PictureFrame::Window(request.Width, request.Height);
}

// A PNG picture is made whole in memory (Qt's writer takes whole pictures),
// with its background transparent when asked for.
Result<QImage> RenderPng(const PictureJob& job, const Request& request) {
    if (!request.Fit &&
        job.Width() * job.Height() > PictureJob::kMaxPictureBytes / qint64(sizeof(QRgb))) {
        return Failure{kOutOfMemory,
                       QStringLiteral("a PNG picture of %1 x %2 pixels would take more than %3 "
                                      "bytes (BMP pictures of any size are written band by band)")
                           .arg(job.Width())
                           .arg(job.Height())
                           .arg(PictureJob::kMaxPictureBytes)};
    }
    const Result<QImage> picture = job.Picture();
    if (!picture || !request.Transparent) return picture;
    const Result<QImage> mask = job.Mask();
    if (!mask) {
        return Failure{kOutOfMemory, QStringLiteral("not enough memory for the transparency of "
                                                    "a picture of %1 x %2 pixels")
                                         .arg(job.Width())
                                         .arg(job.Height())};
    }
    return TransparencyMask::Apply(picture.Value(), mask.Value());
}

}  // namespace

RenderCommand::RenderCommand(QString applicationDirectory, qint64 streamAboveBytes)
    : applicationDirectory_(std::move(applicationDirectory)), streamAboveBytes_(streamAboveBytes) {}

int RenderCommand::Run(const QStringList& arguments, QIODevice& standardInput, QTextStream& out,
                       QTextStream& err) const {
    QCommandLineParser parser;
    const Options options;
    options.AddTo(parser);
    const auto usage = [&](const QString& text) {
        err << kProgram << ": " << text << "\n\n" << parser.helpText();
        err.flush();
        return kBadUsage;
    };
    const auto fail = [&](const QString& text) {
        err << kProgram << ": " << text << "\n";
        err.flush();
        return kFailure;
    };

    if (!parser.parse(arguments)) return usage(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        out << parser.helpText();
        out.flush();
        return kSuccess;
    }
    auto read = ReadRequest(parser, options, applicationDirectory_);
    if (const auto* fault = std::get_if<UsageError>(&read)) return usage(fault->Text);
    const Request& request = std::get<Request>(read);

    SharedState state;
    if (const auto failure = LoadFonts(request.Fonts, state)) {
        // The window's words, with this platform's line ends.
        return fail(failure->Text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    if (request.CheckFonts) return CheckFonts(state, out) ? kSuccess : kFailure;
    if (request.ListFonts) {
        for (int k = 1; k <= state.FontCount(); ++k) {
            const FontRecord& font = state.Fonts[k - 1];
            out << k << '\t' << font.Name << '\t' << font.GlyphWidth << 'x' << font.GlyphHeight
                << '\t' << KindName(font.Kind) << '\t' << CharacterCount(font.Charset) << '\t'
                << QDir::toNativeSeparators(font.Folder) << '\n';
        }
        out.flush();
        return kSuccess;
    }

    const std::optional<int> fontNumber = FindFont(state, request.Font);
    if (!fontNumber) {
        return fail(QStringLiteral("no font \"%1\" in %2 (%3 fonts; --list-fonts shows them)")
                        .arg(request.Font, request.Fonts.Described())
                        .arg(state.FontCount()));
    }
    state.SelectFont(*fontNumber);
    const Result<std::pair<qint16, qint16>> spacing =
        ParseSpacing(request.Spacing, state.CurrentFont);
    if (!spacing) return usage(QStringLiteral("--gaps: %1").arg(spacing.Error().Description));

    RenderSettings& settings = state.Settings;
    settings.NoIndents = request.NoIndents;
    settings.ForeColor = request.ForeColor;
    settings.BackColor = request.BackColor;
    settings.LineGap = spacing.Value().first;
    settings.CharGap = spacing.Value().second;
    settings.LeftField = request.LeftField;
    settings.UpperField = request.UpperField;
    settings.Zoom = request.Zoom;

    const Result<QString> text = ReadDocument(request.Input, standardInput);
    if (!text) return fail(text.Error().WithPath());
    const PictureJob job(text.Value(), state.CurrentFont, settings, FrameOf(request));
    if (request.WarnMissing) {
        const QList<char32_t>& missing = job.Missing();
        if (!missing.isEmpty()) {
            err << kProgram << ": " << missing.size()
                << (missing.size() == 1 ? " character" : " characters") << " not in the font \""
                << state.CurrentFont.Name << "\": " << MissingGlyphs::FullList(missing) << '\n';
            err.flush();
        }
    }

    const auto cannotMake = [&](const Failure& failure) {
        return fail(QStringLiteral("cannot make %1: %2").arg(request.Output, failure.WithPath()));
    };
    if (const auto failure = job.Check()) return cannotMake(*failure);
    if (PictureFormat::FromFileName(request.Output) == PictureFormat::kPng) {
        const Result<QImage> picture = RenderPng(job, request);
        if (!picture) return cannotMake(picture.Error());
        if (const auto failure = Surface::SavePicture(picture.Value(), request.Output, "png")) {
            return fail(failure->WithPath());
        }
        return kSuccess;
    }
    if (request.Transparent) {
        err << kProgram << ": --transparent: BMP pictures have no transparency; " << request.Output
            << " is opaque\n";
        err.flush();
    }
    // Fitted pictures and large window pictures are written band by band as
    // they are drawn, so that their size costs no memory.
    const bool large = job.Width() * job.Height() * qint64(sizeof(QRgb)) > streamAboveBytes_;
    if (request.Fit || large) {
        if (const auto failure = job.CheckWritable()) return cannotMake(*failure);
        if (const auto failure = job.SaveBmp(request.Output)) return fail(failure->WithPath());
        return kSuccess;
    }
    const Result<QImage> picture = job.Picture();
    if (!picture) return cannotMake(picture.Error());
    if (const auto failure = Surface::SavePicture(picture.Value(), request.Output)) {
        return fail(failure->WithPath());
    }
    return kSuccess;
}

}  // namespace glyphoria
