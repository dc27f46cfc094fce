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
#include "render/BandedRender.h"
#include "render/FittedRender.h"
#include "render/FontCheck.h"
#include "render/MissingGlyphs.h"
#include "render/PictureFormat.h"
#include "render/StripPicture.h"
#include "render/Surface.h"
#include "render/TextRenderer.h"
#include "render/TransparencyMask.h"

namespace glyphoria {

namespace {

const QString kProgram = QStringLiteral("glyphoria-render");

// The window's output picture, the size used when none is asked for.
constexpr qint64 kDefaultWidth = RenderSurfaces::kOutputWidth;
constexpr qint64 kDefaultHeight = RenderSurfaces::kOutputHeight;

// A usage fault: what is wrong with the command line.
struct UsageError {
    QString Text;
};

// What the options ask for, checked; the spacing needs the font and waits.
struct Request {
    QString Output;
    FontFolders Fonts{QString()};
    QString Font = QStringLiteral("1");
    QString Spacing = QStringLiteral("h,1");
    QString Input;  // empty or "-": standard input
    qint16 Zoom = 1;
    qint16 LeftField = 3;
    qint16 UpperField = 3;
    bool NoIndents = false;
    Colour ForeColor = 0xFFFFFF;
    Colour BackColor = 0;
    qint64 Width = kDefaultWidth;
    qint64 Height = kDefaultHeight;
    bool Fit = false;
    bool ListFonts = false;
    bool CheckFonts = false;
    bool Transparent = false;
    bool WarnMissing = false;
};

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
                            QStringLiteral("Magnification, 1 to 10 (default 1)."),
                            QStringLiteral("N")};
    QCommandLineOption Gaps{
        QStringLiteral("gaps"),
        QStringLiteral("Line gap and character gap, as in the spacing box: h stands for "
                       "the glyph height, w for the glyph width (default \"h,1\")."),
        QStringLiteral("TEXT")};
    QCommandLineOption Left{QStringLiteral("left"),
                            QStringLiteral("Left margin in pixels (default 3)."),
                            QStringLiteral("N")};
    QCommandLineOption Upper{QStringLiteral("upper"),
                             QStringLiteral("Upper margin in pixels (default 3)."),
                             QStringLiteral("N")};
    QCommandLineOption NoIndents{QStringLiteral("no-indents"), QStringLiteral("Gaps count as 0.")};
    QCommandLineOption Fore{QStringLiteral("fore"),
                            QStringLiteral("Colour that tints FNT fonts (default FFFFFF)."),
                            QStringLiteral("RRGGBB")};
    QCommandLineOption Back{QStringLiteral("back"),
                            QStringLiteral("Background colour (default 000000)."),
                            QStringLiteral("RRGGBB")};
    QCommandLineOption Size{
        QStringLiteral("size"),
        QStringLiteral("The picture's size before zoom, as in the window: the zoom "
                       "enlarges and crops (default 453x293)."),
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
    if (request.Zoom < 1 || request.Zoom > 10) {
        return UsageError{QStringLiteral("--zoom: %1 is not from 1 to 10").arg(request.Zoom)};
    }
    return request;
}

QString KindName(qint16 kind) {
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
Result<QString> ReadDocument(const QString& input, QIODevice& standardInput) {
    if (input.isEmpty() || input == QStringLiteral("-")) {
        const QByteArray bytes = standardInput.readAll();
        return TextFile::JoinAsDocument(TextFile::SplitLines(TextFile::Decode(bytes)));
    }
    const Result<QStringList> lines = TextFile::ReadLines(input);
    if (!lines) return lines.Error();
    return TextFile::JoinAsDocument(lines.Value());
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

// The picture exactly as the window shows and saves it, at the asked size.
Result<QImage> RenderAsWindow(const QString& text, const FontRecord& font,
                              const RenderSettings& settings, const Request& request) {
    RenderSurfaces surfaces;
    surfaces.Picture2.Resize(static_cast<int>(request.Width), static_cast<int>(request.Height));
    surfaces.Picture2.SetBackColor(settings.BackColor);
    if (const auto failure = RenderText(text, font, settings, surfaces)) return *failure;
    return surfaces.Picture2.Image();
}

// A PNG picture is made whole in memory (Qt's writer takes whole pictures),
// with its background transparent when asked for.
Result<QImage> RenderPng(const QString& text, const FontRecord& font,
                         const RenderSettings& settings, const Request& request) {
    if (!request.Fit &&
        request.Width * request.Height > FittedRender::kMaxPictureBytes / qint64(sizeof(QRgb))) {
        return Failure{kOutOfMemory,
                       QStringLiteral("a PNG picture of %1 x %2 pixels would take more than %3 "
                                      "bytes (BMP pictures of any size are written band by band)")
                           .arg(request.Width)
                           .arg(request.Height)
                           .arg(FittedRender::kMaxPictureBytes)};
    }
    const Result<QImage> picture = request.Fit ? FittedRender::Render(text, font, settings)
                                               : RenderAsWindow(text, font, settings, request);
    if (!picture || !request.Transparent) return picture;
    // The strip the picture was just drawn with, read once more for the mask.
    const Result<QImage> strip = StripPicture::Load(font);
    if (!strip) return strip.Error();
    const QImage mask =
        request.Fit ? TransparencyMask::OfFittedPicture(text, strip.Value(), font, settings)
                    : TransparencyMask::OfWindowPicture(TextLayout::Build(text, font, settings),
                                                        strip.Value(), font, settings,
                                                        picture.Value().size());
    if (mask.size() != picture.Value().size()) {
        return Failure{kOutOfMemory, QStringLiteral("not enough memory for the transparency of "
                                                    "a picture of %1 x %2 pixels")
                                         .arg(picture.Value().width())
                                         .arg(picture.Value().height())};
    }
    return TransparencyMask::Apply(picture.Value(), mask);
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
    if (!text) return fail(text.Error().Description);
    if (request.WarnMissing) {
        const QList<char32_t> missing = MissingGlyphs::Find(text.Value(), state.CurrentFont);
        if (!missing.isEmpty()) {
            err << kProgram << ": " << missing.size()
                << (missing.size() == 1 ? " character" : " characters") << " not in the font \""
                << state.CurrentFont.Name << "\": " << MissingGlyphs::FullList(missing) << '\n';
            err.flush();
        }
    }

    const auto cannotMake = [&](const Failure& failure) {
        return fail(QStringLiteral("cannot make %1: %2").arg(request.Output, failure.Description));
    };
    if (PictureFormat::FromFileName(request.Output) == PictureFormat::kPng) {
        const Result<QImage> picture =
            RenderPng(text.Value(), state.CurrentFont, settings, request);
        if (!picture) return cannotMake(picture.Error());
        if (const auto failure = Surface::SavePicture(picture.Value(), request.Output, "png")) {
            return fail(failure->Description);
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
    const bool large = request.Width * request.Height * qint64(sizeof(QRgb)) > streamAboveBytes_;
    if (request.Fit || large) {
        const Result<BandedRender> render =
            request.Fit ? FittedRender::Prepare(text.Value(), state.CurrentFont, settings)
                        : BandedRender::ForWindow(text.Value(), state.CurrentFont, settings,
                                                  request.Width, request.Height);
        if (!render) return cannotMake(render.Error());
        if (const auto failure = render.Value().CheckWritable()) return cannotMake(*failure);
        if (const auto failure = render.Value().SaveBmp(request.Output)) {
            return fail(failure->Description);
        }
        return kSuccess;
    }
    const Result<QImage> picture =
        RenderAsWindow(text.Value(), state.CurrentFont, settings, request);
    if (!picture) return cannotMake(picture.Error());
    if (const auto failure = Surface::SavePicture(picture.Value(), request.Output)) {
        return fail(failure->Description);
    }
    return kSuccess;
}

}  // namespace glyphoria
