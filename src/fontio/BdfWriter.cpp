// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/BdfWriter.h"

#include <algorithm>

#include <QFileInfo>

#include "files/OutputFileSet.h"
#include "fontio/GlyphPlacement.h"

namespace glyphoria {

namespace {

// The name's words as one XLFD field: no hyphens, no quotes.
QString XlfdField(QString name) {
    // A hyphen separates the fields of the FONT line, so one inside a name would shift every field
    // after it; "Semi-Bold" becomes "Semi Bold". Asterisk and question mark go too, being
    // wildcards in X font names.
    name.replace(u'-', u' ').remove(u'"').remove(u'*').remove(u'?');
    return name.simplified();
}

// A property's string: one line, quotes doubled.
QString Quoted(QString text) {
    // A line break would end the property early, as the format is read line by line. The text 5"
    // disk comes out as "5"" disk".
    text.replace(u'\n', u' ').replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

// The box of the glyph's ink: width, height, and its bottom-left corner
// against the pen and the baseline.
struct Bbx {
    int Width = 0, Height = 0, X = 0, Y = 0;
};

// Top is the height of the ink's upper edge above the baseline, so taking off the ink's height
// gives the lower edge: Top 7 with 9 rows gives Y = -2, two rows below the baseline. A glyph
// without ink gives the all-zero box, which callers recognise by Width == 0.
Bbx BoxOf(const GlyphPlacement::Placed& glyph) {
    if (glyph.Ink.isEmpty()) return {};
    return {glyph.Ink.width(), glyph.Ink.height(), glyph.Left, glyph.Top - glyph.Ink.height()};
}

void AppendGlyph(QByteArray& text, const GlyphSet& set, const GlyphPlacement::Placed& glyph,
                 int pixelSize) {
    const Bbx box = BoxOf(glyph);
    // Built from numbers, not formatted: a font has tens of thousands of glyphs.
    const auto number = [](qint64 value) { return QByteArray::number(value); };
    // The code point is hexadecimal in the name and decimal in ENCODING: "A" gives U+0041 and 65.
    // SWIDTH is the advance in thousandths of the pixel size, rounded toward zero, so 8 pixels at
    // size 16 give 500; the lower limit of 1 avoids dividing by zero.
    text += "STARTCHAR U+" +
            QByteArray::number(quint32(glyph.Character), 16).toUpper().rightJustified(4, '0') +
            "\nENCODING " + number(glyph.Character) + "\nSWIDTH " +
            number(glyph.Advance * 1000 / std::max(pixelSize, 1)) + " 0\nDWIDTH " +
            number(glyph.Advance) + " 0\nBBX " + number(box.Width) + ' ' + number(box.Height) +
            ' ' + number(box.X) + ' ' + number(box.Y) + "\nBITMAP\n";
    // Each row as hexadecimal digits, four pixels a digit, padded to whole bytes.
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // The division must come before the doubling, to round up to whole bytes: 9 pixels give 16 / 8
    // * 2 = 4 digits, and 8 pixels give 2.
    const int digits = (box.Width + 7) / 8 * 2;
    for (int y = 0; y < box.Height; ++y) {
        const int top = glyph.Ink.top() + y;
        for (int d = 0; d < digits; ++d) {
            int nibble = 0;
            for (int bit = 0; bit < 4; ++bit) {
                const int x = d * 4 + bit;
                // Positions past the box are padding and stay 0 without asking the set. The
                // leftmost pixel takes the highest bit, so ink, gap, ink, ink is 8 + 2 + 1 = 11,
                // the digit B.
                if (x < box.Width && set.IsInk(glyph.Cell, glyph.Ink.left() + x, top))
                    nibble |= 8 >> bit;
            }
            text += kDigits[nibble];
        }
        text += '\n';
    }
    text += "ENDCHAR\n";
}

// "C" when every glyph advances by the same width and stays inside it, "M"
// when they only advance alike, else "P".
QString SpacingOf(const GlyphPlacement::PlacedFont& font) {
    // Needs at least one glyph. Any glyph could serve as the measure, since the widths either all
    // agree or the answer is "P".
    const int advance = font.Glyphs.front().Advance;
    bool monospace = true, cells = true;
    for (const GlyphPlacement::Placed& glyph : font.Glyphs) {
        monospace = monospace && glyph.Advance == advance;
        const Bbx box = BoxOf(glyph);
        // A glyph without ink fits anywhere. Otherwise the ink must lie between pen and advance
        // and between descent and ascent; one glyph with X = -1 turns an evenly spaced font from
        // "C" into "M".
        cells = cells &&
                (box.Width == 0 || (box.X >= 0 && box.X + box.Width <= advance &&
                                    box.Y >= -font.Descent && box.Y + box.Height <= font.Ascent));
    }
    return !monospace ? QStringLiteral("P") : cells ? QStringLiteral("C") : QStringLiteral("M");
}

}  // namespace

// Builds the whole file in memory: the glyphs are placed and sorted, the header's figures are
// gathered from them, and then AppendGlyph adds each in turn. The font must place at least one
// glyph, because the average width divides by their number.
QByteArray BdfWriter::Text(const GlyphSet& set, const QString& name) {
    GlyphPlacement::PlacedFont font = GlyphPlacement::Place(set);
    // In code-point order, as readers that look glyphs up by halving the
    // range expect (netpbm's refuses a file out of order).
    std::sort(font.Glyphs.begin(), font.Glyphs.end(),
              [](const auto& a, const auto& b) { return a.Character < b.Character; });
    const FontShape& shape = set.Shape;
    // The cleaned names serve both the FONT line and the properties, so the two agree. The
    // caller's name counts only when the shape has no family.
    const QString family = XlfdField(shape.Family.isEmpty() ? name : shape.Family);
    const QString weight =
        XlfdField(shape.Weight.isEmpty() ? QStringLiteral("Medium") : shape.Weight);
    const QString slant = XlfdField(shape.Slant.isEmpty() ? QStringLiteral("R") : shape.Slant);
    const QString foundry =
        XlfdField(shape.Foundry.isEmpty() ? QStringLiteral("Glyphoria") : shape.Foundry);
    // Without a stated size the line's height stands in: ascent 12 and descent 4 give 16.
    const int pixelSize = shape.PixelSize > 0 ? shape.PixelSize : font.Ascent + font.Descent;
    // The union of the glyphs' boxes; an empty font has an empty one.
    int left = 0, bottom = 0, right = 0, top = 0, widths = 0;
    bool any = false;
    for (const GlyphPlacement::Placed& glyph : font.Glyphs) {
        widths += glyph.Advance;
        const Bbx box = BoxOf(glyph);
        // An inkless glyph still counts toward the average width, but its zero box would pull the
        // union to the origin.
        if (box.Width == 0) continue;
        // The first inked box replaces the starting zeros, so a font whose boxes all begin at X =
        // 1 gets left = 1. The edges right and top lie just past the ink.
        left = any ? std::min(left, box.X) : box.X;
        bottom = any ? std::min(bottom, box.Y) : box.Y;
        right = any ? std::max(right, box.X + box.Width) : box.X + box.Width;
        top = any ? std::max(top, box.Y + box.Height) : box.Y + box.Height;
        any = true;
    }
    // In tenths of a pixel: advances 8 and 9 give 170 / 2 = 85.
    const int averageWidth = widths * 10 / int(font.Glyphs.size());
    const QString spacing = SpacingOf(font);
    // STARTPROPERTIES states this list's size, so every optional property has to be added before
    // that line is written. At 72 dots per inch a pixel is a point, and POINT_SIZE counts tenths
    // of a point.
    QStringList properties = {
        QStringLiteral("FOUNDRY %1").arg(Quoted(foundry)),
        QStringLiteral("FAMILY_NAME %1").arg(Quoted(family)),
        QStringLiteral("WEIGHT_NAME %1").arg(Quoted(weight)),
        QStringLiteral("SLANT %1").arg(Quoted(slant)),
        QStringLiteral("PIXEL_SIZE %1").arg(pixelSize),
        QStringLiteral("POINT_SIZE %1").arg(pixelSize * 10),
        QStringLiteral("RESOLUTION_X 72"),
        QStringLiteral("RESOLUTION_Y 72"),
        QStringLiteral("FONT_ASCENT %1").arg(font.Ascent),
        QStringLiteral("FONT_DESCENT %1").arg(font.Descent),
        QStringLiteral("SPACING %1").arg(Quoted(spacing)),
        QStringLiteral("AVERAGE_WIDTH %1").arg(averageWidth),
        QStringLiteral("CHARSET_REGISTRY \"ISO10646\""),
        QStringLiteral("CHARSET_ENCODING \"1\""),
    };
    if (shape.DefaultCharacter) {
        properties << QStringLiteral("DEFAULT_CHAR %1").arg(quint32(*shape.DefaultCharacter));
    }
    if (!shape.Copyright.isEmpty()) {
        properties << QStringLiteral("COPYRIGHT %1").arg(Quoted(shape.Copyright));
    }
    if (!shape.Notice.isEmpty())
        properties << QStringLiteral("NOTICE %1").arg(Quoted(shape.Notice));
    QByteArray text;
    // Each single arg() fills the lowest-numbered marker left, so the calls must keep the order of
    // the numbers; %5 stands twice and is filled by one call. Boxes reaching from -1 to 8 across
    // and -3 to 11 up give the bounding box 9 14 -1 -3.
    text += QStringLiteral(
                "STARTFONT 2.1\n"
                "FONT -%1-%2-%3-%4-Normal--%5-%6-72-72-%7-%8-ISO10646-1\n"
                "SIZE %5 72 72\n"
                "FONTBOUNDINGBOX %9 %10 %11 %12\n")
                .arg(foundry, family, weight, slant)
                .arg(pixelSize)
                .arg(pixelSize * 10)
                .arg(spacing)
                .arg(averageWidth)
                .arg(right - left)
                .arg(top - bottom)
                .arg(left)
                .arg(bottom)
                .toUtf8();
    text += QStringLiteral("STARTPROPERTIES %1\n").arg(properties.size()).toUtf8();
    for (const QString& property : properties) text += property.toUtf8() + '\n';
    text += QStringLiteral("ENDPROPERTIES\nCHARS %1\n").arg(font.Glyphs.size()).toUtf8();
    for (const GlyphPlacement::Placed& glyph : font.Glyphs)
        AppendGlyph(text, set, glyph, pixelSize);
    text += "ENDFONT\n";
    return text;
}

std::optional<Failure> BdfWriter::Write(const GlyphSet& set, const QString& path,
                                        const QString& name, bool replace, OutputFileSet& files) {
    return files.Write(path, Text(set, name), replace);
}

std::optional<Failure> BdfWriter::Write(const GlyphSet& set, const QString& path,
                                        const QString& name, bool replace) {
    OutputFileSet files;
    // A failure here returns before Commit.
    if (auto failure = Write(set, path, name, replace, files)) return failure;
    return files.Commit();
}

}  // namespace glyphoria
