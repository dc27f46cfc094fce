// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/BdfReader.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include <QHash>
#include <QList>

#include "base/NumberText.h"
#include "fontio/CharsetDecoder.h"
#include "fontio/InputFile.h"
#include "fontio/LineCursor.h"

namespace glyphoria {

namespace {

// Reads a BDF bitmap font into a GlyphSet, whose cells all have one size. Parse goes through the
// lines once and gathers boxes, properties and bitmap bits in a BdfFont; its helpers take lines
// from the same Lines cursor, each up to the keyword that ends its block. Only after the whole
// file is read can CellOf find a cell that takes in every glyph, and ShapeOf and Place then work
// relative to that cell. Malformed input ends the reading with a Failure, while glyphs whose
// encoding has no character are passed over.
constexpr int kMaxSide = 4096;  // pixels, a glyph box or the cell either way
// Glyphs a file may hold, counted before each is stored: one for every code
// point there is (unencoded glyphs count too).
constexpr qint64 kMaxGlyphs = 0x110000;

// Serves for the font's box, a glyph's box and the final cell alike. As y grows upwards, the top
// edge is Y + Height.
struct Box {
    int Width = 0;
    int Height = 0;
    int X = 0;  // left edge, from the origin
    int Y = 0;  // bottom edge, from the baseline (up is positive)
};

// A glyph as read; its bitmap rows lie in the font's one block of bits.
struct BdfGlyph {
    qint64 Line = 0;
    // Stays -1 for a glyph without an ENCODING line.
    qint64 Encoding = -1;
    Box Bbx;
    int Advance = 0;
    qsizetype RowsAt = 0;  // Bbx.Height rows of (Bbx.Width + 7) / 8 bytes in BdfFont::Bits
};

struct BdfFont {
    // Empty until FONTBOUNDINGBOX is read. Parse returns no font without it, so CellOf can use it
    // unchecked.
    std::optional<Box> Bounds;
    std::optional<int> Advance;  // a font-wide DWIDTH
    QHash<QByteArray, QString> Properties;
    std::vector<BdfGlyph> Glyphs;
    // It grows while glyphs are read and an append may move it, so the glyphs keep offsets into it
    // and not pointers.
    QByteArray Bits;
};

// Cut to 80 bytes to keep messages short whatever the file holds. Latin-1 gives one character for
// each byte, so the cut cannot split one.
QString Quoted(QByteArrayView text) {
    return u'"' + QString::fromLatin1(text.first(std::min<qsizetype>(text.size(), 80))) + u'"';
}

// The lines of the file, read in place, and the failures that name one of them.
class Lines {
public:
    Lines(const QByteArray& bytes, QString path) : cursor_(bytes), path_(std::move(path)) {}

    bool AtEnd() const { return cursor_.AtEnd(); }
    // The next line, trimmed; its number is Number() afterwards.
    QByteArrayView Next() { return cursor_.Next(); }
    qint64 Number() const { return cursor_.Number(); }
    // Names the line last returned by Next(), so it has to be called before reading on.
    Failure Fail(Reason what) const {
        return InputFile::AtLine(path_, cursor_.Number(), std::move(what));
    }
    // For a problem that shows only once the cursor has moved past the line concerned.
    Failure FailAt(qint64 line, Reason what) const {
        return InputFile::AtLine(path_, line, std::move(what));
    }
    const QString& Path() const { return path_; }

private:
    LineCursor cursor_;
    QString path_;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Expects a trimmed line: with a blank in front the keyword would be empty.
QByteArrayView Keyword(QByteArrayView line) {
    qsizetype end = 0;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    return line.first(end);
}

// The whole numbers after the keyword, each from -limit to limit; nothing
// when there are fewer than `count` or one of them is no such number.
std::optional<std::vector<int>> Numbers(QByteArrayView line, int count, int limit) {
    std::vector<int> numbers;
    qsizetype at = Keyword(line).size();
    // Stops at the count asked for, so further words on the line are ignored: "DWIDTH 8 0" read
    // for one number gives 8.
    while (int(numbers.size()) < count) {
        while (at < line.size() && IsBlank(line[at])) ++at;
        const qsizetype start = at;
        while (at < line.size() && !IsBlank(line[at])) ++at;
        if (start == at) return std::nullopt;
        bool ok = false;
        const qint64 value = line.sliced(start, at - start).toLongLong(&ok);
        // The range is the same on both sides, so even with the largest int as limit the lowest
        // int is refused. ReadBox relies on this, as qAbs would overflow on that value.
        if (!ok || value < -qint64(limit) || value > qint64(limit)) return std::nullopt;
        numbers.push_back(int(value));
    }
    return numbers;
}

Result<Box> ReadBox(const Lines& lines, QByteArrayView line) {
    const auto numbers = Numbers(line, 4, std::numeric_limits<int>::max());
    if (!numbers) {
        return lines.Fail(
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "%1 needs four whole numbers"),
                   {Quoted(Keyword(line))}));
    }
    const Box box{(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]};
    // An empty box, 0 wide or high, is accepted. The bounds also keep sums such as X + Width, at
    // most 8192, far from overflowing.
    if (box.Width < 0 || box.Height < 0 || box.Width > kMaxSide || box.Height > kMaxSide ||
        qAbs(box.X) > kMaxSide || qAbs(box.Y) > kMaxSide) {
        return lines.Fail(
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                     "the box %1 x %2 at %3,%4 is outside 0 to %5 pixels"),
                   {box.Width, box.Height, box.X, box.Y, kMaxSide}));
    }
    return box;
}

// An advance, within the sides a cell can have.
[[nodiscard]] std::optional<Failure> ReadAdvance(const Lines& lines, QByteArrayView line,
                                                 int& advance) {
    const auto numbers = Numbers(line, 1, kMaxSide);
    if (!numbers) {
        return lines.Fail(Reason(
            QT_TRANSLATE_NOOP("glyphoria::Reason", "DWIDTH needs a whole number from -%1 to %1"),
            {kMaxSide}));
    }
    // Written only on success; after a failure the caller's value is unchanged.
    advance = (*numbers)[0];
    return std::nullopt;
}

// A property value: a quoted string (doubled quotes inside) or a bare word.
QString PropertyValue(QByteArrayView line) {
    const QByteArrayView rest = line.sliced(Keyword(line).size()).trimmed();
    if (!rest.startsWith('"')) return QString::fromUtf8(rest);
    // For "Big ""Pixel""" the opening quote goes first, then the closing one, and the doubled
    // quotes inside become single: Big "Pixel". The closing quote has to go before the doubled
    // ones are replaced, or it could be taken for half of a pair.
    QByteArray value = rest.sliced(1).toByteArray();
    if (value.endsWith('"')) value.chop(1);
    return QString::fromUtf8(value.replace("\"\"", "\""));
}

[[nodiscard]] std::optional<Failure> ReadProperties(Lines& lines, BdfFont& font) {
    // Remembered for the message below, because Number() moves on with each line read.
    const qint64 start = lines.Number();
    // The block runs to ENDPROPERTIES; the count given after STARTPROPERTIES is not consulted.
    // When a name occurs twice, the later value replaces the earlier.
    while (!lines.AtEnd()) {
        const QByteArrayView line = lines.Next();
        if (line == "ENDPROPERTIES") return std::nullopt;
        if (!line.isEmpty())
            font.Properties.insert(Keyword(line).toByteArray(), PropertyValue(line));
    }
    return lines.Fail(
        Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                 "the file ends inside the properties begun on line %1"),
               {start}));
}

// A byte of the file as a hexadecimal digit, -1 for any other byte.
int HexDigit(char c) { return NumberText::HexDigit(static_cast<unsigned char>(c)); }

[[nodiscard]] std::optional<Failure> ReadBitmap(Lines& lines, QByteArrayView name, BdfGlyph& glyph,
                                                QByteArray& bits) {
    // Rows are padded to whole bytes: a glyph 10 pixels wide takes 2 bytes, written as four
    // digits.
    const int rowBytes = (glyph.Bbx.Width + 7) / 8;
    glyph.RowsAt = bits.size();
    for (int row = 0;; ++row) {
        if (lines.AtEnd()) break;
        const QByteArrayView line = lines.Next();
        if (line == "ENDCHAR") {
            // Exactly as many rows as the box is high are required; fewer or more end in the
            // failure below.
            if (row == glyph.Bbx.Height) return std::nullopt;
            bits.truncate(glyph.RowsAt);
            return lines.Fail(
                Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                         "glyph %1 has %2 bitmap rows; its BBX says %3"),
                       {Quoted(name), row, glyph.Bbx.Height}));
        }
        const bool hex =
            std::all_of(line.begin(), line.end(), [](char c) { return HexDigit(c) >= 0; });
        // Digits beyond the needed ones are tolerated and ignored. A box of width 0 needs none.
        if (!hex || line.size() < rowBytes * 2) {
            return lines.Fail(Reason(
                QT_TRANSLATE_NOOP("glyphoria::Reason", "\"%1\" is not a bitmap row of %2 pixels"),
                {QString::fromLatin1(line.first(std::min<qsizetype>(line.size(), 40))),
                 glyph.Bbx.Width}));
        }
        // Surplus rows are still checked and counted, but not stored, so the message at ENDCHAR
        // can give their real number.
        if (row >= glyph.Bbx.Height) continue;
        for (int i = 0; i < rowBytes; ++i)
            bits.append(char(HexDigit(line[2 * i]) << 4 | HexDigit(line[2 * i + 1])));
    }
    return lines.Fail(Reason(
        QT_TRANSLATE_NOOP("glyphoria::Reason", "the file ends inside glyph %1 (begun on line %2)"),
        {Quoted(name), glyph.Line}));
}

[[nodiscard]] std::optional<Failure> ReadGlyph(Lines& lines, QByteArrayView start, BdfFont& font) {
    BdfGlyph glyph;
    glyph.Line = lines.Number();
    // STARTCHAR has 9 letters. The name is a view into the file's bytes and is still used in
    // messages after further lines have been read.
    const QByteArrayView name = start.sliced(9).trimmed();
    if (!font.Bounds)
        return lines.Fail(
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "a glyph before FONTBOUNDINGBOX"), {}));
    if (qint64(font.Glyphs.size()) >= kMaxGlyphs) {
        return lines.Fail(
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "more than %1 glyphs"), {kMaxGlyphs}));
    }
    // The font's box and advance stand in until BBX or DWIDTH replaces them. Both have to come
    // before BITMAP, because reading the bitmap finishes the glyph.
    glyph.Bbx = *font.Bounds;
    glyph.Advance = font.Advance.value_or(font.Bounds->Width);
    while (!lines.AtEnd()) {
        const QByteArrayView line = lines.Next();
        const QByteArrayView keyword = Keyword(line);
        if (keyword == "ENCODING") {
            const auto numbers = Numbers(line, 1, std::numeric_limits<int>::max());
            if (!numbers)
                return lines.Fail(Reason(
                    QT_TRANSLATE_NOOP("glyphoria::Reason", "ENCODING needs a whole number"), {}));
            glyph.Encoding = (*numbers)[0];
        } else if (keyword == "DWIDTH") {
            if (auto failure = ReadAdvance(lines, line, glyph.Advance)) return failure;
        } else if (keyword == "BBX") {
            Result<Box> box = ReadBox(lines, line);
            if (!box) return box.Error();
            glyph.Bbx = box.Value();
        } else if (keyword == "BITMAP") {
            // ReadBitmap relies on glyph.Bbx for the size of the rows and consumes the lines up to
            // and including ENDCHAR. The glyph joins the font only once its rows are complete.
            if (auto failure = ReadBitmap(lines, name, glyph, font.Bits)) return failure;
            font.Glyphs.push_back(std::move(glyph));
            return std::nullopt;
        } else if (keyword == "ENDCHAR" || keyword == "STARTCHAR" || keyword == "ENDFONT") {
            // Each of these keywords means that the glyph is over, or another thing has begun,
            // before any bitmap was seen.
            return lines.Fail(Reason(
                QT_TRANSLATE_NOOP("glyphoria::Reason", "glyph %1 has no BITMAP"), {Quoted(name)}));
        }
    }
    return lines.Fail(Reason(
        QT_TRANSLATE_NOOP("glyphoria::Reason", "the file ends inside glyph %1 (begun on line %2)"),
        {Quoted(name), glyph.Line}));
}

Result<BdfFont> Parse(Lines& lines) {
    BdfFont font;
    // AtEnd() is asked first, so that no line is taken from an empty file.
    if (lines.AtEnd() || Keyword(lines.Next()) != "STARTFONT") {
        return lines.Fail(
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                     "not a BDF font: it does not start with STARTFONT"),
                   {}));
    }
    // Lines with other keywords are passed over, and nothing after ENDFONT is read.
    while (!lines.AtEnd()) {
        const QByteArrayView line = lines.Next();
        const QByteArrayView keyword = Keyword(line);
        if (keyword == "FONTBOUNDINGBOX") {
            Result<Box> box = ReadBox(lines, line);
            if (!box) return box.Error();
            font.Bounds = box.Value();
        } else if (keyword == "DWIDTH") {
            int advance = 0;
            if (auto failure = ReadAdvance(lines, line, advance)) return *failure;
            // Holds for glyphs that begin after this line; those already read keep the advance
            // they were given.
            font.Advance = advance;
        } else if (keyword == "STARTPROPERTIES") {
            if (auto failure = ReadProperties(lines, font)) return *failure;
        } else if (keyword == "STARTCHAR") {
            if (auto failure = ReadGlyph(lines, line, font)) return *failure;
        } else if (keyword == "ENDFONT") {
            // ReadGlyph already insists on the box, so this catches a font that has no glyphs
            // either.
            if (!font.Bounds)
                return lines.Fail(Reason(
                    QT_TRANSLATE_NOOP("glyphoria::Reason", "the font has no FONTBOUNDINGBOX"), {}));
            return font;
        }
    }
    return lines.Fail(
        Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "the file ends before ENDFONT"), {}));
}

// The cell: the font's box widened to every glyph's box and advance.
Box CellOf(const BdfFont& font) {
    const Box& bounds = *font.Bounds;
    // The cell starts at the origin or left of it, so that the advances, which are measured from
    // the origin, fit inside as well.
    int left = std::min(bounds.X, 0);
    int right = bounds.X + bounds.Width;
    int bottom = bounds.Y;
    int top = bounds.Y + bounds.Height;
    for (const BdfGlyph& glyph : font.Glyphs) {
        // An empty box has no ink to make room for, so its position is ignored and only the
        // advance counts, as for a typical space.
        if (glyph.Bbx.Width == 0 || glyph.Bbx.Height == 0) {
            right = std::max(right, glyph.Advance);
            continue;
        }
        left = std::min(left, glyph.Bbx.X);
        right = std::max({right, glyph.Bbx.X + glyph.Bbx.Width, glyph.Advance});
        bottom = std::min(bottom, glyph.Bbx.Y);
        top = std::max(top, glyph.Bbx.Y + glyph.Bbx.Height);
    }
    // Example: bounds of 8 x 16 at 0,-4 and a glyph of 10 x 12 at -1,0 with advance 9 give left
    // -1, right 9, bottom -4 and top 12, so a cell of 10 x 16 at -1,-4.
    return {right - left, top - bottom, left, bottom};
}

void Place(const BdfGlyph& glyph, const QByteArray& bits, const Box& cell, qsizetype index,
           GlyphSet& set) {
    const int rowBytes = (glyph.Bbx.Width + 7) / 8;
    // Turns the box, measured upwards from the baseline, into rows counted down from the cell's
    // top. In a cell of 10 x 16 at -1,-4, a glyph of 5 x 7 at 1,0 starts at column 1 - (-1) = 2
    // and row 12 - 7 = 5.
    const int left = glyph.Bbx.X - cell.X;
    const int top = (cell.Y + cell.Height) - (glyph.Bbx.Y + glyph.Bbx.Height);
    const auto* rows = reinterpret_cast<const uchar*>(bits.constData()) + glyph.RowsAt;
    for (int y = 0; y < glyph.Bbx.Height; ++y) {
        const uchar* row = rows + y * rowBytes;
        for (int x = 0; x < glyph.Bbx.Width; ++x) {
            // The leftmost pixel is the highest bit. In the row FFC0, pixel 9 is tested in byte 1
            // with 0x80 >> 1 = 0x40, which is set in C0. Clear bits leave the cell as it is.
            if (row[x / 8] & (0x80 >> (x % 8))) set.SetPixel(index, left + x, top + y, 0xFFFFFFFFu);
        }
    }
}

QString Property(const BdfFont& font, const char* name) {
    return font.Properties.value(name).trimmed();
}

std::optional<int> NumberProperty(const BdfFont& font, const char* name) {
    bool ok = false;
    // A missing property reads as empty text, which is no number, so it gives nothing just as a
    // malformed one does.
    const int value = Property(font, name).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// What the file says of the font beyond its pixels: every cell sits on the
// baseline where the cell's box does, and the glyphs advance as their DWIDTH.
FontShape ShapeOf(const BdfFont& font, const Box& cell) {
    FontShape shape;
    shape.Family = Property(font, "FAMILY_NAME");
    shape.Weight = Property(font, "WEIGHT_NAME");
    shape.Slant = Property(font, "SLANT");
    shape.Foundry = Property(font, "FOUNDRY");
    shape.Copyright = Property(font, "COPYRIGHT");
    shape.Notice = Property(font, "NOTICE");
    shape.PixelSize = NumberProperty(font, "PIXEL_SIZE").value_or(0);
    shape.HasMetrics = true;
    // The file's own figures go first, the cell's edges fill in: a cell of 16 rows with its bottom
    // at -4 gives ascent 12 and descent 4.
    shape.Ascent = NumberProperty(font, "FONT_ASCENT").value_or(cell.Y + cell.Height);
    shape.Descent = NumberProperty(font, "FONT_DESCENT").value_or(-cell.Y);
    // The advance is provisional, as Read replaces it once all glyphs are in. The offsets are
    // final, since every glyph is placed in the same cell.
    shape.Common = {cell.Width, cell.X, cell.Y + cell.Height};
    return shape;
}

}  // namespace

// A quick test of the first bytes only. Parse is stricter and wants STARTFONT as a whole word.
bool BdfReader::Recognises(const QByteArray& bytes) { return bytes.startsWith("STARTFONT"); }

Result<GlyphSet> BdfReader::Read(const QByteArray& bytes, const QString& path,
                                 const QString& fallbackName) {
    Lines lines(bytes, path);
    Result<BdfFont> parsed = Parse(lines);
    if (!parsed) return parsed.Error();
    const BdfFont& font = parsed.Value();
    Result<CharsetDecoder> decoder = CharsetDecoder::For(font.Properties.value("CHARSET_REGISTRY"),
                                                         font.Properties.value("CHARSET_ENCODING"));
    // The charset concerns the whole file, so the failure names no line.
    if (!decoder) return InputFile::Whole(path, decoder.Error().Why);

    const Box cell = CellOf(font);
    // Each box has passed its own limits, but together they can still exceed them: a box 4096 wide
    // at x 4096 makes a cell of 8192.
    if (cell.Width <= 0 || cell.Height <= 0 || cell.Width > kMaxSide || cell.Height > kMaxSide) {
        return InputFile::Whole(
            path, Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                           "the glyphs make a cell of %1 x %2 pixels"),
                         {cell.Width, cell.Height}));
    }
    GlyphSet set(cell.Width, cell.Height);
    set.Shape = ShapeOf(font, cell);
    FontShape& shape = set.Shape;
    shape.Glyphs.reserve(qsizetype(font.Glyphs.size()));
    for (const BdfGlyph& glyph : font.Glyphs) {
        const std::optional<char32_t> c = decoder.Value().Decode(glyph.Encoding);
        if (!c) continue;
        // The first glyph of a character counts, the space's advance too.
        if (!shape.Glyphs.contains(*c) && (*c == U' ' || GlyphSet::Drawable(*c))) {
            // Copies the offsets from Common, so ShapeOf has to run before this loop.
            shape.Glyphs.insert(*c, {glyph.Advance, shape.Common.OffsetX, shape.Common.OffsetY});
        }
        // The advance was noted above, but a character that is not drawable gets no cell, and a
        // repeated one keeps its first.
        if (!GlyphSet::Drawable(*c) || set.Contains(*c)) continue;
        if (!set.HasRoomForOneMore()) {
            // The cursor has reached the end of the font by now, so the line remembered in the
            // glyph is named instead.
            return lines.FailAt(glyph.Line,
                                Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                                         "more glyphs of %1 x %2 than one font "
                                                         "can hold"),
                                       {cell.Width, cell.Height}));
        }
        const qsizetype index = set.Add(*c);
        Place(glyph, font.Bits, cell, index, set);
        if (glyph.Advance < cell.Width) ++set.Narrower;
    }
    if (const auto defaultChar = NumberProperty(font, "DEFAULT_CHAR")) {
        const std::optional<char32_t> c = decoder.Value().Decode(*defaultChar);
        // A default character without a cell in the set is dropped, as nothing could be drawn for
        // it.
        if (c && set.Contains(*c)) shape.DefaultCharacter = *c;
    }
    // Has to wait for the loop, since the most frequent advance is known only when all of them are
    // listed.
    shape.Common.Advance = FontShape::MostFrequent(shape.Glyphs, cell.Width);
    shape.DropCommon();
    set.Name = GlyphSet::DefaultName(shape, fallbackName, cell.Height);
    return set;
}

}  // namespace glyphoria
