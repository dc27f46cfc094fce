// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "cli/FontSubcommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/CharacterCount.h"
#include "base/TextFile.h"
#include "files/OutputFile.h"
#include "files/OutputFileSet.h"
#include "fontio/BakedLettering.h"
#include "fontio/BdfWriter.h"
#include "fontio/BmFontWriter.h"
#include "fontio/CellCut.h"
#include "fontio/CharacterChart.h"
#include "fontio/FontFolderReader.h"
#include "fontio/FontFolderWriter.h"
#include "fontio/FontImport.h"
#include "fontio/LicenceNotice.h"
#include "fontio/PictureInput.h"
#include "fontio/SheetReader.h"
#include "fonts/FontLoader.h"
#include "fonts/FontShapeFile.h"
#include "fonts/LetteringText.h"
#include "fonts/SharedState.h"
#include "picturefiles/PictureReader.h"
#include "render/FontKerning.h"
#include "render/PngBandWriter.h"

namespace glyphoria::cli {

namespace {

// Carries out the subcommands of glyphoria-font, each from its argument list to an exit code: 0
// done, 1 failed, 2 bad usage. A command describes its options, lets Parse deal with help and
// mistakes, checks the option values, and only then loads fonts or pictures. The two imports build
// a GlyphSet and end in Finish, which writes the font folder; the others begin from a catalogue
// font found by CatalogueFont. Helpers that return an empty optional after a mistake have already
// reported it, so their callers just return the code. Options are often looked up again by name,
// so those strings must match their declarations.
QCommandLineOption FontsOption() {
    return {QStringLiteral("fonts"),
            QStringLiteral("Use the fonts in this folder only (default: the catalogue)."),
            QStringLiteral("DIR")};
}

// Both imports offer this option, and Destination reads it back by the name "to".
QCommandLineOption ToOption() {
    return {QStringLiteral("to"),
            QStringLiteral("Make the font folder in this folder (default: your fonts folder)."),
            QStringLiteral("DIR")};
}

QCommandLineOption NameOption() {
    return {QStringLiteral("name"), QStringLiteral("The font's name: its folder's name."),
            QStringLiteral("NAME")};
}

// It takes no value: isSet is all that is asked of it. FontConsole names this option when a
// failure says that the file exists.
QCommandLineOption ForceOption() {
    return {QStringLiteral("force"), QStringLiteral("Replace a font or file of that name.")};
}

// "W x H" or "X,Y" style pairs: two whole numbers from low to high.
std::optional<std::pair<int, int>> Pair(const QString& text, QChar separator, int low, int high,
                                        bool secondOptional = false) {
    // Splitting keeps empty parts, so "8x" gives "8" and an empty text, which toInt then refuses.
    // An empty text gives one part, and so fails too unless the second number is optional, when
    // toInt refuses it.
    const QStringList parts = text.split(separator);
    if (parts.size() > 2 || (parts.size() == 1 && !secondOptional)) return std::nullopt;
    int values[2] = {};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        // Spaces around a number are allowed, so "8 x 16" reads like "8x16". The separator itself
        // is compared with its letter case: "8X16" stays one part.
        values[i] = parts[i].trimmed().toInt(&ok);
        if (!ok || values[i] < low || values[i] > high) return std::nullopt;
    }
    // A single number counts for both: "2" gives 2 and 2.
    if (parts.size() == 1) values[1] = values[0];
    return std::pair{values[0], values[1]};
}

// The characters of a sheet in the order of its cells. Going through UCS-4 makes one entry of a
// character that takes two UTF-16 units; counted as two, it would shift the characters after it by
// one cell. Spaces and repeated characters are kept, as each stands for a cell.
QList<char32_t> CodePoints(const QString& text) {
    QList<char32_t> points;
    for (uint c : text.toUcs4()) {
        if (c != u'\r' && c != u'\n') points.append(char32_t(c));
    }
    return points;
}

// The glyphs a cut cell clipped, named by their code points.
QString ClippedNote(const QList<char32_t>& clipped, QSize cell) {
    // The list is cut so that a font with thousands of clipped glyphs still gives a readable note:
    // of 60 glyphs 50 are named, followed by "and 10 more". The count at the start of the note is
    // the full one.
    constexpr qsizetype kNamed = 50;
    if (clipped.isEmpty()) return {};
    QStringList names;
    for (qsizetype i = 0; i < clipped.size() && i < kNamed; ++i) {
        // Hexadecimal, filled with zeros to at least four digits: 0x41 becomes U+0041, while
        // 0x1F600 keeps its five digits as U+1F600.
        names.append(QStringLiteral("U+%1").arg(quint32(clipped[i]), 4, 16, QChar(u'0')).toUpper());
    }
    if (clipped.size() > kNamed)
        names.append(QStringLiteral("and %1 more").arg(clipped.size() - kNamed));
    return QStringLiteral("%1 glyphs reach outside the %2x%3 cell and lost those pixels: %4")
        .arg(clipped.size())
        .arg(cell.width())
        .arg(cell.height())
        .arg(names.join(QStringLiteral(", ")));
}

QString KindName(bool coloured) { return coloured ? QStringLiteral("PIC") : QStringLiteral("FNT"); }

// What the folder `parent/name` holds, told before --force replaces it:
// nothing when it is not there.
std::optional<QString> Replaced(const QString& parent, const QString& name) {
    const QString folder = QDir(parent).filePath(name);
    // exists follows a symbolic link and is false when the target is gone, so the link itself is
    // asked about as well. A dangling link still occupies the name.
    if (!QFileInfo(folder).exists() && !QFileInfo(folder).isSymLink()) return std::nullopt;
    const Result<FontRecord> font = FontLoader::ReadFontDescriptor(parent, name);
    if (!font) {
        // A folder that does not read as a font is no failure here: it is about to be replaced all
        // the same, and the user is told what it was and why it could not be read.
        return QStringLiteral("replaced %1, which held no font the catalogue reads (%2)")
            .arg(QDir::toNativeSeparators(folder), font.Error().WithPath());
    }
    const FontRecord& old = font.Value();
    QString names;
    // The default name is added only for a font that has a family; for the others the placeholder
    // at the end of the sentence is filled with nothing.
    if (!old.Shape.Family.isEmpty()) {
        names =
            QStringLiteral(", %1").arg(GlyphSet::DefaultName(old.Shape, old.Name, old.GlyphHeight));
    }
    return QStringLiteral("replaced the font \"%1\" in %2 (cells of %3x%4 %5, %6 characters%7)")
        .arg(old.Name, QDir::toNativeSeparators(parent))
        .arg(old.GlyphWidth)
        .arg(old.GlyphHeight)
        .arg(KindName(old.Kind != kFntFont))
        .arg(CharacterCount(old.Charset))
        .arg(names);
}

}  // namespace

FontSubcommands::FontSubcommands(const FontConsole& console, QString applicationDirectory,
                                 QString importFolder)
    : console_(console),
      applicationDirectory_(std::move(applicationDirectory)),
      importFolder_(std::move(importFolder)) {}

// Runs the parser over the arguments and settles what is common to the commands. A value is the
// exit code to return at once, after help or a usage mistake; an empty result means the command
// may go on. The caller adds its options first, since parse refuses names it does not know. On
// return without a value there are exactly `positionals` positional arguments, which is why
// callers index them without a check.
std::optional<int> FontSubcommands::Parse(QCommandLineParser& parser, const QStringList& arguments,
                                          const QString& command, int positionals) const {
    parser.addHelpOption();
    // parse, unlike process, leaves the program running after a mistake, so the message and the
    // exit code stay with the console.
    if (!parser.parse(arguments)) return console_.Usage(command, parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        QString help = parser.helpText();
        // The arguments reach the parser without the command's name, so its usage line lacks it
        // too; this puts it back, as in "import [options]".
        help.replace(QStringLiteral("[options]"), command + QStringLiteral(" [options]"));
        console_.Out() << help;
        console_.Out().flush();
        // Help is answered before the positional arguments are counted, so that "import --help"
        // works without a FILE.
        return 0;
    }
    const qsizetype given = parser.positionalArguments().size();
    if (given < positionals) return console_.Usage(command, QStringLiteral("too few arguments"));
    if (given > positionals) {
        // The first argument too many is the one named: with one expected, that is the entry at
        // index 1.
        return console_.Usage(command, QStringLiteral("unexpected argument \"%1\"")
                                           .arg(parser.positionalArguments()[positionals]));
    }
    return std::nullopt;
}

// With --fonts the named folder replaces the program's usual folders and is not added to them.
FontFolders FontSubcommands::Catalogue(const QCommandLineParser& parser) const {
    if (parser.isSet(QStringLiteral("fonts")))
        return FontFolders(parser.value(QStringLiteral("fonts")));
    return FontFolders::ForProgram(applicationDirectory_);
}

// --to goes before the import folder given to the constructor. Where neither is there, the usage
// mistake is already printed when the empty result comes back, so the caller returns 2 and adds no
// message of its own.
std::optional<QString> FontSubcommands::Destination(const QCommandLineParser& parser,
                                                    const QString& command) const {
    if (parser.isSet(QStringLiteral("to"))) return parser.value(QStringLiteral("to"));
    if (!importFolder_.isEmpty()) return importFolder_;
    console_.Usage(command, QStringLiteral("--to DIR is needed: there is no user fonts folder"));
    return std::nullopt;
}

// Makes a font folder from a font file. The checks of the command line come first, then the file
// is read, the cell is cut if asked for, and Finish writes the result. Nothing is written by this
// method itself, so a mistake found on the way leaves the destination as it was.
int FontSubcommands::Import(const QStringList& arguments) const {
    const QString command = QStringLiteral("import");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Makes a font folder from a BDF, PSF (1 or 2, gzipped or not) or BMFont text file; the "
        "format is told by the file's content. The glyphs' cell is the union of their boxes "
        "unless --clip-outliers or --cell says otherwise."));
    const QCommandLineOption clip{
        QStringLiteral("clip-outliers"),
        QStringLiteral("Cut the cell to the font's own box: its most frequent advance wide from "
                       "the pen, ascent + descent high (a monospace font's pitch); the glyphs "
                       "whose ink reaches outside it lose those pixels and are named.")};
    const QCommandLineOption cell{
        QStringLiteral("cell"),
        QStringLiteral("Cut the cell to W x H pixels, its left edge at the pen and its top row "
                       "the ascent above the baseline; glyphs are clipped as by "
                       "--clip-outliers."),
        QStringLiteral("WxH")};
    parser.addOptions({clip, cell, NameOption(), ToOption(), ForceOption()});
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The font file."),
                                 QStringLiteral("FILE"));
    if (auto done = Parse(parser, arguments, command, 1)) return *done;
    // Destination would find the same mistake, but only from Finish, after the font has been read
    // and cut. Asking here tells the user at once.
    if (!parser.isSet(QStringLiteral("to")) && importFolder_.isEmpty()) {
        return console_.Usage(command,
                              QStringLiteral("--to DIR is needed: there is no user fonts folder"));
    }
    if (parser.isSet(QStringLiteral("name"))) {
        // Only a name the user gave is checked here. A name taken from the font goes through
        // SafeName in Finish.
        if (auto problem = FontFolderWriter::NameProblem(parser.value(QStringLiteral("name")))) {
            return console_.Usage(command, QStringLiteral("--name: %1").arg(problem->English()));
        }
    }

    // Stays empty unless --cell is given; together with --clip-outliers it decides below whether
    // the glyphs are cut at all.
    std::optional<QSize> box;
    if (parser.isSet(cell)) {
        // Both options choose the cell's size, so they are refused together and neither is quietly
        // preferred.
        if (parser.isSet(clip)) {
            return console_.Usage(command, QStringLiteral("give --clip-outliers or --cell"));
        }
        const auto size = Pair(parser.value(cell), u'x', 1, 4096);
        if (!size) {
            return console_.Usage(
                command, QStringLiteral("--cell needs WxH, two whole numbers from 1 to 4096"));
        }
        box = QSize(size->first, size->second);
    }

    Result<GlyphSet> set = FontImport::Read(parser.positionalArguments()[0]);
    if (!set) return console_.Fail(set.Error());
    // With neither option the set is written with the cell it was read with, and no note about
    // clipped glyphs is needed.
    if (!box && !parser.isSet(clip)) return Finish(parser, command, set.Value());
    // The size from --cell, or else the font's own box. value_or takes a finished value, so
    // FontBox runs in both cases. The size is kept because the note on clipped glyphs names it as
    // well.
    const QSize wanted = box.value_or(CellCut::FontBox(set.Value()));
    Result<CellCut::Cut> cut = CellCut::Into(set.Value(), wanted);
    // The cut is handed a glyph set and no path, so the file's name is added to the failure here.
    if (!cut) return console_.Fail(cut.Error().InFile(parser.positionalArguments()[0]));
    return Finish(parser, command, cut.Value().Set, ClippedNote(cut.Value().Clipped, wanted));
}

int FontSubcommands::List(const QStringList& arguments) const {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Prints the catalogue, one font a line: position, name, cell size, kind, characters."));
    parser.addOption(FontsOption());
    // No positional argument is accepted: "list Basic" ends as an unexpected argument and does not
    // act as a filter.
    if (auto done = Parse(parser, arguments, QStringLiteral("list"), 0)) return *done;
    SharedState state;
    if (const auto failure = LoadFonts(Catalogue(parser), state)) {
        return console_.Fail(*failure);
    }
    QTextStream& out = console_.Out();
    // The positions count from 1, and they are the numbers FindFont accepts in place of a name.
    for (int k = 1; k <= state.FontCount(); ++k) {
        const FontRecord& font = state.Fonts[k - 1];
        out << k << '\t' << font.Name << '\t' << font.GlyphWidth << 'x' << font.GlyphHeight << '\t'
            << KindName(font.Kind != kFntFont) << '\t' << CharacterCount(font.Charset) << '\t'
            << QDir::toNativeSeparators(font.Folder) << '\n';
    }
    out.flush();
    return 0;
}

}  // namespace glyphoria::cli

namespace glyphoria::cli {

namespace {

// The catalogue entry named: by folder name, then ignoring letter case, then by position.
std::optional<int> FindFont(const SharedState& state, const QString& wanted) {
    // The whole catalogue is searched for the exact name before letter case is ignored. With
    // "mono" at 1 and "Mono" at 2, asking for "Mono" therefore gives 2; a single loop that ignored
    // case would stop at 1.
    for (int k = 1; k <= state.FontCount(); ++k) {
        if (state.Fonts[k - 1].Name == wanted) return k;
    }
    for (int k = 1; k <= state.FontCount(); ++k) {
        if (state.Fonts[k - 1].Name.compare(wanted, Qt::CaseInsensitive) == 0) return k;
    }
    // A position is tried last, so a font whose name is "3" is found by that name even when it
    // stands elsewhere. Zero, negative numbers and those past the end find nothing.
    bool number = false;
    const int position = wanted.toInt(&number);
    if (number && position >= 1 && position <= state.FontCount()) return position;
    return std::nullopt;
}

// The options of import-sheet that describe the sheet, kept together so that ImportSheet can add
// them in one call. ImportSheet uses some of these objects directly, but SheetPairs, SheetColours
// and SheetCharacters look their options up by name. A name changed here has to be changed there
// and in kSheetPairs.
struct SheetOptions {
    QCommandLineOption Cell{QStringLiteral("cell"), QStringLiteral("The cell size."),
                            QStringLiteral("WxH")};
    QCommandLineOption Spacing{QStringLiteral("spacing"),
                               QStringLiteral("Pixels between cells, across and down (default 0)."),
                               QStringLiteral("X[,Y]")};
    QCommandLineOption Offset{QStringLiteral("offset"),
                              QStringLiteral("Where the first cell starts (default 0,0)."),
                              QStringLiteral("X,Y")};
    // This option, the next one and --order are three ways to say the same thing; SheetCharacters
    // accepts one of them at most.
    QCommandLineOption Chars{QStringLiteral("chars"),
                             QStringLiteral("The characters of the cells, in reading order."),
                             QStringLiteral("TEXT")};
    QCommandLineOption CharsFile{QStringLiteral("chars-file"),
                                 QStringLiteral("A text file of the cells' characters (line "
                                                "breaks do not count)."),
                                 QStringLiteral("FILE")};
    QCommandLineOption Order{QStringLiteral("order"),
                             QStringLiteral("ascii (32 to 126, the default) or cp437 (the 256 "
                                            "codes of the PC's code page)."),
                             QStringLiteral("ORDER")};
    QCommandLineOption Key{QStringLiteral("key"),
                           QStringLiteral("The background colour (default: the top-left "
                                          "pixel's)."),
                           QStringLiteral("RRGGBB")};
    QCommandLineOption Advance{QStringLiteral("advance"),
                               QStringLiteral("Every glyph advances N pixels, written as the "
                                              "font's metrics (default: none; Proportional "
                                              "spaces the glyphs by their ink)."),
                               QStringLiteral("N")};
    // May be given together with --advance, which then serves the glyphs that the file leaves out.
    QCommandLineOption Advances{
        QStringLiteral("advances"),
        QStringLiteral("A text file of advances, a line \"CHAR ADVANCE\" each (CHAR itself or "
                       "U+XXXX); the glyphs it leaves out advance by --advance, else the cell "
                       "width."),
        QStringLiteral("FILE")};
    QCommandLineOption Type{QStringLiteral("type"),
                            QStringLiteral("PIC (colours kept) or FNT (tinted); default FNT "
                                           "when the sheet has two colours."),
                            QStringLiteral("PIC|FNT")};
};

}  // namespace

// Loads the catalogue and takes one font out of it for export, chart and kern. An empty result
// means that the failure is printed, and those callers return 1. The catalogue is loaded anew by
// each call into a state that ends with it, so the record is returned by value.
std::optional<FontRecord> FontSubcommands::CatalogueFont(const QCommandLineParser& parser,
                                                         const QString& wanted) const {
    SharedState state;
    const FontFolders folders = Catalogue(parser);
    if (const auto failure = LoadFonts(folders, state)) {
        console_.Fail(*failure);
        return std::nullopt;
    }
    const std::optional<int> number = FindFont(state, wanted);
    if (!number) {
        console_.Fail(QStringLiteral("%1: no font \"%2\" (glyphoria-font list shows them)")
                          .arg(folders.Described(), wanted));
        return std::nullopt;
    }
    return state.Fonts[*number - 1];
}

// Finds the characters of the cells from --chars, --chars-file or --order. On an empty result the
// message is printed and exitCode holds what the program should return: 2 for a mistake in the
// options, or the failure code when the characters' file could not be read. On success exitCode
// means nothing.
std::optional<QList<char32_t>> FontSubcommands::SheetCharacters(const QCommandLineParser& parser,
                                                                const QString& command,
                                                                int& exitCode) const {
    exitCode = 2;
    const bool chars = parser.isSet(QStringLiteral("chars"));
    const bool file = parser.isSet(QStringLiteral("chars-file"));
    const bool order = parser.isSet(QStringLiteral("order"));
    // Each flag counts as 0 or 1, so the sum is the number of options given. None at all is fine
    // and leads to the ascii order below.
    if (int(chars) + int(file) + int(order) > 1) {
        console_.Usage(command, QStringLiteral("give one of --chars, --chars-file and --order"));
        return std::nullopt;
    }
    if (chars) return CodePoints(parser.value(QStringLiteral("chars")));
    if (file) {
        Result<QStringList> lines = TextFile::ReadLines(parser.value(QStringLiteral("chars-file")));
        if (!lines) {
            exitCode = console_.Fail(lines.Error());  // the file, not the usage, is at fault
            return std::nullopt;
        }
        // The lines are joined with nothing between them, so a file with the lines "AB" and "CD"
        // names four cells: A, B, C, D.
        return CodePoints(lines.Value().join(QString()));
    }
    const QString name = order ? parser.value(QStringLiteral("order")) : QStringLiteral("ascii");
    auto list = SheetReader::Order(name);
    if (!list)
        console_.Usage(command,
                       QStringLiteral("--order: \"%1\" is neither ascii nor cp437").arg(name));
    // After an unknown order this is empty as well, with the usage mistake printed just before.
    return list;
}

namespace {

// The sheet's options that take two numbers, and where they go.
struct PairOption {
    const char* Name;
    QChar Separator;
    int Low;
    int High;
    // Lets one number stand for both, as Pair does it: "--spacing 2" means 2 across and 2 down.
    bool SecondOptional;
    const char* Needs;  // what the usage error says
    // Pointers to members say which fields of a layout the two numbers go to, so one loop can
    // serve the whole table.
    int SheetReader::Layout::*First;
    int SheetReader::Layout::*Second;
    // Last and with a default, so that the rows of optional settings can leave it out.
    bool Required = false;
};

// One row for each option that takes a pair. The limits stand twice in a row, as numbers for the
// check and as words in the message, and have to be changed together.
const PairOption kSheetPairs[] = {
    {"cell", u'x', 1, 4096, false, "--cell needs WxH, two whole numbers from 1 to 4096",
     &SheetReader::Layout::CellWidth, &SheetReader::Layout::CellHeight, true},
    {"spacing", u',', 0, 4096, true, "--spacing needs X or X,Y, whole numbers from 0 to 4096",
     &SheetReader::Layout::SpacingX, &SheetReader::Layout::SpacingY},
    {"offset", u',', 0, 65535, false, "--offset needs X,Y, whole numbers from 0 to 65535",
     &SheetReader::Layout::OffsetX, &SheetReader::Layout::OffsetY},
};

}  // namespace

// Fills the layout's sizes from the options in kSheetPairs and returns false once a mistake is
// printed. It stops at the first one, so the user sees one message at a time; fields set by
// earlier rows are then already changed, and the caller drops the layout.
bool FontSubcommands::SheetPairs(const QCommandLineParser& parser, const QString& command,
                                 SheetReader::Layout& layout) const {
    for (const PairOption& option : kSheetPairs) {
        const QString name = QString::fromLatin1(option.Name);
        // An optional setting that is not given keeps the layout's initial value. A required one
        // goes on even when missing: its value is then empty, Pair refuses it, and the row's
        // message is printed.
        if (!option.Required && !parser.isSet(name)) continue;
        const auto pair = Pair(parser.value(name), option.Separator, option.Low, option.High,
                               option.SecondOptional);
        if (!pair) {
            console_.Usage(command, QString::fromLatin1(option.Needs));
            return false;
        }
        // The tie refers to the two fields named by the row, so this assignment writes straight
        // into the layout: for "8x16" CellWidth becomes 8 and CellHeight 16.
        std::tie(layout.*option.First, layout.*option.Second) = *pair;
    }
    return true;
}

// Reads --key and --type into the layout, or returns false after printing the mistake. An option
// that is not given leaves its field alone, so the layout's own default stands.
bool FontSubcommands::SheetColours(const QCommandLineParser& parser, const QString& command,
                                   SheetReader::Layout& layout) const {
    if (parser.isSet(QStringLiteral("key"))) {
        const QString text = parser.value(QStringLiteral("key"));
        bool ok = false;
        const uint rgb = text.toUInt(&ok, 16);
        // The length is checked besides the number because toUInt accepts short texts: "FFF" would
        // otherwise be read as 0x000FFF, a blue-green, and not be refused.
        if (!ok || text.size() != 6) {
            console_.Usage(command, QStringLiteral("--key needs RRGGBB, six hexadecimal digits"));
            return false;
        }
        layout.Key = FromRgb(rgb);
    }
    if (parser.isSet(QStringLiteral("type"))) {
        // Upper case first, so "pic" and "fnt" are accepted too.
        const QString type = parser.value(QStringLiteral("type")).toUpper();
        if (type != u"PIC" && type != u"FNT") {
            console_.Usage(command, QStringLiteral("--type is PIC or FNT"));
            return false;
        }
        layout.Kind = type == u"PIC" ? InkColours::Kind::kColoured : InkColours::Kind::kOneColour;
    }
    return true;
}

// Puts the whole description of the sheet together from the command line. As in SheetCharacters,
// an empty result comes with its message printed and the code to return in exitCode.
std::optional<SheetReader::Layout> FontSubcommands::SheetLayout(const QCommandLineParser& parser,
                                                                const QString& command,
                                                                int& exitCode) const {
    exitCode = 2;
    SheetReader::Layout layout;
    // The second check runs only if the first succeeds, so one mistake gives one message. Both
    // look at option texts alone and therefore come before SheetCharacters, which may have to read
    // a file.
    if (!SheetPairs(parser, command, layout) || !SheetColours(parser, command, layout)) {
        return std::nullopt;
    }
    auto characters = SheetCharacters(parser, command, exitCode);
    if (!characters) return std::nullopt;
    layout.Characters = std::move(*characters);
    return layout;
}

// Makes a font folder from a picture of cells. The options and text files are read before the
// picture is loaded, so the cheap mistakes show first. Spacing follows the reading of the sheet
// because it is worked out for the glyphs that were found there.
int FontSubcommands::ImportSheet(const QStringList& arguments) const {
    const QString command = QStringLiteral("import-sheet");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Makes a font folder from a picture of cells in a grid, read left to right, top to "
        "bottom; cells entirely in the key colour are left out with their characters."));
    const SheetOptions sheet;
    parser.addOptions({sheet.Cell, sheet.Spacing, sheet.Offset, sheet.Chars, sheet.CharsFile,
                       sheet.Order, sheet.Key, sheet.Type, sheet.Advance, sheet.Advances,
                       NameOption(), ToOption(), ForceOption()});
    parser.addPositionalArgument(QStringLiteral("picture"),
                                 QStringLiteral("The sheet (BMP or PNG)."),
                                 QStringLiteral("PICTURE"));
    if (auto done = Parse(parser, arguments, command, 1)) return *done;
    // SheetPairs would refuse a missing cell size as well; asking here gives a message that says
    // the option is needed, before the other options are looked at.
    if (!parser.isSet(sheet.Cell))
        return console_.Usage(command, QStringLiteral("--cell WxH is needed"));
    int exitCode = 2;
    const std::optional<SheetReader::Layout> layout = SheetLayout(parser, command, exitCode);
    if (!layout) return exitCode;
    std::optional<int> advance;
    if (parser.isSet(sheet.Advance)) {
        bool ok = false;
        advance = parser.value(sheet.Advance).toInt(&ok);
        // toInt returns 0 when it fails, so the optional holds a number in any case and may be
        // compared; ok tells a real 0, which is allowed, from a text that is no number.
        if (!ok || *advance < 0 || *advance > 4096) {
            return console_.Usage(command,
                                  QStringLiteral("--advance needs a whole number from 0 to 4096"));
        }
    }
    QStringList advanceLines;
    if (parser.isSet(sheet.Advances)) {
        Result<QStringList> lines = TextFile::ReadLines(parser.value(sheet.Advances));
        if (!lines) return console_.Fail(lines.Error());
        // Moving the result picks the overload of Value that gives the list away, so the lines are
        // not copied.
        advanceLines = std::move(lines).Value();
    }
    const QString path = parser.positionalArguments()[0];
    Result<PixelImage> picture = PictureInput::Load(path);
    if (!picture) return console_.Fail(picture.Error());
    Result<GlyphSet> set = SheetReader::Read(picture.Value(), *layout, path);
    if (!set) return console_.Fail(set.Error());
    GlyphSet& font = set.Value();
    // A sheet with no usable cell reads without a failure but leaves nothing to write, so it is
    // stopped here before a font folder is made of it.
    if (font.Size() == 0) {
        return console_.Fail(
            QStringLiteral("%1: every cell is empty or names no drawable character").arg(path));
    }
    // Either option is enough. Without both the set keeps the shape it was read with, and no
    // advances are written for it.
    if (advance || parser.isSet(sheet.Advances)) {
        Result<FontShape> spacing =
            SheetReader::Spacing(font, advance, advanceLines, parser.value(sheet.Advances));
        if (!spacing) return console_.Fail(spacing.Error());
        font.Shape = std::move(spacing).Value();
        // Counts the glyphs that advance less than the cell's width, for the message in Finish: in
        // a cell 8 wide, advances of 5, 8 and 3 add 2. It has to follow the assignment of the
        // shape, whose advances it reads.
        for (qsizetype g = 0; g < font.Size(); ++g)
            font.Narrower += font.Shape.MetricsOf(font.Character(g)).Advance < font.Width();
    }
    return Finish(parser, command, font);
}

// The common end of both imports: settles the folder and the name, writes the font and reports
// what was done. The report comes after the write has succeeded, so a failed import prints only
// its failure. `note` is an extra line for the end of the report and is left out when empty.
int FontSubcommands::Finish(const QCommandLineParser& parser, const QString& command,
                            const GlyphSet& font, const QString& note) const {
    const std::optional<QString> destination = Destination(parser, command);
    if (!destination) return 2;
    // The user's name is taken as given; the name found in the font may not suit a folder, so it
    // is passed through SafeName.
    const QString name = parser.isSet(QStringLiteral("name"))
                             ? parser.value(QStringLiteral("name"))
                             : FontFolderWriter::SafeName(font.Name);
    const bool force = parser.isSet(QStringLiteral("force"));
    // This must run before Write, which puts the new font where the old one is; afterwards there
    // would be nothing left to describe. Without --force nothing is looked up.
    const std::optional<QString> replaced =
        force ? Replaced(*destination, name) : std::optional<QString>();
    if (auto failure = FontFolderWriter::Write(font, *destination, name, force)) {
        return console_.Fail(*failure);
    }
    QTextStream& out = console_.Out();
    if (replaced) out << *replaced << '\n';
    out << "imported " << font.Size() << " characters, cells of " << font.Width() << 'x'
        << font.Height() << ' ' << KindName(font.Coloured) << ", into "
        << QDir(*destination).filePath(name) << '\n';
    // Told because the same font looks different in the two ways of setting it: with a cell of 8
    // pixels, a glyph that advances 5 takes 5 when proportional and 8 in fixed cells.
    if (font.Narrower > 0) {
        out << font.Narrower << " of " << font.Size() << " glyphs are narrower than the "
            << font.Width() << "-pixel cell: Proportional sets them at their own advances, "
            << "the fixed cells " << font.Width() << " pixels apart\n";
    }
    if (!note.isEmpty()) out << note << '\n';
    out.flush();
    return 0;
}

// Writes a catalogue font to BMFont, BDF or both. The options are checked completely before the
// catalogue is loaded, then the glyphs are read and, if asked for, given their outline and shadow.
// The writers share one OutputFileSet, and its Commit at the end is what completes the export.
// Success prints nothing.
int FontSubcommands::Export(const QStringList& arguments) const {
    const QString command = QStringLiteral("export");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes a catalogue font as BMFont with PNG pages, or as BDF, or both, with its "
        "metrics, names and kerning; a font with a copyright or licence notice gets "
        "NAME-notice.txt beside it."));
    const QCommandLineOption bmfont{
        QStringLiteral("bmfont"),
        QStringLiteral("Write NAME.fnt (or .xml, .json) and NAME.png in this folder."),
        QStringLiteral("DIR")};
    const QCommandLineOption bdf{QStringLiteral("bdf"), QStringLiteral("Write a BDF font file."),
                                 QStringLiteral("FILE")};
    const QCommandLineOption pageSize{
        QStringLiteral("page-size"),
        QStringLiteral("The largest side of a BMFont page, a power of two from 16 to %1 (default "
                       "%2); a font that needs more is written on several pages, "
                       "NAME_0.png, NAME_1.png ...")
            .arg(BmFontWriter::kMaxPageSide)
            .arg(BmFontWriter::kDefaultPageSide),
        QStringLiteral("N")};
    const QCommandLineOption form{
        QStringLiteral("bmfont-format"),
        QStringLiteral("The BMFont description: text (NAME.fnt, the default), xml (NAME.xml) or "
                       "json (NAME.json)."),
        QStringLiteral("FORM")};
    const QCommandLineOption outline{
        QStringLiteral("outline"),
        QStringLiteral("Bake an outline into the BMFont pages, as glyphoria-render --outline "
                       "draws it: a colour, then its width (1 to %1) and 4 or 8 neighbours.")
            .arg(RenderSettings::kMaxOutline),
        QStringLiteral("COLOUR[,N][,4|8]")};
    const QCommandLineOption shadow{
        QStringLiteral("shadow"),
        QStringLiteral("Bake a shadow into the BMFont pages, as glyphoria-render --shadow "
                       "draws it: a colour and the offset right and down."),
        QStringLiteral("COLOUR,DX,DY")};
    parser.addOptions({bmfont, bdf, pageSize, form, outline, shadow, FontsOption(), ForceOption()});
    parser.addPositionalArgument(QStringLiteral("name"),
                                 QStringLiteral("The font: its name or position in the catalogue."),
                                 QStringLiteral("NAME"));
    if (auto done = Parse(parser, arguments, command, 1)) return *done;
    if (!parser.isSet(bmfont) && !parser.isSet(bdf)) {
        return console_.Usage(command, QStringLiteral("give --bmfont DIR, --bdf FILE or both"));
    }
    // Checked for both outputs before any other option value is read. The option's first name is
    // used for the message, as in "--bdf -".
    for (const QCommandLineOption* option : {&bmfont, &bdf}) {
        if (parser.isSet(*option) && parser.value(*option) == u"-")
            return RefuseStandardOutput(command,
                                        QStringLiteral("--") + option->names().constFirst());
    }
    BmFontWriter::Options options;
    if (parser.isSet(pageSize)) {
        bool ok = false;
        const int side = parser.value(pageSize).toInt(&ok);
        // A power of two has one bit set, so it shares none with the number below it: 256 & 255 is
        // 0, while 384 & 383 is 256 and is refused. Zero would pass that test, but the lower limit
        // of 16 has already excluded it.
        if (!ok || side < 16 || side > BmFontWriter::kMaxPageSide || (side & (side - 1)) != 0) {
            return console_.Usage(command, QStringLiteral("--page-size needs a power of two from "
                                                          "16 to %1")
                                               .arg(BmFontWriter::kMaxPageSide));
        }
        options.PageSide = side;
    }
    if (parser.isSet(form)) {
        // The index in this list is turned into a BmFontWriter::Form below, so the order here must
        // be that of the enumeration. A new form has to be added at the same place in both.
        static const QStringList kForms = {QStringLiteral("text"), QStringLiteral("xml"),
                                           QStringLiteral("json")};
        const qsizetype chosen = kForms.indexOf(parser.value(form).toLower());
        if (chosen < 0) {
            return console_.Usage(command, QStringLiteral("--bmfont-format is text, xml or json"));
        }
        options.Written = BmFontWriter::Form(chosen);
    }
    // Carries the effects to the baking step. Only the outline, the shadow and the character gap
    // are set here; the other settings keep their defaults.
    RenderSettings effects;
    if (parser.isSet(outline)) {
        const auto parsed = LetteringText::ParseOutline(parser.value(outline));
        if (!parsed) {
            return console_.Usage(command,
                                  QStringLiteral("--outline: %1").arg(parsed.Error().Description));
        }
        effects.Outline = parsed.Value();
    }
    if (parser.isSet(shadow)) {
        const auto parsed = LetteringText::ParseShadow(parser.value(shadow));
        if (!parsed) {
            return console_.Usage(command,
                                  QStringLiteral("--shadow: %1").arg(parsed.Error().Description));
        }
        effects.Shadow = parsed.Value();
    }
    const bool baked = effects.Outline || effects.Shadow;
    // Effects need colours of their own, so they are refused as soon as a BDF is asked for, even
    // when BMFont pages are written in the same call.
    if (baked && parser.isSet(bdf)) {
        return console_.Usage(command, QStringLiteral("--outline and --shadow are baked into "
                                                      "BMFont pages; a BDF font has one colour"));
    }
    const std::optional<FontRecord> font = CatalogueFont(parser, parser.positionalArguments()[0]);
    // CatalogueFont has printed why, so only the exit code is left to give.
    if (!font) return 1;
    Result<GlyphSet> set = FontFolderReader::Read(*font);
    if (!set) return console_.Fail(set.Error());
    if (baked) {
        // With the spacing pictures start with between characters.
        effects.CharGap = SharedState::StartSettings(*font, false).CharGap;
        // The baked set takes the place of the plain one, so the BMFont writer needs to know
        // nothing of effects. Baking waits until the font is read, as it needs the glyphs and a
        // gap that is worked out from the font's record.
        set = BakedLettering::Bake(set.Value(), effects);
        if (!set) return console_.Fail(set.Error());
    }
    const bool replace = parser.isSet(QStringLiteral("force"));
    // One set: the page, the .fnt and the BDF are all put in place, or none.
    OutputFileSet files;
    if (parser.isSet(bmfont)) {
        // The writers get the set of files to add to, and a failure returns before Commit is
        // reached. Nothing of this export may be committed earlier, or a later failure would leave
        // half of it in place.
        if (auto failure = BmFontWriter::Write(set.Value(), parser.value(bmfont), font->Name,
                                               replace, files, options)) {
            return console_.Fail(*failure);
        }
        if (auto failure = LicenceNotice::Write(font->Shape, parser.value(bmfont), font->Name,
                                                replace, files)) {
            return console_.Fail(*failure);
        }
    }
    if (parser.isSet(bdf)) {
        if (auto failure =
                BdfWriter::Write(set.Value(), parser.value(bdf), font->Name, replace, files)) {
            return console_.Fail(*failure);
        }
        // The notice for a BDF follows the file's name and not the font's: "out/my.font.bdf" gives
        // the folder "out" and the name "my.font". For a bare "a.bdf" the folder is ".", the
        // current one.
        const QFileInfo file(parser.value(bdf));
        if (auto failure = LicenceNotice::Write(font->Shape, file.path(), file.completeBaseName(),
                                                replace, files)) {
            return console_.Fail(*failure);
        }
    }
    if (auto failure = files.Commit()) return console_.Fail(*failure);
    return 0;
}

// Returns the exit code of the usage mistake, so callers can hand it straight on. `option` is the
// option as the user typed it, with its dashes.
int FontSubcommands::RefuseStandardOutput(const QString& command, const QString& option) const {
    // A font is a set of files or a picture that a terminal would show as
    // noise: "-" is refused rather than taken as a file of that name.
    return console_.Usage(
        command,
        QStringLiteral("%1 -: the font tools write files only, not standard output").arg(option));
}

// Draws a chart of a font into a PNG file. Both fonts, the charted one and the one for the
// captions, are read and the picture is checked before the output is opened, so that a failure in
// any of these steps comes before there is a file to write.
int FontSubcommands::Chart(const QStringList& arguments) const {
    const QString command = QStringLiteral("chart");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Draws every character of a font in a grid, each cell captioned with its code point."));
    const QCommandLineOption output{{QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The PNG picture to write."),
                                    QStringLiteral("FILE")};
    parser.addOptions({output, FontsOption(), ForceOption()});
    parser.addPositionalArgument(QStringLiteral("name"),
                                 QStringLiteral("The font: its name or position in the catalogue."),
                                 QStringLiteral("NAME"));
    if (auto done = Parse(parser, arguments, command, 1)) return *done;
    if (!parser.isSet(output)) return console_.Usage(command, QStringLiteral("-o FILE is needed"));
    if (parser.value(output) == u"-") return RefuseStandardOutput(command, QStringLiteral("-o"));
    const std::optional<FontRecord> font = CatalogueFont(parser, parser.positionalArguments()[0]);
    if (!font) return 1;
    Result<GlyphSet> set = FontFolderReader::Read(*font);
    if (!set) return console_.Fail(set.Error());
    Result<GlyphSet> captions = CaptionFont();
    if (!captions) return console_.Fail(captions.Error());
    const QString path = parser.value(output);
    // An existing file is refused before the chart is set up and checked. With --force the
    // question is not asked.
    if (!parser.isSet(QStringLiteral("force"))) {
        if (auto failure = OutputFileSet::RefuseExisting(path)) return console_.Fail(*failure);
    }
    // Checked before any file is touched, drawn and written band by band.
    const PngPicture picture = CharacterChart::Picture(set.Value(), captions.Value());
    const PngBandWriter chart(picture, PngOptions{});
    if (auto failure = chart.CheckWritable()) {
        // The check knows the picture but not where it goes, so its failure is made anew with the
        // output's path for the message.
        return console_.Fail(Failure{failure->Code, failure->Description, path});
    }
    OutputFile file(path);
    // Open, write and commit must come in this order. A failed write returns without the commit,
    // so an unfinished chart is not put in place as the result.
    if (auto failure = file.Open()) return console_.Fail(*failure);
    if (auto failure = chart.Write(file.Device())) return console_.Fail(*failure);
    if (auto failure = file.Commit()) return console_.Fail(*failure);
    return 0;
}

// The font that the code points are written in. It is looked for in the fonts directory found from
// the program's own, not in the catalogue, so "chart --fonts DIR" gets the same captions whatever
// DIR holds. If "Basic 5x7" cannot be read there, the chart fails.
Result<GlyphSet> FontSubcommands::CaptionFont() const {
    const QString shipped = FontLoader::FindFontsDirectory(applicationDirectory_);
    Result<FontRecord> record =
        FontLoader::ReadFontDescriptor(shipped, QStringLiteral("Basic 5x7"));
    if (!record) return record.Error();
    return FontFolderReader::Read(record.Value());
}

// Measures a font's pairs once and stores them with the font. Unlike the other commands that
// write, it has no --force: changing the font's own file is its purpose. The pictures of the
// glyphs are only read.
int FontSubcommands::Kern(const QStringList& arguments) const {
    const QString command = QStringLiteral("kern");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Works out the kerning by the ink of every pair of the font's characters, as "
        "glyphoria-render --kern auto finds it with the start character gap, and keeps the "
        "pairs in the font's shape.txt: proportional spacing then sets them without measuring, "
        "and exports carry them. Pairs the font names already keep their values."));
    parser.addOption(FontsOption());
    parser.addPositionalArgument(QStringLiteral("name"),
                                 QStringLiteral("The font: its name or position in the catalogue."),
                                 QStringLiteral("NAME"));
    if (auto done = Parse(parser, arguments, command, 1)) return *done;
    const std::optional<FontRecord> font = CatalogueFont(parser, parser.positionalArguments()[0]);
    if (!font) return 1;
    const Result<PixelImage> strip = PictureReader::Load(font->BitmapPath);
    if (!strip) return console_.Fail(strip.Error());
    // The gap has to be the one that lettering starts with, since the kerning is worked out for
    // it; Export takes the gap for its baked pages from the same place.
    const qint32 gap = SharedState::StartSettings(*font, false).CharGap;
    const Result<FontKerning::Kerned> kerned = FontKerning::Of(*font, strip.Value(), gap);
    if (!kerned) return console_.Fail(kerned.Error());
    // Beside the strip, in the font's own folder.
    const QString path =
        QDir(QFileInfo(font->BitmapPath).path()).filePath(FontShapeFile::kFileName);
    OutputFile file(path);
    if (auto failure = file.Open()) return console_.Fail(*failure);
    // This text becomes the whole content of the file, so the shape from FontKerning has to carry
    // everything worth keeping and not just the new pairs: what it lacks is gone from the font
    // afterwards.
    file.Device().write(FontShapeFile::Format(kerned.Value().Shape).toUtf8());
    if (auto failure = file.Commit()) return console_.Fail(*failure);
    // The report waits for the commit, so the numbers are shown only for pairs that were really
    // stored. The font's own pairs are mentioned only if there were some.
    QTextStream& out = console_.Out();
    out << "found " << kerned.Value().Found << " kerning pairs by the ink";
    if (kerned.Value().Kept > 0) out << ", kept the font's own " << kerned.Value().Kept;
    out << ", in " << QDir::toNativeSeparators(path) << '\n';
    out.flush();
    return 0;
}

}  // namespace glyphoria::cli
