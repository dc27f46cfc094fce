// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/BmFontReader.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>

#include "base/BoundedRead.h"
#include "base/PixelImage.h"
#include "fontio/InkColours.h"
#include "fontio/InputFile.h"
#include "fontio/LineCursor.h"
#include "fontio/PictureInput.h"

namespace glyphoria {

namespace {

// Turns a text font descriptor and the page pictures it names into a glyph set. Each line is split
// into a tag and values, which Take checks and stores in the Reader; pages are opened and glyphs
// placed only after the last line, so lines may come in any order. LoadPages then decodes the
// pages that chars use and checks each char's box against its page, which Place relies on when it
// copies pixels into a common cell. InkColours::Decide runs last, on the finished set. The first
// failure ends the read.
constexpr int kMaxSide = 4096;
// Char lines a file may hold, counted before each is stored.
constexpr qint64 kMaxChars = 0x110000;
// What the page pictures may take decoded, all together (two pages of
// 4096 x 4096 RGBA); each distinct file counts once, however many pages name it.
constexpr qint64 kMaxPageBytes = qint64(128) << 20;

// One line: its tag and its key=value pairs (values may be quoted).
struct Line {
    qint64 Number = 0;
    QByteArray Tag;
    QHash<QByteArray, QByteArray> Values;
};

// Does not fail on malformed text: a word without "=" becomes a key with an empty value, and
// Number judges the values later. "char id=65 x=2" gives the tag "char" with id "65" and x "2".
Line Split(QByteArrayView text, qint64 number) {
    Line line;
    line.Number = number;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
    };
    skipBlanks();
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') line.Tag += text[i++];
    for (skipBlanks(); i < text.size(); skipBlanks()) {
        QByteArray key;
        while (i < text.size() && text[i] != '=' && text[i] != ' ') key += text[i++];
        QByteArray value;
        if (i < text.size() && text[i] == '=') {
            ++i;
            // Quotes let a value hold blanks, as in face="My Font". Without a closing quote the
            // value runs to the end of the line.
            const bool quoted = i < text.size() && text[i] == '"';
            if (quoted) ++i;
            while (i < text.size() && (quoted ? text[i] != '"' : text[i] != ' ' && text[i] != '\t'))
                value += text[i++];
            if (quoted && i < text.size()) ++i;
        }
        // Trimming removes a carriage return, which the unquoted loop does not stop at. A key
        // given twice keeps its last value.
        line.Values.insert(key, value.trimmed());
    }
    return line;
}

// One char line: its box on the page, then where the box goes against the pen and the line's top.
// Line is kept because the box can be checked only once the pages are decoded, and a failure then
// still has to point at its line. Channel 15 means all channels.
struct BmChar {
    qint64 Line = 0;
    qint64 Id = 0;
    int X = 0, Y = 0, Width = 0, Height = 0, XOffset = 0, YOffset = 0, Advance = 0, Page = 0;
    int Channel = 15;
};

// Holds the state of a single read. Nothing is reset between reads, so each file needs a Reader of
// its own.
class Reader {
public:
    Reader(QString path, QString folder) : path_(std::move(path)), folder_(std::move(folder)) {}

    Result<GlyphSet> Read(const QByteArray& bytes, const QString& name);

private:
    [[nodiscard]] std::optional<Failure> Take(const Line& line);
    Result<int> Number(const Line& line, const char* key, std::optional<int> otherwise, int low,
                       int high) const;
    [[nodiscard]] std::optional<Failure> TakeChar(const Line& line);
    [[nodiscard]] std::optional<Failure> LoadPages();
    Result<qsizetype> LoadPage(int id, qint64 line, const QString& name);
    Result<QString> PageFile(qint64 line, const QString& name) const;
    GlyphSet Place(const QString& name) const;

    // The names and spacing the info, common and kerning lines give.
    FontShape ShapeOf(int left, int top) const;

    QString path_;
    QString folder_;
    // Empty until a common line is taken. Read refuses a file without one before ShapeOf
    // dereferences this.
    std::optional<int> lineHeight_;
    int base_ = 0;
    // Kept whole for ShapeOf; a later info line replaces an earlier one.
    Line info_;
    std::vector<std::pair<quint64, int>> kerning_;     // FontShape::KerningKey, amount
    QMap<int, std::pair<qint64, QString>> pageFiles_;  // id: line, file name
    // Indices rather than pointers, since pictures_ may move its elements as it grows.
    QHash<int, qsizetype> pages_;                      // id: its picture in pictures_
    QHash<QString, qsizetype> pictureOf_;              // a page file's real path: its picture
    std::vector<PixelImage> pictures_;                 // as decoded, one per distinct file
    // Bytes decoded so far, taken off kMaxPageBytes to give the next picture's allowance.
    qint64 pictureBytes_ = 0;
    std::vector<BmChar> chars_;
};

// A missing key gives `otherwise`, or a failure when there is none. A key that is present must be
// valid even if it has a default: chnl=16 fails against 0 to 15 and does not fall back to 15. Both
// limits are inclusive, and a number too large for an int fails as well.
Result<int> Reader::Number(const Line& line, const char* key, std::optional<int> otherwise, int low,
                           int high) const {
    const auto found = line.Values.constFind(key);
    if (found == line.Values.cend()) {
        if (otherwise) return *otherwise;
        return InputFile::AtLine(path_, line.Number,
                                 Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "%1 has no %2"),
                                        {QString::fromLatin1(line.Tag), QString::fromLatin1(key)}));
    }
    bool ok = false;
    const int value = found->toInt(&ok);
    if (!ok || value < low || value > high) {
        return InputFile::AtLine(
            path_, line.Number,
            Reason(
                QT_TRANSLATE_NOOP("glyphoria::Reason", "%1=%2 is not a whole number from %3 to %4"),
                {QString::fromLatin1(key), QString::fromLatin1(found->left(20)), low, high}));
    }
    return value;
}

std::optional<Failure> Reader::TakeChar(const Line& line) {
    BmChar c;
    c.Line = line.Number;
    // Each entry points into c, so the loop below fills c in place, and c is copied into chars_
    // only when all fields have passed. The limits also keep later sums within an int: x + width
    // is at most 65535 + 4096 = 69631.
    const struct {
        const char* Key;
        int* Field;
        std::optional<int> Otherwise;
        int Low, High;
    } fields[] = {
        {"x", &c.X, std::nullopt, 0, 65535},
        {"y", &c.Y, std::nullopt, 0, 65535},
        {"width", &c.Width, std::nullopt, 0, kMaxSide},
        {"height", &c.Height, std::nullopt, 0, kMaxSide},
        {"xoffset", &c.XOffset, 0, -kMaxSide, kMaxSide},
        {"yoffset", &c.YOffset, 0, -kMaxSide, kMaxSide},
        {"xadvance", &c.Advance, 0, -kMaxSide, kMaxSide},
        {"page", &c.Page, 0, 0, 65535},
        {"chnl", &c.Channel, 15, 0, 15},
    };
    // Read apart from the table because Id is a qint64 and the table points at ints. An id of -1
    // is accepted here; Place makes no glyph of it, though its box and advance still count toward
    // the cell.
    Result<int> id = Number(line, "id", std::nullopt, -1, 0x10FFFF);
    if (!id) return id.Error();
    c.Id = id.Value();
    for (const auto& field : fields) {
        Result<int> value = Number(line, field.Key, field.Otherwise, field.Low, field.High);
        if (!value) return value.Error();
        *field.Field = value.Value();
    }
    // Tested before the push, so chars_ never grows past the limit.
    if (qint64(chars_.size()) >= kMaxChars) {
        return InputFile::AtLine(
            path_, line.Number,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "more than %1 chars"), {kMaxChars}));
    }
    chars_.push_back(c);
    return std::nullopt;
}

// Stores what one line says. Tags not named here are passed over without failure, so a line that
// merely counts the chars has no effect.
std::optional<Failure> Reader::Take(const Line& line) {
    if (line.Tag == "common") {
        Result<int> height = Number(line, "lineHeight", std::nullopt, 1, kMaxSide);
        if (!height) return height.Error();
        Result<int> base = Number(line, "base", 0, 0, kMaxSide);
        if (!base) return base.Error();
        lineHeight_ = height.Value();
        base_ = base.Value();
    } else if (line.Tag == "info") {
        info_ = line;
    } else if (line.Tag == "kerning") {
        Result<int> first = Number(line, "first", std::nullopt, 0, 0x10FFFF);
        if (!first) return first.Error();
        Result<int> second = Number(line, "second", std::nullopt, 0, 0x10FFFF);
        if (!second) return second.Error();
        Result<int> amount = Number(line, "amount", std::nullopt, -kMaxSide, kMaxSide);
        if (!amount) return amount.Error();
        kerning_.emplace_back(
            FontShape::KerningKey(char32_t(first.Value()), char32_t(second.Value())),
            amount.Value());
    } else if (line.Tag == "page") {
        Result<int> id = Number(line, "id", std::nullopt, 0, 65535);
        if (!id) return id.Error();
        // The last page line of an id wins. A missing file value is stored as an empty name, which
        // PageFile refuses only if a char uses the page.
        pageFiles_.insert(id.Value(), {line.Number, QString::fromUtf8(line.Values.value("file"))});
    } else if (line.Tag == "char") {
        return TakeChar(line);
    }
    return std::nullopt;
}

// The page file's real path, when it lies in the font's folder: no "..", no
// absolute path, no link leading out of the folder.
Result<QString> Reader::PageFile(qint64 line, const QString& name) const {
    // Cleaning resolves inner steps first: "a/../b.png" becomes "b.png" and is accepted, while
    // "a/../../b.png" becomes "../b.png" and is refused.
    const QString clean = QDir::cleanPath(name);
    const auto outside = [&] {
        return InputFile::AtLine(
            path_, line,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                     "the page file \"%1\" lies outside the font's "
                                     "folder"),
                   {name.left(80)}));
    };
    if (name.isEmpty() || QDir::isAbsolutePath(name) || clean == QStringLiteral("..") ||
        clean.startsWith(QStringLiteral("../"))) {
        return outside();
    }
    const QString file = QDir(folder_).filePath(clean);
    // The test above sees only the text of the name. This resolves links on disk, and is empty
    // when the file does not exist.
    const QString real = QFileInfo(file).canonicalFilePath();
    if (real.isEmpty()) return file;  // missing: the picture's reader says so
    const QString folder = QDir(folder_).canonicalPath();
    // The added slash keeps "/fonts/ab" from passing as part of "/fonts/a". The root folder
    // already ends in a slash, so it needs the second test.
    if (!real.startsWith(folder + u'/') && !(folder == u'/' && real.startsWith(u'/'))) {
        return outside();
    }
    return real;
}

// The picture of a page, decoded once for every page that names its file.
Result<qsizetype> Reader::LoadPage(int id, qint64 line, const QString& name) {
    Result<QString> file = PageFile(line, name);
    if (!file) return file.Error();
    // Keyed by the real path, so pages naming "a.png" and "./a.png" share one picture and are
    // charged once.
    const auto known = pictureOf_.constFind(file.Value());
    if (known != pictureOf_.cend()) return *known;
    // Each picture may use only what the earlier ones left: after one of 64 MiB, 64 MiB remain.
    Result<PixelImage> picture =
        PictureInput::LoadAsStored(file.Value(), kMaxPageBytes - pictureBytes_);
    if (!picture) {
        // Running over that allowance is reported as the limit on all pages together, because the
        // single picture may be small. Other reasons pass through unchanged.
        const Reason why =
            picture.Error().Code == kOutOfMemory
                ? Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                           "the pages decode to more than %1 together"),
                         {BoundedRead::SizeInWords(kMaxPageBytes)})
                : picture.Error().Why;
        const QString page = QDir(folder_).filePath(QDir::cleanPath(name));
        return InputFile::AtLine(
            path_, line,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "page %1: %2: %3"), {id, page, why}));
    }
    pictureBytes_ += picture.Value().SizeInBytes();
    pictures_.push_back(std::move(picture).Value());
    pictureOf_.insert(file.Value(), qsizetype(pictures_.size()) - 1);
    return qsizetype(pictures_.size()) - 1;
}

// Works from the chars rather than the page lines, so a page that no char uses is not opened. The
// boxes are checked in a second pass, when every page's size is known.
std::optional<Failure> Reader::LoadPages() {
    for (const BmChar& c : chars_) {
        if (pages_.contains(c.Page)) continue;
        const auto file = pageFiles_.constFind(c.Page);
        if (file == pageFiles_.cend()) {
            return InputFile::AtLine(
                path_, c.Line,
                Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                         "char %1 is on page %2, which no page line "
                                         "names"),
                       {c.Id, c.Page}));
        }
        Result<qsizetype> picture = LoadPage(c.Page, file->first, file->second);
        if (!picture) return picture.Error();
        pages_.insert(c.Page, picture.Value());
    }
    for (const BmChar& c : chars_) {
        const PixelImage& page = pictures_[size_t(pages_[c.Page])];
        // A box may touch the edge: x 248 with width 8 fits a page 256 wide. Place copies from the
        // page without checking again.
        if (c.X + c.Width > page.Width() || c.Y + c.Height > page.Height()) {
            return InputFile::AtLine(
                path_, c.Line,
                Reason(
                    QT_TRANSLATE_NOOP("glyphoria::Reason",
                                      "char %1's box %2,%3 %4 x %5 lies outside page %6 (%7 x %8)"),
                    {c.Id, c.X, c.Y, c.Width, c.Height, c.Page, page.Width(), page.Height()}));
        }
    }
    return std::nullopt;
}

// The ink of a page pixel: what a glyph in one channel or in all of them shows.
Rgb InkOf(Rgb pixel, int channel) {
    // -1 means no single channel was asked for; 15 and mixtures such as 3 stay there and go by
    // alpha.
    int value = -1;
    switch (channel) {
        case 1:
            value = RgbBlue(pixel);
            break;
        case 2:
            value = RgbGreen(pixel);
            break;
        case 4:
            value = RgbRed(pixel);
            break;
        case 8:
            value = RgbAlpha(pixel);
            break;
        default:
            break;
    }
    // One channel works as a mask: 128 and above gives opaque white, 127 and below nothing.
    // Otherwise the pixel keeps its colour and becomes fully opaque, so 0x80FF0000 turns into
    // 0xFFFF0000.
    if (value >= 0) return value >= 128 ? 0xFFFFFFFFu : 0;
    return RgbAlpha(pixel) >= 128 ? (pixel | 0xFF000000u) : 0;
}

// Needs lineHeight_ to be set. `left` and `top` are the cell's corner as measured by Place.
FontShape Reader::ShapeOf(int left, int top) const {
    FontShape shape;
    shape.Family = QString::fromUtf8(info_.Values.value("face"));
    if (info_.Values.value("bold") == "1") shape.Weight = QStringLiteral("Bold");
    if (info_.Values.value("italic") == "1") shape.Slant = QStringLiteral("I");
    // A negative size asks for the cell height to match: the size either way.
    shape.PixelSize = qAbs(info_.Values.value("size").toInt());
    shape.HasMetrics = true;
    // The base is counted down from the line's top: base 13 in a line of 16 gives ascent 13 and
    // descent 3.
    shape.Ascent = base_;
    shape.Descent = *lineHeight_ - base_;
    for (const auto& [pair, amount] : kerning_) shape.Kerning.insert(pair, amount);
    // Every cell lies where the union of the boxes starts, against the pen
    // and the line's top.
    shape.Common = {0, left, base_ - top};
    return shape;
}

// Goes over the chars twice: first to measure a cell that holds every box and advance, then to
// fill it. Needs LoadPages to have succeeded, since the page lookups are not checked here.
GlyphSet Reader::Place(const QString& name) const {
    // The cell starts as the line itself, at least one pixel wide, and can only grow. With a line
    // height of 16, a char with offset -1, width 6 and advance 7 gives left = -1 and right = 7, a
    // cell 8 wide.
    int left = 0, right = 1, top = 0, bottom = lineHeight_.value_or(1);
    for (const BmChar& c : chars_) {
        // Comes before the test for an empty box so that a space's advance still widens the cell.
        right = std::max(right, c.Advance);
        if (c.Width == 0 || c.Height == 0) continue;
        left = std::min(left, c.XOffset);
        right = std::max(right, c.XOffset + c.Width);
        top = std::min(top, c.YOffset);
        bottom = std::max(bottom, c.YOffset + c.Height);
    }
    // A side cut to kMaxSide leaves some pixels without room; the test before SetPixel drops them.
    GlyphSet set(std::min(right - left, kMaxSide), std::min(bottom - top, kMaxSide));
    set.Shape = ShapeOf(left, top);
    FontShape& shape = set.Shape;
    for (const BmChar& c : chars_) {
        // The first char of an id counts, the space's advance too.
        const char32_t id = char32_t(c.Id);
        if (c.Id >= 0 && !shape.Glyphs.contains(id) && (id == U' ' || GlyphSet::Drawable(id))) {
            shape.Glyphs.insert(id, {c.Advance, shape.Common.OffsetX, shape.Common.OffsetY});
        }
        // Only the first char of an id is drawn; later ones are skipped. The sign is tested first
        // because the casts would turn -1 into a huge code point.
        if (c.Id < 0 || !GlyphSet::Drawable(char32_t(c.Id)) || set.Contains(char32_t(c.Id)))
            continue;
        if (!set.HasRoomForOneMore()) break;
        const qsizetype glyph = set.Add(char32_t(c.Id));
        // Only the glyph's box is converted: the page stays as it was decoded.
        const PixelImage box = pictures_[size_t(pages_[c.Page])]
                                   .Copy(c.X, c.Y, c.Width, c.Height)
                                   .ConvertedTo(PixelImage::Format::Argb32);
        for (int y = 0; y < box.Height(); ++y) {
            const auto* row = reinterpret_cast<const Rgb*>(box.ConstRow(y));
            for (int x = 0; x < box.Width(); ++x) {
                // Shifts from pen coordinates into the cell: offset 2 with left = -1 starts at
                // column 3. Neither value goes below zero, as left and top are the minimum over
                // all boxes that have pixels.
                const int cx = c.XOffset - left + x, cy = c.YOffset - top + y;
                if (cx < set.Width() && cy < set.Height())
                    set.SetPixel(glyph, cx, cy, InkOf(row[x], c.Channel));
            }
        }
        // Counts the drawn glyphs whose advance is less than the cell's width.
        if (c.Advance < set.Width()) ++set.Narrower;
    }
    // ShapeOf left this advance at 0; it can be chosen only now that every glyph's advance is
    // recorded, and it has to be set before DropCommon.
    shape.Common.Advance = FontShape::MostFrequent(shape.Glyphs, set.Width());
    shape.DropCommon();
    set.Name = GlyphSet::DefaultName(shape, name, set.Height());
    return set;
}

Result<GlyphSet> Reader::Read(const QByteArray& bytes, const QString& name) {
    for (LineCursor lines(bytes); !lines.AtEnd();) {
        const QByteArrayView line = lines.NextRaw();
        if (auto failure = Take(Split(line, lines.Number()))) return *failure;
    }
    // Checked after the last line, as the common line may stand anywhere.
    if (!lineHeight_)
        return InputFile::Whole(
            path_,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "no common line with lineHeight"), {}));
    if (auto failure = LoadPages()) return *failure;
    GlyphSet set = Place(name);
    // Counts every char line, including repeated ids and ones that are not drawn. The product is
    // taken in 64 bits because 4096 x 4096 cells for a full list of chars go far beyond an int.
    if (qint64(set.Width()) * set.Height() * qint64(chars_.size()) > GlyphSet::kMaxPixels) {
        return InputFile::Whole(
            path_, Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                            "more glyphs of %1 x %2 than one font can hold"),
                          {set.Width(), set.Height()}));
    }
    InkColours::Decide(set);
    return set;
}

}  // namespace

// Looks at the first 64 bytes only, past any leading blanks. The space after the tag is required,
// so a word that merely begins with "info" does not match.
bool BmFontReader::Recognises(const QByteArray& bytes) {
    const QByteArray start = bytes.left(64).trimmed();
    return start.startsWith("info ") || start.startsWith("common ");
}

Result<GlyphSet> BmFontReader::Read(const QByteArray& bytes, const QString& path,
                                    const QString& folder, const QString& name) {
    return Reader(path, folder).Read(bytes, name);
}

}  // namespace glyphoria
