// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "cli/RenderRequest.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include "base/NumberText.h"
#include "cli/OutputTarget.h"
#include "fonts/LetteringText.h"
#include "fonts/PictureSize.h"
#include "render/Zoom.h"

namespace glyphoria::cli {

namespace {

// Turns the arguments of glyphoria-render into a RenderRequest or one kBadUsage failure, and
// builds the help from the same table of options. ParseRequest lets Qt's parser split the
// arguments, settles the font folders and an action such as --help, and goes on to the source,
// output and look of a picture only when no action was asked for. The readers share one contract:
// they write what they read into the request and return either nothing or the fault found. The
// first fault reported ends the parse, and the partly filled request is dropped with it.
// ReadOutput relies on the inputs ReadSources has stored.
constexpr int kMaxTabSize = RenderSettings::kMaxTabSize;

// Without `value` the option is a plain flag; with it the option needs an argument, and `value` is
// the placeholder the help shows for it. The longest name goes last in `names`, because
// OptionFault quotes the last one.
QCommandLineOption Option(const QStringList& names, const QString& description,
                          const QString& value = {}) {
    return QCommandLineOption(names, description, value);
}

// A --bmp-bits value as the option writes it.
QString BmpBitsName(int bits) {
    return bits == BmpForm::kAuto ? QStringLiteral("auto") : QString::number(bits);
}

// A colour as the options write it: RRGGBB.
QString HexColour(Colour colour) {
    // The mask keeps the low 24 bits, so whatever ToRgb holds above them cannot lengthen the text.
    // The field is six digits wide and filled with zeros: 0x00FF is written 0000FF, not FF. Qt
    // gives hexadecimal digits in lower case, hence the toUpper.
    return QStringLiteral("%1").arg(ToRgb(colour) & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

// Every option, in the order --help lists them.
struct Options {
    // Each member is both the definition given to the parser and the key the readers look values
    // up with. The parser finds an option by its name, so the defaults quoted in these
    // descriptions are text only: none is registered with Qt, and an absent option yields an empty
    // value.
    QCommandLineOption Output =
        Option({"o", "output"},
               "The picture to write, \"-\" for standard output. Its extension, .bmp or .png (any "
               "letter case), gives the format unless --format does. With several pictures a "
               "pattern: {name} stands for the input's name without its extension (or the name "
               "column of --lines), {n} for its number.",
               "PATH");
    QCommandLineOption Format =
        Option({"format"}, "bmp or png: the format whatever the output's name.", "FORMAT");
    QCommandLineOption Text = Option({"text"}, "Typeset this text instead of a file's.", "TEXT");
    QCommandLineOption Lines =
        Option({"lines"},
               "Make one picture of each line of FILE that is not empty. A line \"name<Tab>text\" "
               "names its picture ({name}); {n} is the line's number in the file.",
               "FILE");
    QCommandLineOption Fonts = Option(
        {"fonts"},
        "Read the fonts of this folder only (default: the program's own fonts and the user's).",
        "DIR");
    QCommandLineOption Font = Option(
        {"f", "font"}, "A font by name (letter case ignored) or by catalogue position (default 1).",
        "NAME|N");
    // Inside this struct the member Zoom hides the class of that name, so the limits have to be
    // reached through glyphoria::Zoom. The check in ReadLook uses the same class, which keeps the
    // printed range and the accepted one together.
    QCommandLineOption Zoom = Option({"zoom"},
                                     QStringLiteral("Magnification, %1 to %2 (default %3).")
                                         .arg(glyphoria::Zoom::kMin)
                                         .arg(glyphoria::Zoom::kMax)
                                         .arg(start::kZoom),
                                     "N");
    QCommandLineOption Gaps =
        Option({"gaps"},
               QStringLiteral("Line gap and character gap, as in the spacing box: h stands for the "
                              "glyph height, w for the glyph width (default \"%1\").")
                   .arg(QString::fromUtf16(start::kSpacingText)),
               "TEXT");
    QCommandLineOption Left = Option(
        {"left"}, QStringLiteral("Left margin in pixels (default %1).").arg(start::kMargin), "N");
    QCommandLineOption Upper = Option(
        {"upper"}, QStringLiteral("Upper margin in pixels (default %1).").arg(start::kMargin), "N");
    QCommandLineOption NoIndents = Option({"no-indents"}, "Gaps count as 0.");
    QCommandLineOption Proportional = Option(
        {"proportional"},
        "The font's own spacing where it has metrics (advances, offsets, kerning, baseline); "
        "else each glyph advances by its inked columns and the character gap instead of the "
        "whole cell, a space by half a cell.");
    // The limit printed here is the constant that ReadLook passes to ReadCount, so a new maximum
    // changes the help and the check at once.
    QCommandLineOption TabSize =
        Option({"tab-size"},
               QStringLiteral("A tab advances to the next multiple of N character cells, N from "
                              "1 to %1 (default %2).")
                   .arg(kMaxTabSize)
                   .arg(start::kTabSize),
               "N");
    QCommandLineOption Wrap =
        Option({"wrap"},
               "Break lines at spaces and after hyphens so that none is wider than N pixels (a "
               "word longer than that breaks between characters); \"picture\": the picture's "
               "width less the two side margins. 0, the default: the text's lines as they are. "
               "With --fit the picture is N pixels wide plus the margins.",
               "N|picture");
    QCommandLineOption Align =
        Option({"align"},
               "left (the default), centre or right: each line within the wrap width, or "
               "without --wrap within the widest line. A centred line's odd pixel goes to its "
               "right.",
               "WHERE");
    QCommandLineOption Kern =
        Option({"kern"},
               "auto: with --proportional, bring each pair of neighbouring glyphs together until "
               "one empty pixel is left between their inks (in the same row and diagonally), "
               "never closer than half the narrower glyph; the font's own kerning pairs come "
               "first. off (the default): no kerning by the ink.",
               "auto|off");
    QCommandLineOption Outline =
        Option({"outline"},
               QStringLiteral("A ring around the ink, WIDTH pixels wide (default 1, up to %1), "
                              "grown through the 8 neighbours of each pixel or, with ,4, the 4 "
                              "beside it: --outline black,1,8. Made on the picture's pixels "
                              "before the zoom; the glyphs keep their colours.")
                   .arg(RenderSettings::kMaxOutline),
               "COLOUR[,WIDTH][,4|8]");
    QCommandLineOption Shadow =
        Option({"shadow"},
               QStringLiteral("The lettering (ink and outline) again, DX pixels right and DY "
                              "down (up to %1 either way), under it: --shadow gray,1,1.")
                   .arg(RenderSettings::kMaxShadow),
               "COLOUR,DX,DY");
    QCommandLineOption Fore = Option(
        {"fore"},
        QStringLiteral("Colour that tints FNT fonts: RRGGBB, #RRGGBB, #RGB or a name such as "
                       "orange (default %1).")
            .arg(HexColour(start::kForeColor)),
        "COLOUR");
    QCommandLineOption Back =
        Option({"back"},
               QStringLiteral("Background colour, written as for --fore (default %1).")
                   .arg(HexColour(start::kBackColor)),
               "COLOUR");
    QCommandLineOption Size = Option(
        {"size"},
        QStringLiteral("The picture's size before zoom, as in the window: the zoom enlarges and "
                       "crops (default %1x%2).")
            .arg(start::kPictureWidth)
            .arg(start::kPictureHeight),
        "WxH");
    QCommandLineOption Fit =
        Option({"fit"},
               "Size the picture to the text, margins on all four sides; the zoom enlarges the "
               "whole picture.");
    QCommandLineOption Transparent =
        Option({"transparent"},
               "Make the background transparent in a PNG picture: the cleared picture and every "
               "key-colour pixel of the glyphs. BMP pictures stay opaque.");
    QCommandLineOption PngLevel = Option(
        {"png-level"},
        QStringLiteral("PNG compression, %1 (none, fastest) to %2 (smallest file); default %3.")
            .arg(PngOptions::kMinLevel)
            .arg(PngOptions::kMaxLevel)
            .arg(PngOptions::kDefaultLevel),
        "N");
    // The default is taken from a freshly made RenderRequest, so the help follows the struct if
    // its initial depth changes. BmpBitsName is needed for that, since the default could become
    // kAuto, which has to read as a word. The depths ReadBmpBits accepts are written out there and
    // must be kept in step with this list.
    QCommandLineOption BmpBits = Option(
        {"bmp-bits"},
        QStringLiteral("BMP pixels: %1 (default), or a palette of 1, 4 or 8 bits that holds "
                       "every colour the picture can show; auto: the fewest bits that do, %2 "
                       "when no palette does.")
            .arg(BmpBitsName(RenderRequest().BmpBits))
            .arg(BmpForm::kDirectBits),
        QStringLiteral("auto|1|4|8|%1").arg(BmpForm::kDirectBits));
    QCommandLineOption WarnMissing =
        Option({"warn-missing"},
               "Name on standard error the characters of the text that the font cannot draw; the "
               "picture is made all the same.");
    QCommandLineOption Quiet =
        Option({"q", "quiet"},
               "Show no progress line: a run of more than about two seconds otherwise shows "
               "the rows or pictures done on standard error, when that is a terminal.");
    // The lowest count accepted is 1, although 0 is the request's own mark for choosing the number
    // of threads itself. That choice is made by leaving the option out; --threads 0 is refused.
    QCommandLineOption Threads =
        Option({"threads"},
               "Threads that draw and compress (default: as many as pay, up to the processors "
               "this process may use).",
               "N");
    QCommandLineOption ListFonts =
        Option({"list-fonts"},
               "Print the catalogue (position, name, cell size, type, character count, fonts "
               "folder) and exit.");
    QCommandLineOption Json =
        Option({"json"},
               "With --list-fonts: print it as JSON, one object a font with its name, folder, "
               "cell size, type, compare mode, character count and characters.");
    QCommandLineOption CheckFonts =
        Option({"check-fonts"},
               "Check every font's glyph strip, one line a font (OK, or each problem), and exit; "
               "the exit status is 1 when any font has a problem.");
    // Help and Version are ordinary options here rather than the parser's built-in ones, so that
    // they come back through ReadAction as actions and the caller decides where the text is
    // printed.
    QCommandLineOption Help = Option({"h", "help"}, "Show this help and exit.");
    QCommandLineOption Version = Option({"v", "version"}, "Show the program's version and exit.");

    void AddTo(QCommandLineParser& parser) const {
        parser.setApplicationDescription(
            "Typesets a text with a Glyphoria bitmap font and writes the picture.");
        // A new member of the struct must be added to this list too: an option missing from it is
        // unknown to the parser, and a command line that uses it fails to parse. The position in
        // the list is the position in the help.
        parser.addOptions({Output,     Format,      Text,   Lines,   Fonts,       Font,
                           Zoom,       Gaps,        Left,   Upper,   NoIndents,   Proportional,
                           TabSize,    Wrap,        Align,  Kern,    Outline,     Shadow,
                           Fore,       Back,        Size,   Fit,     Transparent, PngLevel,
                           BmpBits,    WarnMissing, Quiet,  Threads, ListFonts,   Json,
                           CheckFonts, Help,        Version});
        // This only describes the files for the help text. It sets no limit on how many are given;
        // ReadSources takes them as they come.
        parser.addPositionalArgument("files", "The texts to render; standard input when - or none.",
                                     "[FILE...]");
    }
};

constexpr const char* kUsageLine = "Usage: glyphoria-render [options] [FILE...]";

// The leading line break sets the examples apart from the option list that Qt ends just before.
// The exit statuses are written out as digits, so they have to be changed by hand along with
// RenderCommand::ExitCode.
constexpr const char* kHelpEnd =
    "\nExamples:\n"
    "  glyphoria-render -f \"Candy 8x12\" --zoom 3 --fit -o banner.png notes.txt\n"
    "  glyphoria-render --text HELLO --format png -o - > hello.png\n"
    "  glyphoria-render --fit --lines labels.txt -o 'out/{name}.png'\n"
    "  glyphoria-render --fit --wrap 160 --align centre --proportional -o para.png notes.txt\n"
    "\nExit status: 0 when every picture was made, 1 when a font, an input or an output\n"
    "failed (each failure is one line on standard error), 2 for a wrong command line.\n";

// Builds the message from the last of the option's names, which in the table is the long one: a
// fault of -o is reported as "--output: ..." whichever form the user typed.
Failure OptionFault(const QCommandLineOption& option, const QString& what) {
    return Failure{kBadUsage, QStringLiteral("--%1: %2").arg(option.names().last(), what)};
}

// An absent option is no fault and leaves `value` alone, which is how the request's initial values
// survive as defaults. ToInt16 supplies the wording of the error. The only range applied here is
// that of 16 bits, so a narrower one, such as the zoom's, is for the caller to check.
std::optional<Failure> ReadNumber(const QCommandLineParser& parser,
                                  const QCommandLineOption& option, qint16& value) {
    if (!parser.isSet(option)) return std::nullopt;
    const Result<qint16> number = NumberText::ToInt16(parser.value(option));
    if (!number) return OptionFault(option, number.Error().Description);
    value = number.Value();
    return std::nullopt;
}

// A whole number from `low` to `high`, written in digits.
std::optional<Failure> ReadCount(const QCommandLineParser& parser, const QCommandLineOption& option,
                                 int low, int high, int& value) {
    if (!parser.isSet(option)) return std::nullopt;
    bool digits = false;
    const int number = parser.value(option).toInt(&digits);
    // toInt clears `digits` for text that is no number and for one too large for an int, so the
    // comparisons only decide about real values. With the limits 1 and 256, "300" converts but is
    // refused as above `high`, while "2.5" already fails to convert. Both limits are themselves
    // allowed.
    if (!digits || number < low || number > high) {
        return OptionFault(option, QStringLiteral("\"%1\" is not a whole number from %2 to %3")
                                       .arg(parser.value(option))
                                       .arg(low)
                                       .arg(high));
    }
    value = number;
    return std::nullopt;
}

// The parsed colour is written only on success, so a mistyped one leaves the initial colour in
// place and comes back as a fault quoting the text as typed.
std::optional<Failure> ReadColour(const QCommandLineParser& parser,
                                  const QCommandLineOption& option, Colour& value) {
    if (!parser.isSet(option)) return std::nullopt;
    const std::optional<Colour> colour = ParseColour(parser.value(option));
    if (!colour) {
        return OptionFault(option,
                           QStringLiteral("\"%1\" is not a colour (RRGGBB, #RRGGBB, #RGB or a "
                                          "colour name)")
                               .arg(parser.value(option)));
    }
    value = *colour;
    return std::nullopt;
}

std::optional<Failure> ReadSize(const QCommandLineParser& parser, const QCommandLineOption& option,
                                RenderRequest& request) {
    if (!parser.isSet(option)) return std::nullopt;
    // Sizes a picture file cannot hold are refused when the picture is made.
    const std::optional<PictureSize> size = PictureSize::Parse(parser.value(option));
    if (!size) {
        return OptionFault(
            option,
            QStringLiteral("\"%1\" is not a size WxH of at least 1x1").arg(parser.value(option)));
    }
    // Width and height are stored together after the whole text has parsed, so the request cannot
    // end up with one new side and one default side.
    request.Width = size->Width;
    request.Height = size->Height;
    return std::nullopt;
}

// Compares text, not numbers: the value must be spelt exactly as the depth is written, so "8" is
// taken and "08" is refused. Letter case matters only for "auto" and is removed first. The error
// quotes the value as typed, not the lowered copy.
std::optional<Failure> ReadBmpBits(const QCommandLineParser& parser,
                                   const QCommandLineOption& option, int& bits) {
    if (!parser.isSet(option)) return std::nullopt;
    const QString text = parser.value(option).toLower();
    if (text == QStringLiteral("auto")) {
        bits = BmpForm::kAuto;
        return std::nullopt;
    }
    for (const int depth : {1, 4, 8, 24}) {
        if (text == QString::number(depth)) {
            bits = depth;
            return std::nullopt;
        }
    }
    return OptionFault(
        option, QStringLiteral("\"%1\" is none of auto, 1, 4, 8 and 24").arg(parser.value(option)));
}

// Where the text comes from: files, --text or --lines, one of them.
std::optional<Failure> ReadSources(const QCommandLineParser& parser, const Options& options,
                                   RenderRequest& request) {
    // A lone "-" counts as a positional argument for Qt, so standard input appears in this list
    // like a file name. An empty list is kept as it is and stands for standard input as well.
    request.Inputs = parser.positionalArguments();
    // Text is an optional so that --text with an empty argument still counts as a source:
    // has_value is then true, and the program does not fall back to standard input.
    if (parser.isSet(options.Text)) request.Text = parser.value(options.Text);
    request.LinesFile = parser.value(options.Lines);
    // Counts the kinds of source, not the texts: three files make 1, a file together with --text
    // makes 2 and is refused. No source at all makes 0, which is allowed. For --lines the option
    // itself is asked, not LinesFile, so that an empty file name is counted too.
    const int sources = int(!request.Inputs.isEmpty()) + int(request.Text.has_value()) +
                        int(parser.isSet(options.Lines));
    if (sources > 1) {
        return Failure{kBadUsage,
                       QStringLiteral("give the text one way: files, --text or --lines")};
    }
    // An empty name must stop here, because Batch and the code after it recognise --lines by
    // LinesFile not being empty. Let through, the request would look as if no source had been
    // given.
    if (parser.isSet(options.Lines) && request.LinesFile.isEmpty()) {
        return OptionFault(options.Lines, QStringLiteral("no file named"));
    }
    // Standard input is used up by the first reading, so a second "-" would have nothing left to
    // typeset. "- a.txt" passes, "- a.txt -" does not.
    if (request.Inputs.count(QStringLiteral("-")) > 1) {
        return Failure{kBadUsage, QStringLiteral("standard input (-) can be read only once")};
    }
    return std::nullopt;
}

// The output and its format.
std::optional<Failure> ReadOutput(const QCommandLineParser& parser, const Options& options,
                                  RenderRequest& request) {
    request.Output = parser.value(options.Output);
    // Covers both a missing -o and one with an empty argument. ParseRequest returns before this
    // for the actions, so listing or checking fonts needs no output.
    if (request.Output.isEmpty())
        return Failure{kBadUsage, QStringLiteral("no output picture: give -o PATH")};
    const OutputTarget::Kind target = OutputTarget::Of(request.Output);
    // Batch looks at the inputs and the lines file, so ReadSources must have run by now. Any
    // --lines request counts as several pictures, even if its file turns out to hold one line.
    if (request.Batch() && target == OutputTarget::Kind::StandardOutput) {
        return OptionFault(options.Output, QStringLiteral("several pictures cannot all go to "
                                                          "standard output"));
    }
    // Pictures made and kept nowhere need no names of their own.
    if (request.Batch() && target != OutputTarget::Kind::Discarded &&
        !request.Output.contains(QStringLiteral("{name}")) &&
        !request.Output.contains(QStringLiteral("{n}"))) {
        return OptionFault(options.Output,
                           QStringLiteral("several pictures need a name pattern with {name} or "
                                          "{n}, such as 'out/{name}.png'"));
    }
    // An explicit format settles the matter and returns before the extension is looked at. That is
    // why "-o picture.dat --format png" is accepted, while the same name without --format is
    // refused below.
    if (parser.isSet(options.Format)) {
        const QString format = parser.value(options.Format).toLower();
        if (format != QStringLiteral("bmp") && format != QStringLiteral("png")) {
            return OptionFault(
                options.Format,
                QStringLiteral("\"%1\" is neither bmp nor png").arg(parser.value(options.Format)));
        }
        request.Format =
            format == QStringLiteral("png") ? PictureFormat::kPng : PictureFormat::kBmp;
        return std::nullopt;
    }
    // Standard output and discarded pictures have no extension to judge by, so the request keeps
    // its initial format.
    if (target != OutputTarget::Kind::File) return std::nullopt;  // BMP
    // The suffix is what follows the last dot, in lower case, so "a.b.PNG" gives "png". A pattern
    // is judged the same way: "out/{name}.png" passes, "out/{name}" has no suffix and is refused.
    // The check comes before FromFileName so that it is asked only about the two known endings.
    const QString extension = QFileInfo(request.Output).suffix().toLower();
    if (extension != QStringLiteral("bmp") && extension != QStringLiteral("png")) {
        return OptionFault(options.Output,
                           QStringLiteral("\"%1\" ends in neither .bmp nor .png; name the format "
                                          "with --format")
                               .arg(request.Output));
    }
    request.Format = PictureFormat::FromFileName(request.Output);
    return std::nullopt;
}

// The wrap width and the alignment.
std::optional<Failure> ReadLettering(const QCommandLineParser& parser, const Options& options,
                                     RenderRequest& request) {
    // Each part below is read only when its option is set, so the request's initial values stand
    // for the rest. The parts are handled in turn and the first fault returns at once, leaving
    // later options unread.
    if (parser.isSet(options.Wrap)) {
        const Result<qint32> width = LetteringText::ParseWrapWidth(parser.value(options.Wrap));
        if (!width) return OptionFault(options.Wrap, width.Error().Description);
        request.WrapWidth = width.Value();
    }
    if (parser.isSet(options.Align)) {
        const auto align = LetteringText::ParseAlignment(parser.value(options.Align));
        if (!align) {
            return OptionFault(options.Align, QStringLiteral("\"%1\" is not left, centre or right")
                                                  .arg(parser.value(options.Align)));
        }
        request.Align = *align;
    }
    if (parser.isSet(options.Kern)) {
        const QString kern = parser.value(options.Kern).toLower();
        if (kern != u"auto" && kern != u"off") {
            return OptionFault(
                options.Kern,
                QStringLiteral("\"%1\" is neither auto nor off").arg(parser.value(options.Kern)));
        }
        // The test above has let through only "auto" and "off", so anything that is not "auto"
        // here means off.
        request.AutoKern = kern == u"auto";
    }
    if (parser.isSet(options.Outline)) {
        const auto outline = LetteringText::ParseOutline(parser.value(options.Outline));
        if (!outline) return OptionFault(options.Outline, outline.Error().Description);
        request.Outline = outline.Value();
    }
    if (parser.isSet(options.Shadow)) {
        const auto shadow = LetteringText::ParseShadow(parser.value(options.Shadow));
        if (!shadow) return OptionFault(options.Shadow, shadow.Error().Description);
        request.Shadow = shadow.Value();
    }
    return std::nullopt;
}

// How the picture looks: font, gaps, margins, colours, size.
std::optional<Failure> ReadLook(const QCommandLineParser& parser, const Options& options,
                                RenderRequest& request) {
    // The font and the gaps are stored as typed, with no check here: whether the font exists, or
    // the gap text makes sense, cannot be reported as a fault of this function.
    if (parser.isSet(options.Font)) request.Font = parser.value(options.Font);
    if (parser.isSet(options.Gaps)) request.Spacing = parser.value(options.Gaps);
    // Unlike the valued options, the flags are assigned outright: an absent flag stores false over
    // whatever the request started with.
    request.NoIndents = parser.isSet(options.NoIndents);
    request.Proportional = parser.isSet(options.Proportional);
    request.Fit = parser.isSet(options.Fit);
    request.Transparent = parser.isSet(options.Transparent);
    request.WarnMissing = parser.isSet(options.WarnMissing);
    request.Quiet = parser.isSet(options.Quiet);
    // Asks the parser whether --size was given, because Width and Height always hold values and
    // cannot tell a typed size from the default one.
    if (request.Fit && parser.isSet(options.Size)) {
        return Failure{kBadUsage, QStringLiteral("--fit and --size exclude each other")};
    }
    // The braces call every reader, from left to right, before the loop looks at the first result.
    // So all the valid values are stored even when one is wrong, and with several faults the
    // earliest in this list is reported: for a bad --zoom and a bad --align, the zoom.
    for (const auto& fault : {ReadNumber(parser, options.Zoom, request.Zoom),
                              ReadNumber(parser, options.Left, request.LeftMargin),
                              ReadNumber(parser, options.Upper, request.UpperMargin),
                              ReadColour(parser, options.Fore, request.ForeColor),
                              ReadColour(parser, options.Back, request.BackColor),
                              ReadSize(parser, options.Size, request),
                              ReadCount(parser, options.TabSize, 1, kMaxTabSize, request.TabSize),
                              ReadCount(parser, options.PngLevel, PngOptions::kMinLevel,
                                        PngOptions::kMaxLevel, request.PngLevel),
                              ReadBmpBits(parser, options.BmpBits, request.BmpBits),
                              ReadCount(parser, options.Threads, 1, 256, request.Threads),
                              ReadLettering(parser, options, request)}) {
        if (fault) return fault;
    }
    // A value that Clamp would change lies outside the range. It is refused rather than quietly
    // adjusted. The test follows the loop because the zoom must have been read by then, and an
    // unreadable one has already returned its own error.
    if (request.Zoom != glyphoria::Zoom::Clamp(request.Zoom)) {
        return OptionFault(options.Zoom, QStringLiteral("%1 is not from %2 to %3")
                                             .arg(request.Zoom)
                                             .arg(glyphoria::Zoom::kMin)
                                             .arg(glyphoria::Zoom::kMax));
    }
    return std::nullopt;
}

// The action asked for, when it is not a picture.
std::optional<RenderRequest::Action> ReadAction(const QCommandLineParser& parser,
                                                const Options& options) {
    // The order decides when several actions are given: --help wins over --version, then
    // --check-fonts over --list-fonts. Nothing returned means that a picture is wanted.
    if (parser.isSet(options.Help)) return RenderRequest::Action::Help;
    if (parser.isSet(options.Version)) return RenderRequest::Action::Version;
    if (parser.isSet(options.CheckFonts)) return RenderRequest::Action::CheckFonts;
    if (parser.isSet(options.ListFonts)) return RenderRequest::Action::ListFonts;
    return std::nullopt;
}

}  // namespace

Result<RenderRequest> ParseRequest(const QStringList& arguments,
                                   const QString& applicationDirectory) {
    QCommandLineParser parser;
    const Options options;
    options.AddTo(parser);
    // parse reports a fault through its result, whereas Qt's process would print the message and
    // end the program itself. Unknown options and missing arguments are caught here, ahead of any
    // action, so even --help fails beside a misspelt option.
    if (!parser.parse(arguments)) return Failure{kBadUsage, parser.errorText()};
    RenderRequest request;
    // Settled before the actions are looked at, because listing and checking the fonts need the
    // folders too and return a few lines further down.
    request.Fonts = parser.isSet(options.Fonts) ? FontFolders(parser.value(options.Fonts))
                                                : FontFolders::ForProgram(applicationDirectory);
    request.Json = parser.isSet(options.Json);
    // An action returns with the picture's options unread. "--list-fonts" therefore works without
    // -o, and a bad --zoom beside it goes unreported.
    if (const auto action = ReadAction(parser, options)) {
        request.What = *action;
        return request;
    }
    // Reached only when no action was given, so this refuses --json on a command line that asks
    // for a picture.
    if (request.Json) return OptionFault(options.Json, QStringLiteral("goes with --list-fonts"));
    // The three readers have the same signature so that they can stand in one list. Unlike the
    // list in ReadLook, this one holds the functions, not their results: each is called in its
    // turn, and a fault keeps the later ones from running. ReadSources has to stay ahead of
    // ReadOutput.
    for (const auto read : {ReadSources, ReadOutput, ReadLook}) {
        if (auto fault = read(parser, options, request)) return *fault;
    }
    return request;
}

// Uses a parser of its own that is filled with the options but given no arguments, so the help
// does not depend on what the user typed.
QString HelpText() {
    QCommandLineParser parser;
    Options().AddTo(parser);
    QString text = parser.helpText();
    // Qt names the program by the path it was started from; the help names it
    // as users type it.
    const qsizetype firstLineEnd = text.indexOf(u'\n');
    // Replaces the characters before the first line break and leaves the break itself, so the
    // description that follows still starts on its own line.
    text.replace(0, firstLineEnd, QString::fromLatin1(kUsageLine));
    return text + QString::fromLatin1(kHelpEnd);
}

// Hands the text on to LetteringText, so that --fore, --back and callers from outside go by one
// set of rules for colours.
std::optional<Colour> ParseColour(const QString& text) { return LetteringText::ParseColour(text); }

}  // namespace glyphoria::cli
