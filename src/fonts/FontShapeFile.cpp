// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "fonts/FontShapeFile.h"

#include <algorithm>
#include <limits>
#include <optional>

#include <QFileInfo>
#include <QList>
#include <QMap>

#include "base/Excerpt.h"
#include "base/NativePath.h"
#include "base/NumberText.h"
#include "base/TextFile.h"

namespace glyphoria {

namespace {

// Reads the lines of one file, naming the file and line in every failure.
class ShapeParser {
public:
    ShapeParser(const QString& shownPath, qint32 width, qint32 height)
        : path_(shownPath), width_(width), height_(height) {}

    // Feeds the lines to ParseLine in order and gives up at the first failure, so a caller gets a
    // whole shape or none. Complete may run only after the last line, because the entries can come
    // in any order and some depend on others. The members collect one file's entries and are not
    // reset, so each file needs a parser of its own.
    Result<FontShape> Parse(const QStringList& lines) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            line_ = int(i + 1);
            if (auto failure = ParseLine(lines[i].trimmed())) return *failure;
        }
        Complete();
        return shape_;
    }

private:
    // Wraps a reason with the path and the current line. The number comes from line_, which Parse
    // sets before each ParseLine; blank and comment lines count too.
    Failure At(Reason reason) const {
        return {kInvalidArgument, Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "%1, line %2: %3"),
                                         {path_, line_, reason})};
    }

    // Reads one trimmed line into the shape; nullopt means success, here and in the entry methods
    // below. The keyword's letter case is ignored, that of the values is kept.
    [[nodiscard]] std::optional<Failure> ParseLine(const QString& line) {
        if (line.isEmpty() || line.startsWith(u'#')) return std::nullopt;
        // The line is trimmed and not empty, so a blank is not its first character: the keyword
        // has at least one letter or sign, and -1 means that it stands alone.
        const qsizetype blank = IndexOfBlank(line);
        const QString keyword = (blank < 0 ? line : line.first(blank)).toLower();
        const QString rest = blank < 0 ? QString() : line.sliced(blank).trimmed();
        // Names are taken before the split into values, so "family New  Sans" keeps its inner
        // blanks. A second line of the same keyword replaces the first.
        if (QString* text = TextField(keyword)) {
            *text = rest;
            return std::nullopt;
        }
        if (keyword == u"copyright" || keyword == u"notice") {
            QString& text = keyword == u"copyright" ? shape_.Copyright : shape_.Notice;
            // Unlike the names, these lines add up. "notice A", "notice" and "notice B" give
            // "A\n\nB", which is how an empty line inside a licence survives.
            text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + rest;
            return std::nullopt;
        }
        // Tabs and runs of blanks become single spaces first, so splitting at a space gives just
        // the values.
        const QStringList values = rest.simplified().split(u' ', Qt::SkipEmptyParts);
        if (keyword == u"pixel-size") return Number(values, shape_.PixelSize);
        // The ascent is kept outside the shape until Complete, which must tell "ascent 0" from no
        // ascent line. Descent needs no such care, as leaving it out means 0 as well.
        if (keyword == u"ascent") return Metric(values, ascent_.emplace());
        if (keyword == u"descent") return Metric(values, shape_.Descent);
        if (keyword == u"default-char") return DefaultCharacter(values);
        if (keyword == u"glyph") return Glyph(values);
        if (keyword == u"kern") return Kern(values);
        if (keyword == u"alias") return Alias(values);
        return At(
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "\"%1\" is no entry of a shape file"),
                   {Excerpt(keyword)}));
    }

    // The blank that ends the keyword: a space or a tab.
    static qsizetype IndexOfBlank(const QString& line) {
        const auto found =
            std::find_if(line.begin(), line.end(), [](QChar c) { return c == u' ' || c == u'\t'; });
        return found == line.end() ? -1 : found - line.begin();
    }

    // Gives a pointer into shape_ for the caller to write through, or null when the keyword names
    // no single-line text. The keyword must already be in lower case.
    QString* TextField(const QString& keyword) {
        if (keyword == u"family") return &shape_.Family;
        if (keyword == u"weight") return &shape_.Weight;
        if (keyword == u"slant") return &shape_.Slant;
        if (keyword == u"foundry") return &shape_.Foundry;
        return nullptr;
    }

    // Both bounds are inclusive. Callers check the count before they index the values, so this
    // call has to stay ahead of every values[n] it covers.
    [[nodiscard]] std::optional<Failure> Count(const QStringList& values, qsizetype least,
                                               qsizetype most, Reason what) const {
        if (values.size() >= least && values.size() <= most) return std::nullopt;
        return At(Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "expected %1"), {what}));
    }

    // Numbers pass through 16 bits although the fields have 32, so a shape file can give -32768 to
    // 32767. On failure the value is left as it was.
    [[nodiscard]] std::optional<Failure> ToNumber(const QString& text, qint32& value) const {
        Result<qint16> number = NumberText::ToInt16(text);
        if (!number) {
            return At(Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "\"%1\": %2"),
                             {Excerpt(text), number.Error().Why}));
        }
        value = number.Value();
        return std::nullopt;
    }

    [[nodiscard]] std::optional<Failure> Number(const QStringList& values, qint32& value) const {
        if (auto failure = Count(values, 1, 1,
                                 Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "one number"), {})))
            return failure;
        return ToNumber(values[0], value);
    }

    // For the entries that give the font metrics by their mere presence. The flag may be set
    // before the number is checked, since a failure discards the whole shape.
    [[nodiscard]] std::optional<Failure> Metric(const QStringList& values, qint32& value) {
        shape_.HasMetrics = true;
        return Number(values, value);
    }

    [[nodiscard]] std::optional<Failure> ToCharacter(const QString& text, char32_t& c) const {
        // Counts code points, not UTF-16 units, so a character beyond U+FFFF is still one
        // character. A single "U" or "7" stands for itself here and is not read as a number.
        const QList<uint> points = text.toUcs4();
        if (points.size() == 1) {
            c = points[0];
            return std::nullopt;
        }
        bool ok = false;
        // Eight characters are "U+" and at most six digits, enough for U+10FFFF. Without the
        // prefix nothing is converted, ok stays false and the text is refused below.
        const uint value =
            text.startsWith(QStringLiteral("U+"), Qt::CaseInsensitive) && text.size() <= 8
                ? text.sliced(2).toUInt(&ok, 16)
                : 0;
        // Six hexadecimal digits reach FFFFFF, beyond the last Unicode code point, so the length
        // check alone is not enough.
        if (!ok || value > 0x10FFFF) {
            return At(
                Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                         "\"%1\" is neither one character nor U+ and a code point"),
                       {Excerpt(text)}));
        }
        c = value;
        return std::nullopt;
    }

    [[nodiscard]] std::optional<Failure> DefaultCharacter(const QStringList& values) {
        if (auto failure = Count(
                values, 1, 1, Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "one character"), {})))
            return failure;
        char32_t c = 0;
        if (auto failure = ToCharacter(values[0], c)) return failure;
        shape_.DefaultCharacter = c;
        return std::nullopt;
    }

    [[nodiscard]] std::optional<Failure> Glyph(const QStringList& values) {
        shape_.HasMetrics = true;
        if (auto failure =
                Count(values, 2, 4,
                      Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                               "a character, its advance and its offsets x and y"),
                             {})))
            return failure;
        // The count check lets 2 to 4 values through, but three would be a lone offset x.
        if (values.size() == 3)
            return At(Reason(
                QT_TRANSLATE_NOOP("glyphoria::Reason", "an offset x needs its offset y"), {}));
        // Only the first value of a glyph line has this meaning. The glyph of the star itself is
        // therefore given as U+002A.
        const bool common = values[0] == u"*";
        // Other glyphs can borrow missing offsets from the common one, which has nothing to borrow
        // from itself. This check is also what makes offsets certain to be set where common_ is
        // filled below.
        if (common && values.size() != 4) {
            return At(
                Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                         "the common glyph needs its advance and offsets x and y"),
                       {}));
        }
        GlyphMetrics metrics;
        if (auto failure = ToNumber(values[1], metrics.Advance)) return failure;
        // Left unset when the line gives no offsets; Complete then fills them in, since the common
        // glyph may stand further down in the file.
        std::optional<std::pair<qint32, qint32>> offsets;
        if (values.size() == 4) {
            qint32 x = 0, y = 0;
            if (auto failure = ToNumber(values[2], x)) return failure;
            if (auto failure = ToNumber(values[3], y)) return failure;
            offsets = std::pair{x, y};
        }
        if (common) {
            common_ = {metrics.Advance, offsets->first, offsets->second};
            return std::nullopt;
        }
        char32_t c = 0;
        if (auto failure = ToCharacter(values[0], c)) return failure;
        glyphs_.append({c, metrics.Advance, offsets});
        return std::nullopt;
    }

    [[nodiscard]] std::optional<Failure> Kern(const QStringList& values) {
        shape_.HasMetrics = true;
        if (auto failure = Count(values, 3, 3,
                                 Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                                          "two characters and an amount in pixels"),
                                        {})))
            return failure;
        char32_t left = 0, right = 0;
        qint32 amount = 0;
        if (auto failure = ToCharacter(values[0], left)) return failure;
        if (auto failure = ToCharacter(values[1], right)) return failure;
        if (auto failure = ToNumber(values[2], amount)) return failure;
        // The order of the two characters counts: "kern A V -1" says nothing about V before A. A
        // later line for the same pair replaces the earlier one.
        shape_.Kerning.insert(FontShape::KerningKey(left, right), amount);
        return std::nullopt;
    }

    // Leaves HasMetrics alone, so a file with only names and aliases does not change the font's
    // spacing. When two lines name the same alias, the later one holds.
    [[nodiscard]] std::optional<Failure> Alias(const QStringList& values) {
        if (auto failure =
                Count(values, 2, std::numeric_limits<qsizetype>::max(),
                      Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                               "a character and those drawn with its glyph"),
                             {})))
            return failure;
        char32_t target = 0;
        if (auto failure = ToCharacter(values[0], target)) return failure;
        for (qsizetype i = 1; i < values.size(); ++i) {
            char32_t alias = 0;
            if (auto failure = ToCharacter(values[i], alias)) return failure;
            shape_.Aliases.insert(alias, target);
        }
        return std::nullopt;
    }

    // What the file leaves out follows from the cell.
    void Complete() {
        // Without a metric line, the cell size is not used and the metric fields keep their
        // defaults.
        if (!shape_.HasMetrics) return;
        // The ascent has to be settled first, as the common offset y falls back on it. With cells
        // of 7 x 12 and only "descent 2" given, the ascent is 12 and the common glyph {7, 0, 12};
        // adding "ascent 10" makes them 10 and {7, 0, 10}.
        shape_.Ascent = ascent_.value_or(height_);
        shape_.Common = common_.value_or(GlyphMetrics{width_, 0, shape_.Ascent});
        // With "glyph * 7 0 11", the line "glyph W 11" becomes {11, 0, 11}. The glyphs go in by
        // file order, so the last line for a character wins.
        for (const ListedGlyph& glyph : glyphs_) {
            const auto [x, y] =
                glyph.Offsets.value_or(std::pair{shape_.Common.OffsetX, shape_.Common.OffsetY});
            shape_.Glyphs.insert(glyph.Character, {glyph.Advance, x, y});
        }
    }

    struct ListedGlyph {
        char32_t Character;
        qint32 Advance;
        std::optional<std::pair<qint32, qint32>> Offsets;
    };

    QString path_;
    qint32 width_, height_;
    int line_ = 0;
    FontShape shape_;
    // Unset until the file has such a line; Complete puts a value from the cell in its place.
    std::optional<qint32> ascent_;
    std::optional<GlyphMetrics> common_;
    QList<ListedGlyph> glyphs_;  // their offsets may follow the common glyph given later
};

// Pads to four digits, and longer code points keep all of theirs: "A" gives U+0041, while U+1F600
// has five digits. The digits come in lower case, hence toUpper.
QString CodePointText(char32_t c) {
    return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
}

// A character as the file writes it: itself where it reads back as itself,
// otherwise U+XXXX.
QString CharacterText(char32_t c) {
    // A blank would vanish when the line is split into values, a star would read back as the
    // common glyph, and a combining mark would show joined to the blank before it.
    const bool plain = c > u' ' && c != u'#' && c != u'*' && QChar::isPrint(c) &&
                       !QChar::isSpace(c) && !QChar::isMark(c);
    return plain ? QString::fromUcs4(&c, 1) : CodePointText(c);
}

// A name: one line.
void AppendName(QString& text, const QString& keyword, const QString& value) {
    // A line feed inside a name would start a new entry when read back, so it becomes a space. An
    // empty name needs no line, as a missing one reads as empty.
    if (!value.isEmpty()) text += keyword + u' ' + QString(value).replace(u'\n', u' ') + u'\n';
}

// A text of lines: one entry a line.
void AppendText(QString& text, const QString& keyword, const QString& value) {
    if (value.isEmpty()) return;
    // Empty lines are written too, as a keyword without text, so that paragraphs stay apart when
    // the parser joins the lines again.
    for (const QString& line : value.split(u'\n')) text += keyword + u' ' + line + u'\n';
}

// Ascent, descent and the common glyph are written even where they equal the defaults. The text
// then reads back the same whatever cell size the parser is given.
void AppendMetrics(QString& text, const FontShape& shape) {
    text += QStringLiteral("ascent %1\ndescent %2\n").arg(shape.Ascent).arg(shape.Descent);
    if (shape.DefaultCharacter) {
        text += QStringLiteral("default-char %1\n").arg(CharacterText(*shape.DefaultCharacter));
    }
    const GlyphMetrics& common = shape.Common;
    text += QStringLiteral(
        "# advance, then where the cell's top-left pixel lies: columns right of "
        "the pen, rows above the baseline\n");
    text += QStringLiteral("glyph * %1 %2 %3\n")
                .arg(common.Advance)
                .arg(common.OffsetX)
                .arg(common.OffsetY);
    // A hash has no fixed order; sorting gives the same text for the same shape each time. The
    // kerning pairs are sorted for the same reason.
    QList<char32_t> characters = shape.Glyphs.keys();
    std::sort(characters.begin(), characters.end());
    for (char32_t c : characters) {
        const GlyphMetrics& metrics = shape.Glyphs[c];
        if (metrics == common) continue;
        text += QStringLiteral("glyph %1 %2").arg(CharacterText(c)).arg(metrics.Advance);
        // Both offsets are written or neither, as the parser refuses one alone. When both match
        // the common glyph's, the parser takes them from there.
        if (metrics.OffsetX != common.OffsetX || metrics.OffsetY != common.OffsetY) {
            text += QStringLiteral(" %1 %2").arg(metrics.OffsetX).arg(metrics.OffsetY);
        }
        text += u'\n';
    }
    QList<quint64> pairs = shape.Kerning.keys();
    // The left character fills the upper 32 bits of the key, so the pairs sort by left character,
    // then by right.
    std::sort(pairs.begin(), pairs.end());
    for (quint64 pair : pairs) {
        text += QStringLiteral("kern %1 %2 %3\n")
                    .arg(CharacterText(char32_t(pair >> 32)),
                         CharacterText(char32_t(pair & 0xFFFFFFFFu)))
                    .arg(shape.Kerning[pair]);
    }
}

// The shape maps each alias to its glyph, while the file lists the aliases behind their glyph, so
// the map is turned round first. U+0391 and U+0410, both mapped to A, give "alias A U+0391
// U+0410". QMap keeps the lines in order of the glyph's character.
void AppendAliases(QString& text, const FontShape& shape) {
    QMap<char32_t, QList<char32_t>> byGlyph;
    for (auto alias = shape.Aliases.cbegin(); alias != shape.Aliases.cend(); ++alias) {
        byGlyph[alias.value()].append(alias.key());
    }
    for (auto glyph = byGlyph.begin(); glyph != byGlyph.end(); ++glyph) {
        std::sort(glyph->begin(), glyph->end());
        text += QStringLiteral("alias ") + CharacterText(glyph.key());
        // Code points: aliases mostly look like their glyph's character.
        for (char32_t alias : *glyph) text += u' ' + CodePointText(alias);
        text += u'\n';
    }
}

}  // namespace

Result<FontShape> FontShapeFile::Parse(QStringView text, qint32 width, qint32 height,
                                       const QString& shownPath) {
    return ShapeParser(shownPath, width, height).Parse(TextFile::SplitLines(text));
}

QString FontShapeFile::Format(const FontShape& shape) {
    QString text = QStringLiteral("# The shape of the font drawn in font.bmp (see the README)\n");
    AppendName(text, QStringLiteral("family"), shape.Family);
    AppendName(text, QStringLiteral("weight"), shape.Weight);
    AppendName(text, QStringLiteral("slant"), shape.Slant);
    // Zero is the field's value when the size is unknown, so it gets no line.
    if (shape.PixelSize != 0) text += QStringLiteral("pixel-size %1\n").arg(shape.PixelSize);
    AppendName(text, QStringLiteral("foundry"), shape.Foundry);
    AppendText(text, QStringLiteral("copyright"), shape.Copyright);
    AppendText(text, QStringLiteral("notice"), shape.Notice);
    if (shape.HasMetrics) AppendMetrics(text, shape);
    // Stands outside the metrics condition because a font can have aliases without having metrics.
    AppendAliases(text, shape);
    return text;
}

Result<FontShape> FontShapeFile::Read(const QString& folder, qint32 width, qint32 height) {
    const QString path = folder + u'/' + kFileName;
    // A missing file is no failure, as a font need not have a shape. A file that exists but cannot
    // be read is one.
    if (!QFileInfo::exists(path)) return FontShape();
    Result<QStringList> lines = TextFile::ReadLines(path);
    if (!lines) return lines.Error();
    return ShapeParser(NativePath::Shown(path), width, height).Parse(lines.Value());
}

}  // namespace glyphoria
