// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/BdfReader.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include <QHash>
#include <QList>

#include "fontio/CharsetDecoder.h"
#include "fontio/InputFile.h"

namespace glyphoria {

namespace {

// Reads a BDF bitmap font into a GlyphSet whose glyphs all share one cell. Parse walks the text
// once through Lines, which keeps the line number for messages, and collects boxes, advances,
// properties and bitmap rows in a BdfFont. Only then can Read work: the character set comes from
// the properties, and the cell from the boxes of all glyphs, so nothing is drawn before the whole
// file is parsed. CellOf computes that cell, and Place copies each accepted glyph into it, turning
// BDF's upward coordinates into rows counted from the top. The first failure ends the reading.
constexpr int kMaxSide = 4096;  // pixels, a glyph box or the cell either way

// Serves for glyph boxes and for the cell alike. The members stand in the order of the numbers on
// a BBX line, which ReadBox relies on when it fills them.
struct Box {
    int Width = 0;
    int Height = 0;
    int X = 0;  // left edge, from the origin
    int Y = 0;  // bottom edge, from the baseline (up is positive)
};

// Line is where the glyph began, kept for failures found after parsing. Encoding stays -1 when the
// glyph has no ENCODING line.
struct BdfGlyph {
    qint64 Line = 0;
    QByteArray Name;
    qint64 Encoding = -1;
    Box Bbx;
    int Advance = 0;
    QByteArray Rows;  // Bbx.Height rows of (Bbx.Width + 7) / 8 bytes
};

// Bounds and Advance are the defaults of glyphs that give no box or advance of their own. Once
// Parse succeeds, Bounds is set.
struct BdfFont {
    std::optional<Box> Bounds;
    std::optional<int> Advance;  // a font-wide DWIDTH
    QHash<QByteArray, QString> Properties;
    std::vector<BdfGlyph> Glyphs;
};

QString Quoted(const QByteArray& text) { return u'"' + QString::fromLatin1(text) + u'"'; }

// The lines of the file, and the failures that name one of them.
class Lines {
public:
    Lines(const QByteArray& bytes, QString path) : path_(std::move(path)) {
        lines_ = bytes.split('\n');
        // A file that ends in a line break splits into one empty piece too many; dropping it keeps
        // the end of the file where the last real line is.
        if (!lines_.isEmpty() && lines_.last().isEmpty()) lines_.removeLast();
    }

    bool AtEnd() const { return next_ >= lines_.size(); }
    // The next line, trimmed; its number is Number() afterwards.
    QByteArray Next() { return lines_[next_++].trimmed(); }
    // The count of lines taken so far, which is also the number, from 1, of the line Next()
    // returned last.
    qint64 Number() const { return next_; }
    Failure Fail(const QString& what) const { return InputFile::AtLine(path_, next_, what); }
    Failure FailAt(qint64 line, const QString& what) const {
        return InputFile::AtLine(path_, line, what);
    }
    const QString& Path() const { return path_; }

private:
    QString path_;
    QList<QByteArray> lines_;
    qsizetype next_ = 0;
};

// The first word of a line, ended by a space or a tab, whichever comes first. A line with neither
// is a keyword as a whole, such as ENDCHAR.
QByteArray Keyword(const QByteArray& line) {
    const qsizetype space = line.indexOf(' ');
    const qsizetype tab = line.indexOf('\t');
    qsizetype end = space < 0 ? tab : (tab < 0 ? space : std::min(space, tab));
    return end < 0 ? line : line.first(end);
}

// The whole numbers after the keyword; nothing when there are fewer than
// `count` or one of them is no number.
std::optional<QList<int>> Numbers(const QByteArray& line, int count) {
    // Runs of spaces and tabs become single spaces, so word 0 is the keyword and the numbers start
    // at word 1. Further words are ignored: "DWIDTH 8 0" read with a count of 1 gives 8.
    const QList<QByteArray> words = line.simplified().split(' ');
    if (words.size() < count + 1) return std::nullopt;
    QList<int> numbers;
    for (int i = 1; i <= count; ++i) {
        bool ok = false;
        const int value = words[i].toInt(&ok);
        if (!ok) return std::nullopt;
        numbers.append(value);
    }
    return numbers;
}

// Reads the four numbers of FONTBOUNDINGBOX and BBX. A width or height of 0 passes, as blank
// glyphs may have such a box; CellOf treats them apart.
Result<Box> ReadBox(const Lines& lines, const QByteArray& line) {
    const auto numbers = Numbers(line, 4);
    if (!numbers) {
        return lines.Fail(QStringLiteral("%1 needs four whole numbers").arg(Quoted(Keyword(line))));
    }
    const Box box{(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]};
    if (box.Width < 0 || box.Height < 0 || box.Width > kMaxSide || box.Height > kMaxSide ||
        qAbs(box.X) > kMaxSide || qAbs(box.Y) > kMaxSide) {
        return lines.Fail(QStringLiteral("the box %1 x %2 at %3,%4 is outside 0 to %5 pixels")
                              .arg(box.Width)
                              .arg(box.Height)
                              .arg(box.X)
                              .arg(box.Y)
                              .arg(kMaxSide));
    }
    return box;
}

// A property value: a quoted string (doubled quotes inside) or a bare word.
QString PropertyValue(const QByteArray& line) {
    const QByteArray rest = line.mid(Keyword(line).size()).trimmed();
    if (!rest.startsWith('"')) return QString::fromUtf8(rest);
    // The closing quote has to go before the doubled ones are halved, or it would be taken for
    // part of a pair. A missing closing quote is tolerated.
    QByteArray value = rest.mid(1);
    if (value.endsWith('"')) value.chop(1);
    return QString::fromUtf8(value.replace("\"\"", "\""));
}

// Reads up to ENDPROPERTIES and does not use the count on the STARTPROPERTIES line. When a
// property occurs twice, the later value replaces the earlier.
std::optional<Failure> ReadProperties(Lines& lines, BdfFont& font) {
    const qint64 start = lines.Number();
    while (!lines.AtEnd()) {
        const QByteArray line = lines.Next();
        if (line == "ENDPROPERTIES") return std::nullopt;
        if (!line.isEmpty()) font.Properties.insert(Keyword(line), PropertyValue(line));
    }
    return lines.Fail(
        QStringLiteral("the file ends inside the properties begun on line %1").arg(start));
}

// Reads the rows up to and including ENDCHAR. On success Rows holds exactly rowBytes times Height
// bytes, which Place relies on, as it indexes them without a check.
std::optional<Failure> ReadBitmap(Lines& lines, BdfGlyph& glyph) {
    // Rows are padded to whole bytes: a glyph 9 pixels wide takes 2 bytes, so 4 hex digits a row.
    const int rowBytes = (glyph.Bbx.Width + 7) / 8;
    glyph.Rows.reserve(qsizetype(rowBytes) * glyph.Bbx.Height);
    for (int row = 0;; ++row) {
        if (lines.AtEnd()) break;
        const QByteArray line = lines.Next();
        if (line == "ENDCHAR") {
            if (row == glyph.Bbx.Height) return std::nullopt;
            return lines.Fail(QStringLiteral("glyph %1 has %2 bitmap rows; its BBX says %3")
                                  .arg(Quoted(glyph.Name))
                                  .arg(row)
                                  .arg(glyph.Bbx.Height));
        }
        const QByteArray bytes = QByteArray::fromHex(line.left(rowBytes * 2));
        // The line itself is tested because fromHex skips characters that are no hex digits and
        // would hide them. Digits beyond the width are accepted and dropped; too few are a
        // failure.
        const bool hex = std::all_of(line.begin(), line.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c));
        });
        if (!hex || line.size() < rowBytes * 2) {
            return lines.Fail(QStringLiteral("\"%1\" is not a bitmap row of %2 pixels")
                                  .arg(QString::fromLatin1(line.left(40)))
                                  .arg(glyph.Bbx.Width));
        }
        // Surplus rows are counted but not stored, so that the message at ENDCHAR can give their
        // true number.
        if (row < glyph.Bbx.Height) glyph.Rows.append(bytes);
    }
    return lines.Fail(QStringLiteral("the file ends inside glyph %1 (begun on line %2)")
                          .arg(Quoted(glyph.Name))
                          .arg(glyph.Line));
}

// Starts from the font's defaults, lets the glyph's own lines replace them and ends with its
// bitmap. Keywords it does not know are skipped.
std::optional<Failure> ReadGlyph(Lines& lines, const QByteArray& start, BdfFont& font) {
    BdfGlyph glyph;
    glyph.Line = lines.Number();
    glyph.Name = start.mid(9).trimmed();
    if (!font.Bounds) return lines.Fail(QStringLiteral("a glyph before FONTBOUNDINGBOX"));
    glyph.Bbx = *font.Bounds;
    // The glyph's own DWIDTH comes first, then the font-wide one, then the width of the font's
    // box.
    glyph.Advance = font.Advance.value_or(font.Bounds->Width);
    while (!lines.AtEnd()) {
        const QByteArray line = lines.Next();
        const QByteArray keyword = Keyword(line);
        if (keyword == "ENCODING") {
            const auto numbers = Numbers(line, 1);
            if (!numbers) return lines.Fail(QStringLiteral("ENCODING needs a whole number"));
            glyph.Encoding = (*numbers)[0];
        } else if (keyword == "DWIDTH") {
            const auto numbers = Numbers(line, 1);
            if (!numbers) return lines.Fail(QStringLiteral("DWIDTH needs a whole number"));
            glyph.Advance = (*numbers)[0];
        } else if (keyword == "BBX") {
            Result<Box> box = ReadBox(lines, line);
            if (!box) return box.Error();
            glyph.Bbx = box.Value();
        } else if (keyword == "BITMAP") {
            // The box must be final by now, since it gives the size of the rows. ReadBitmap also
            // takes the ENDCHAR, so Parse goes on with the line after the glyph.
            if (auto failure = ReadBitmap(lines, glyph)) return failure;
            font.Glyphs.push_back(std::move(glyph));
            return std::nullopt;
        } else if (keyword == "ENDCHAR" || keyword == "STARTCHAR" || keyword == "ENDFONT") {
            return lines.Fail(QStringLiteral("glyph %1 has no BITMAP").arg(Quoted(glyph.Name)));
        }
    }
    return lines.Fail(QStringLiteral("the file ends inside glyph %1 (begun on line %2)")
                          .arg(Quoted(glyph.Name))
                          .arg(glyph.Line));
}

Result<BdfFont> Parse(Lines& lines) {
    BdfFont font;
    if (lines.AtEnd() || Keyword(lines.Next()) != "STARTFONT") {
        return lines.Fail(QStringLiteral("not a BDF font: it does not start with STARTFONT"));
    }
    while (!lines.AtEnd()) {
        const QByteArray line = lines.Next();
        const QByteArray keyword = Keyword(line);
        if (keyword == "FONTBOUNDINGBOX") {
            Result<Box> box = ReadBox(lines, line);
            if (!box) return box.Error();
            font.Bounds = box.Value();
        } else if (keyword == "DWIDTH") {
            const auto numbers = Numbers(line, 1);
            if (!numbers) return lines.Fail(QStringLiteral("DWIDTH needs a whole number"));
            font.Advance = (*numbers)[0];
        } else if (keyword == "STARTPROPERTIES") {
            if (auto failure = ReadProperties(lines, font)) return *failure;
        } else if (keyword == "STARTCHAR") {
            if (auto failure = ReadGlyph(lines, line, font)) return *failure;
        } else if (keyword == "ENDFONT") {
            // CellOf reads the box without asking whether there is one, so a font without it, even
            // one with no glyphs, must stop here.
            if (!font.Bounds) return lines.Fail(QStringLiteral("the font has no FONTBOUNDINGBOX"));
            return font;
        }
    }
    return lines.Fail(QStringLiteral("the file ends before ENDFONT"));
}

// The cell: the font's box widened to every glyph's box and advance.
Box CellOf(const BdfFont& font) {
    const Box& bounds = *font.Bounds;
    // Starting at 0 or less keeps the origin inside the cell, so a gap left of the glyphs stays as
    // blank columns.
    int left = std::min(bounds.X, 0);
    int right = bounds.X + bounds.Width;
    int bottom = bounds.Y;
    int top = bounds.Y + bounds.Height;
    for (const BdfGlyph& glyph : font.Glyphs) {
        if (glyph.Bbx.Width == 0 || glyph.Bbx.Height == 0) {
            // A box without area has no pixels to make room for, so its position is ignored and
            // only the advance counts, as for a space.
            right = std::max(right, glyph.Advance);
            continue;
        }
        left = std::min(left, glyph.Bbx.X);
        right = std::max({right, glyph.Bbx.X + glyph.Bbx.Width, glyph.Advance});
        bottom = std::min(bottom, glyph.Bbx.Y);
        top = std::max(top, glyph.Bbx.Y + glyph.Bbx.Height);
    }
    // A font box of 8 x 16 at 0,-4 and a glyph of 10 x 12 at -1,0 with advance 9 give left -1,
    // right 9, bottom -4 and top 12: a cell of 10 x 16 at -1,-4.
    return {right - left, top - bottom, left, bottom};
}

void Place(const BdfGlyph& glyph, const Box& cell, qsizetype index, GlyphSet& set) {
    const int rowBytes = (glyph.Bbx.Width + 7) / 8;
    const int left = glyph.Bbx.X - cell.X;
    // Distance from the top edge of the cell down to that of the glyph. In a cell 16 high with its
    // bottom at -4 the top edge is 12, so a glyph 5 high on the baseline starts at row 7.
    const int top = (cell.Y + cell.Height) - (glyph.Bbx.Y + glyph.Bbx.Height);
    for (int y = 0; y < glyph.Bbx.Height; ++y) {
        const auto* row = reinterpret_cast<const uchar*>(glyph.Rows.constData()) + y * rowBytes;
        for (int x = 0; x < glyph.Bbx.Width; ++x) {
            // The leftmost pixel is the highest bit: x = 9 tests 0x40 of the second byte. The
            // padding bits after the width are never looked at.
            if (row[x / 8] & (0x80 >> (x % 8))) set.SetPixel(index, left + x, top + y, 0xFFFFFFFFu);
        }
    }
}

}  // namespace

// Looks at the first bytes only; Read may still refuse the file.
bool BdfReader::Recognises(const QByteArray& bytes) { return bytes.startsWith("STARTFONT"); }

Result<GlyphSet> BdfReader::Read(const QByteArray& bytes, const QString& path,
                                 const QString& fallbackName) {
    Lines lines(bytes, path);
    Result<BdfFont> parsed = Parse(lines);
    if (!parsed) return parsed.Error();
    const BdfFont& font = parsed.Value();
    Result<CharsetDecoder> decoder = CharsetDecoder::For(font.Properties.value("CHARSET_REGISTRY"),
                                                         font.Properties.value("CHARSET_ENCODING"));
    if (!decoder) return InputFile::Whole(path, decoder.Error().Description);

    const Box cell = CellOf(font);
    // A glyph's advance can widen the cell past the limit that ReadBox sets for boxes, so the
    // result is checked again. An empty cell is refused too.
    if (cell.Width <= 0 || cell.Height <= 0 || cell.Width > kMaxSide || cell.Height > kMaxSide) {
        return InputFile::Whole(path, QStringLiteral("the glyphs make a cell of %1 x %2 pixels")
                                          .arg(cell.Width)
                                          .arg(cell.Height));
    }
    GlyphSet set(cell.Width, cell.Height);
    for (const BdfGlyph& glyph : font.Glyphs) {
        const std::optional<char32_t> c = decoder.Value().Decode(glyph.Encoding);
        // Glyphs without a drawable character are left out, and of several for one character the
        // first stays. They have still had their part in the size of the cell. Skipping them
        // before the test for room keeps them from causing that failure.
        if (!c || !GlyphSet::Drawable(*c) || set.Contains(*c)) continue;
        if (!set.HasRoomForOneMore()) {
            // Parsing is over, so the current line would be that of ENDFONT; the glyph's own line
            // is named instead.
            return lines.FailAt(glyph.Line, QStringLiteral("more glyphs of %1 x %2 than one font "
                                                           "can hold")
                                                .arg(cell.Width)
                                                .arg(cell.Height));
        }
        const qsizetype index = set.Add(*c);
        Place(glyph, cell, index, set);
        if (glyph.Advance < cell.Width) ++set.Narrower;
    }
    const QString family = font.Properties.value("FAMILY_NAME").trimmed();
    // The cell size is part of the name: a family Fixed with a cell of 10 x 16 becomes "Fixed
    // 10x16". The fallback name gets the size as well.
    set.Name = QStringLiteral("%1 %2x%3")
                   .arg(family.isEmpty() ? fallbackName : family)
                   .arg(cell.Width)
                   .arg(cell.Height);
    return set;
}

}  // namespace glyphoria
