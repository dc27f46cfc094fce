// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "fonts/FontLoader.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QSet>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <sys/stat.h>
#endif

#include "base/Excerpt.h"
#include "base/NativePath.h"
#include "base/NumberText.h"
#include "base/TextFile.h"
#include "fonts/CharsetCodes.h"
#include "fonts/FontShapeFile.h"

namespace glyphoria {

namespace {

const QString kDescriptorName = QStringLiteral("font.dat");
const QString kStripName = QStringLiteral("font.bmp");

// Characters each descriptor line starts with, skipped unread ("sz:", "chrs:" ...).
constexpr int kSkipped[] = {3, 5, 5, 6, 5, 5};
// kSkipped needs an entry for each of these lines, since Content() looks up the label length by
// line number less one.
constexpr int kDescriptorLines = 6;

// Line 6, which only strips of several rows need, starts with this label;
// a sixth line without it is ignored, as it always was.
const QString kColumnsLabel = QStringLiteral("cols:");

// Strips the space character alone; tabs and other white space stay in the text. A text of nothing
// but spaces becomes empty.
QString TrimSpaces(QStringView text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ') ++first;
    while (last > first && text[last - 1] == u' ') --last;
    return text.sliced(first, last - first).toString();
}

// Reads one descriptor, line by line, naming the file and line in every failure.
class DescriptorReader {
public:
    DescriptorReader(QString path, QStringList lines)
        : path_(std::move(path)), lines_(std::move(lines)) {}

    // Line numbers count from 1 here and in the methods below, as people read them in a message.
    bool HasLine(int number) const { return number <= lines_.size(); }
    bool HasLabel(int number, const QString& label) const {
        return HasLine(number) && lines_[number - 1].startsWith(label, Qt::CaseInsensitive);
    }

    Failure At(int number, const Failure& cause) const {
        return {cause.Code, Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "%1, line %2: %3"),
                                   {path_, QString::number(number), cause.Why})};
    }

    // The line's content: what follows its skipped characters, spaces trimmed.
    Result<QString> Content(int number) const {
        // The caller decides whether a line is optional: asking for the content of a line that is
        // not there is a failure, so optional lines are tested with HasLine() or HasLabel() first.
        if (!HasLine(number)) {
            return At(number,
                      {kInputPastEnd, Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                                               "the file ends before this line"),
                                             {})});
        }
        const QString& line = lines_[number - 1];
        const int skipped = kSkipped[number - 1];
        // The label's text is not compared, only its length counted: "sz:8,16" loses 3 characters
        // and leaves "8,16". A line exactly as long as its label passes and gives an empty
        // content; a shorter one, such as a blank line, fails.
        if (line.size() < skipped) {
            return At(number,
                      {kInvalidArgument,
                       Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                                "the line is shorter than its %1-character label"),
                              {QString::number(skipped)})});
        }
        return TrimSpaces(QStringView(line).sliced(skipped));
    }

    Result<qint16> Number(int number, QStringView text, const Reason& what) const {
        Result<qint16> value = NumberText::ToInt16(text);
        if (!value) {
            return At(number,
                      {value.Error().Code, Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "%1: %2"),
                                                  {what, value.Error().Why})});
        }
        return value;
    }

private:
    QString path_;
    QStringList lines_;
};

// An empty optional means success here and in the other functions that return one, the reverse of
// Result, where a false value means failure.
[[nodiscard]] std::optional<Failure> ReadSize(const DescriptorReader& reader, FontRecord& font) {
    Result<QString> content = reader.Content(1);
    if (!content) return content.Error();
    const QString& text = content.Value();
    // The first comma divides the line, so "8,16,2" has the height text "16,2" and the number
    // parser has to judge it.
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0) {
        return reader.At(1,
                         {kInvalidArgument,
                          Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                                   "no comma between width and height in \"%1\""),
                                 {Excerpt(text)})});
    }
    Result<qint16> width =
        reader.Number(1, QStringView(text).first(comma),
                      Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "width"), {}));
    if (!width) return width.Error();
    Result<qint16> height =
        reader.Number(1, QStringView(text).sliced(comma + 1),
                      Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "height"), {}));
    if (!height) return height.Error();
    // Both numbers are stored only once both have been read, so a bad height does not leave a new
    // width behind.
    font.GlyphWidth = width.Value();
    font.GlyphHeight = height.Value();
    return std::nullopt;
}

// Tries three readings in turn: a shorthand code, a text after one of the prefixes, and last the
// content itself as the list of characters. The order matters for short texts: "abc" is a code and
// gives three sets, while "0123456789" is too long for a code and stands for its own ten
// characters. An empty content stays empty.
QString CharsetOf(const QString& content) {
    QString expansion;
    if (ExpandCharsetCodes(content, expansion)) return expansion;
    static const QString kPrefixes[] = {QStringLiteral("x2:"), QStringLiteral("x3:"),
                                        QStringLiteral("xN:")};
    // The prefixes match in this letter case only. "x2:" with five or more characters in all is
    // too long for a code, so "x2:DH" gives the two characters D and H, not the sets those letters
    // name.
    for (const QString& prefix : kPrefixes) {
        if (!content.startsWith(prefix)) continue;
        const QString rest = TrimSpaces(QStringView(content).sliced(prefix.size()));
        if (!rest.isEmpty()) return rest;
        // A prefix with nothing after it stands for the Latin capitals and small letters, the set
        // of code "D".
        ExpandCharsetCodes(QStringLiteral("D"), expansion);
        return expansion;
    }
    return content;
}

[[nodiscard]] std::optional<Failure> ReadCharset(const DescriptorReader& reader, FontRecord& font) {
    Result<QString> content = reader.Content(2);
    if (!content) return content.Error();
    font.Charset = CharsetOf(content.Value());
    return std::nullopt;
}

// The keyword of a line among two, in any letter case: 0 for the first, 1 for the second.
Result<qint16> Keyword(const DescriptorReader& reader, int number, const QString& first,
                       const QString& second) {
    // The result is the position of the word in the argument list, so a caller that swaps the two
    // words must swap its own test of 0 as well.
    Result<QString> content = reader.Content(number);
    if (!content) return content.Error();
    if (content.Value().compare(first, Qt::CaseInsensitive) == 0) return qint16(0);
    if (content.Value().compare(second, Qt::CaseInsensitive) == 0) return qint16(1);
    return reader.At(number,
                     {kInvalidArgument,
                      Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "\"%1\" is neither %2 nor %3"),
                             {Excerpt(content.Value()), first, second})});
}

[[nodiscard]] std::optional<Failure> ReadKeyColour(const DescriptorReader& reader,
                                                   FontRecord& font) {
    Result<QString> content = reader.Content(4);
    if (!content) return content.Error();
    // Splitting keeps empty pieces, so "1,,3" has three and its empty middle one goes to the
    // number parser. Pieces after the third are ignored.
    const QStringList pieces = content.Value().split(u',');
    if (pieces.size() < 3) {
        return reader.At(
            4,
            {kSubscriptOutOfRange,
             Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                      "\"%1\" holds fewer than three numbers (red, green, blue)"),
                    {Excerpt(content.Value())})});
    }
    static const char* const kComponents[] = {QT_TRANSLATE_NOOP("glyphoria::Reason", "red"),
                                              QT_TRANSLATE_NOOP("glyphoria::Reason", "green"),
                                              QT_TRANSLATE_NOOP("glyphoria::Reason", "blue")};
    int components[3] = {};
    for (int i = 0; i < 3; ++i) {
        Result<qint16> value = reader.Number(4, pieces[i], Reason(kComponents[i], {}));
        if (!value) return value.Error();
        // The parser accepts 16-bit numbers, so a value such as 300 or -1 gets this far and must
        // be turned down before the colour is built.
        if (value.Value() < 0 || value.Value() > 255) {
            return reader.At(
                4,
                {kOverflow, Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                                     "%1: %2 is outside the range 0 to 255"),
                                   {Reason(kComponents[i], {}), QString::number(value.Value())})});
        }
        components[i] = value.Value();
    }
    font.KeyColor = RgbColour(components[0], components[1], components[2]);
    return std::nullopt;
}

// "cols:N": the strip holds its cells in rows of N (see FontRecord::StripColumns).
[[nodiscard]] std::optional<Failure> ReadStripColumns(const DescriptorReader& reader,
                                                      FontRecord& font) {
    // Set before the label is looked for, so that a descriptor without "cols:" leaves 0, which no
    // accepted line can give because N must be at least 1.
    font.StripColumns = 0;
    if (!reader.HasLabel(6, kColumnsLabel)) return std::nullopt;
    Result<QString> content = reader.Content(6);
    if (!content) return content.Error();
    Result<qint16> columns = reader.Number(
        6, content.Value(), Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "cells a row"), {}));
    if (!columns) return columns.Error();
    if (columns.Value() < 1) {
        return reader.At(6, {kInvalidArgument,
                             Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                                      "cells a row: %1 is not a positive number"),
                                    {QString::number(columns.Value())})});
    }
    font.StripColumns = columns.Value();
    return std::nullopt;
}

[[nodiscard]] std::optional<Failure> ReadDescriptorLines(const DescriptorReader& reader,
                                                         FontRecord& font) {
    if (auto failure = ReadSize(reader, font)) return failure;
    if (auto failure = ReadCharset(reader, font)) return failure;
    Result<qint16> kind = Keyword(reader, 3, QStringLiteral("PIC"), QStringLiteral("FNT"));
    if (!kind) return kind.Error();
    font.Kind = kind.Value() == 0 ? kPicFont : kFntFont;

    // Lines 4 and 5 may be missing; a line that is present must be right.
    font.KeyColor = 0;
    // A blank line counts as present: it is shorter than its label and fails, so only a file that
    // ends earlier gets the default colour.
    if (reader.HasLine(4)) {
        if (auto failure = ReadKeyColour(reader, font)) return failure;
    }
    font.CompareMode = kTextCompare;
    if (reader.HasLine(5)) {
        Result<qint16> mode = Keyword(reader, 5, QStringLiteral("TEXT"), QStringLiteral("BIN"));
        if (!mode) return mode.Error();
        font.CompareMode = mode.Value() == 0 ? kTextCompare : kBinaryCompare;
    }
    return ReadStripColumns(reader, font);
}

// One entry of a folder: its name as people read it, and as it opens.
struct ListedName {
    QString Name;
    // On Unix the two differ for names that are not valid UTF-8: Name is good for showing and
    // sorting, but only PathName leads back to the entry's bytes on disk.
    QString PathName;
};

#ifdef Q_OS_UNIX
// The folder's files and sub-folders, from the system's own listing: Qt
// leaves out names that are no valid UTF-8, and such names are common in
// archives made on Windows. They are decoded as texts are (UTF-8, else
// Windows-1251) and kept as bytes for opening.
QList<ListedName> ListFolder(const QString& folder) {
    QList<ListedName> listed;
    const QByteArray folderBytes = NativePath::ToBytes(folder);
    DIR* const directory = ::opendir(folderBytes.constData());
    // A folder that cannot be opened lists the same as an empty one, which is why a missing user
    // folder adds nothing and raises no failure.
    if (directory == nullptr) return listed;
    while (const dirent* entry = ::readdir(directory)) {
        // The name is copied at once, since the next readdir call may overwrite the entry.
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..") continue;
        struct stat info {};
        // readdir gives bare names, and stat would look for those in the working folder, so the
        // folder goes in front. A link whose target is gone makes stat fail and is left out.
        const QByteArray full = folderBytes + '/' + name;
        // Files and folders, links to them followed; other entries are left out.
        if (::stat(full.constData(), &info) != 0 ||
            !(S_ISDIR(info.st_mode) || S_ISREG(info.st_mode)))
            continue;
        listed.append({TextFile::Decode(name), NativePath::FromBytes(name)});
    }
    ::closedir(directory);
    return listed;
}
#else
QList<ListedName> ListFolder(const QString& folder) {
    QList<ListedName> listed;
    // Files are listed along with folders, as on Unix. Hidden entries do not come up, because the
    // filter does not ask for them.
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QString& name : names) listed.append({name, name});
    return listed;
}
#endif

// Names sorted as listings show them: letter case ignored, then by case.
void SortByName(QList<FontEntry>& fonts) {
    std::stable_sort(fonts.begin(), fonts.end(), [](const FontEntry& a, const FontEntry& b) {
        // Names that differ only in case are equal here and fall to the second comparison, which
        // puts "Arial" before "arial". Without it their order would depend on how the system lists
        // the folder.
        const int order = a.Name.compare(b.Name, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.Name < b.Name;
    });
}

}  // namespace

QString FontLoader::FindFontsDirectory(const QString& applicationDirectory) {
    const QString beside = applicationDirectory + QStringLiteral("/_fonts");
    if (QFileInfo(beside).isDir()) return beside;
    // cleanPath resolves the "..", so a program in /usr/bin looks in /usr/share/glyphoria/_fonts.
    const QString installed =
        QDir::cleanPath(applicationDirectory + QStringLiteral("/../share/glyphoria/_fonts"));
    if (QFileInfo(installed).isDir()) return installed;
    // With neither folder there, the result is still a path, one that lists no fonts, so callers
    // need no case for an empty result.
    return beside;
}

QStringList FontLoader::ListFontNames(const QString& fontsDirectory) {
    QStringList names;
    for (const FontEntry& entry : ListFonts(fontsDirectory)) names.append(entry.Name);
    return names;
}

QList<FontEntry> FontLoader::ListFonts(const QString& fontsDirectory) {
    // An empty path would list the working folder.
    if (fontsDirectory.isEmpty()) return {};
    QList<FontEntry> fonts;
    for (const ListedName& listed : ListFolder(fontsDirectory)) {
        // Hidden entries and those starting with "_" are no fonts, on every system.
        if (listed.Name.isEmpty() || listed.Name.startsWith(u'_') || listed.Name.startsWith(u'.'))
            continue;
        // The shown name and the path come from different texts on purpose: building the path from
        // the decoded name would miss folders whose names are not UTF-8. Nothing here looks inside
        // the entry; a missing descriptor shows up only when it is read.
        fonts.append({listed.Name, fontsDirectory, fontsDirectory + u'/' + listed.PathName});
    }
    SortByName(fonts);
    return fonts;
}

QList<FontEntry> FontLoader::ListFonts(const FontFolders& folders) {
    QList<FontEntry> fonts;
    for (const QString& folder : folders.Paths()) {
        QList<FontEntry> added = ListFonts(folder);
        QSet<QString> replaced;
        // Case folding makes "Arial" and "arial" one name across folders. If the first folder has
        // Arial and Mono and the second arial, the result is arial from the second and Mono from
        // the first.
        for (const FontEntry& entry : added) replaced.insert(entry.Name.toCaseFolded());
        // Earlier fonts are removed before the new ones are appended. The other way round, the new
        // fonts would match their own names and be removed too, and two names in one folder that
        // differ only in case would not both survive.
        fonts.removeIf(
            [&](const FontEntry& entry) { return replaced.contains(entry.Name.toCaseFolded()); });
        fonts.append(std::move(added));
    }
    // Each folder's list is sorted, but the lists joined end to end are not.
    SortByName(fonts);
    return fonts;
}

Result<FontRecord> FontLoader::ReadFontDescriptor(const QString& fontsDirectory,
                                                  const QString& name) {
    // The name serves as both the shown name and the folder name, so it must be spelt as the
    // folder opens. It is not checked against the listing, so names that ListFonts() leaves out
    // can be read this way too.
    return ReadFontDescriptor({name, fontsDirectory, fontsDirectory + u'/' + name});
}

Result<FontRecord> FontLoader::ReadFontDescriptor(const FontEntry& entry) {
    const QString path = entry.Path + u'/' + kDescriptorName;
    Result<QStringList> lines = TextFile::ReadFirstLines(path, kDescriptorLines);
    if (!lines) return lines.Error();
    FontRecord font;
    // The file is opened by its path as stored, while messages get the form made for showing.
    if (auto failure = ReadDescriptorLines(
            DescriptorReader(NativePath::Shown(path), std::move(lines).Value()), font)) {
        return *failure;
    }
    Result<FontShape> shape = FontShapeFile::Read(entry.Path, font.GlyphWidth, font.GlyphHeight);
    if (!shape) return shape.Error();
    font.Shape = std::move(shape).Value();
    font.Name = entry.Name;
    font.Folder = entry.Folder;
    font.BitmapPath = entry.Path + u'/' + kStripName;
    return font;
}

std::optional<Failure> LoadFonts(const FontFolders& folders, SharedState& state) {
    state.Settings.Zoom = 1;
    // Emptied before anything can fail, so that each failure return below leaves no fonts of an
    // earlier load behind.
    state.Fonts.clear();
    const QList<FontEntry> entries = FontLoader::ListFonts(folders);
    if (entries.isEmpty()) {
        return Failure{
            kNoFonts,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                     "No fonts in Fonts directory or file(s) is(are) corrupted"),
                   {})};
    }
    // Tested before any descriptor is opened, so too large a catalogue fails after the listing
    // alone.
    if (entries.size() > FontLoader::kMaxFonts) {
        const char* form = folders.Paths().size() == 1
                               ? QT_TRANSLATE_NOOP("glyphoria::Reason",
                                                   "%1 holds %2 fonts; at most %3 can be loaded")
                               : QT_TRANSLATE_NOOP("glyphoria::Reason",
                                                   "%1 hold %2 fonts; at most %3 can be loaded");
        return Failure{kOverflow,
                       Reason(form, {folders.Described(), QString::number(entries.size()),
                                     QString::number(FontLoader::kMaxFonts)})};
    }
    // The records gather in a local list and reach the state only when all have been read, so a
    // failure halfway leaves no partial catalogue.
    QList<FontRecord> fonts;
    fonts.reserve(entries.size());
    for (const FontEntry& entry : entries) {
        Result<FontRecord> font = FontLoader::ReadFontDescriptor(entry);
        // One unreadable font ends the whole load; it is not skipped. Its failure names the file
        // at fault.
        if (!font) return font.Error();
        fonts.append(std::move(font).Value());
    }
    state.Fonts = std::move(fonts);
    // The fonts must be in the state before one is selected. Entry 1 exists, since an empty
    // listing returned above and every entry has added a record; it is the first font in listing
    // order.
    state.SelectFont(1);
    state.ApplyStartSettings();
    return std::nullopt;
}

}  // namespace glyphoria
