// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "fonts/LetteringText.h"

#include "base/ColourNames.h"
#include "base/NumberText.h"

namespace glyphoria::LetteringText {

namespace {

// Shared by the parser, its failure text and WrapWidthText, so the word written is the word
// accepted.
constexpr QStringView kPicture = u"picture";

// The value of hexadecimal digits, -1 when one of them is none.
qint64 HexValue(QStringView digits) {
    // No digits at all give 0, so the caller must check the length first. The 64-bit result leaves
    // -1 free as a signal beside every six-digit value.
    qint64 value = 0;
    for (const QChar c : digits) {
        const int digit = NumberText::HexDigit(c.unicode());
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace

Result<qint32> ParseWrapWidth(QStringView text) {
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty()) return qint32(0);
    if (trimmed.compare(kPicture, Qt::CaseInsensitive) == 0) return RenderSettings::kWrapAtPicture;
    // The 16-bit conversion already limits the upper end to 32767, so only the sign is left to
    // check.
    const Result<qint16> number = NumberText::ToInt16(trimmed);
    if (!number) return number.Error();
    if (number.Value() < 0) {
        return Failure{
            kInvalidArgument,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                     "a wrap width is 0 (none), a number of pixels or \"%1\""),
                   {kPicture.toString()})};
    }
    return qint32(number.Value());
}

// The reverse of ParseWrapWidth, except that no wrapping is written as "0" and not as an empty
// text.
QString WrapWidthText(qint32 width) {
    if (width == RenderSettings::kWrapAtPicture) return kPicture.toString();
    return QString::number(width);
}

// Gives nullopt for any other word, an empty text included; wording the failure is left to the
// caller.
std::optional<Alignment> ParseAlignment(QStringView text) {
    const QString word = text.trimmed().toString().toLower();
    if (word == u"left") return Alignment::Left;
    if (word == u"centre" || word == u"center") return Alignment::Centre;
    if (word == u"right") return Alignment::Right;
    return std::nullopt;
}

namespace {

Failure Wrong(Reason what) { return Failure{kInvalidArgument, std::move(what)}; }

// A whole number of the text from low to high, or why not.
Result<qint16> Within(QStringView text, int low, int high, const char* what) {
    const Result<qint16> number = NumberText::ToInt16(text);
    if (!number)
        return Wrong(Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "%1: %2"),
                            {Reason(what, {}), number.Error().Why}));
    if (number.Value() < low || number.Value() > high) {
        return Wrong(Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "%1 is from %2 to %3, not %4"),
                            {Reason(what, {}), QString::number(low), QString::number(high),
                             QString::number(number.Value())}));
    }
    return number.Value();
}

// Trims the item, so blanks around the commas of an outline or shadow do not spoil its colour.
Result<Colour> ColourItem(QStringView text) {
    if (const auto colour = ParseColour(text.trimmed().toString())) return *colour;
    return Wrong(
        Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                 "\"%1\" is not a colour (RRGGBB, #RRGGBB, #RGB or a colour name)"),
               {text.trimmed().toString()}));
}

}  // namespace

Result<qint16> ParseTabSize(QStringView text) {
    return Within(text, 1, RenderSettings::kMaxTabSize,
                  QT_TRANSLATE_NOOP("glyphoria::Reason", "the tab size"));
}

Result<std::optional<OutlineEffect>> ParseOutline(QStringView text) {
    // The result has two layers: an empty text succeeds with an empty optional, meaning no
    // outline, while a malformed one is a Failure. ParseShadow does the same.
    if (text.trimmed().isEmpty()) return std::optional<OutlineEffect>();
    // Empty items are kept, so each item is known by its position: in "red,,4" the 4 is still the
    // third item and the empty second one is read as the width.
    const auto items = text.split(u',');
    if (items.size() > 3)
        return Wrong(Reason(
            QT_TRANSLATE_NOOP("glyphoria::Reason", "an outline is COLOUR[,WIDTH][,4|8]"), {}));
    OutlineEffect outline;
    const Result<Colour> colour = ColourItem(items[0]);
    if (!colour) return colour.Error();
    outline.Color = colour.Value();
    // Items left out keep the defaults of OutlineEffect. The neighbours can only follow a width:
    // "red,4" is an outline 4 pixels wide, "red,1,4" one that grows through 4 neighbours.
    if (items.size() > 1) {
        const Result<qint16> width =
            Within(items[1], 1, RenderSettings::kMaxOutline,
                   QT_TRANSLATE_NOOP("glyphoria::Reason", "the outline's width"));
        if (!width) return width.Error();
        outline.Width = width.Value();
    }
    if (items.size() > 2) {
        // Compared as text, so "04" or "+8" is refused although it would be a number.
        const QStringView neighbours = items[2].trimmed();
        if (neighbours != u"4" && neighbours != u"8") {
            return Wrong(
                Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                         "the outline grows through 4 or 8 neighbours, not \"%1\""),
                       {neighbours.toString()}));
        }
        outline.EightNeighbours = neighbours == u"8";
    }
    return std::optional(outline);
}

Result<std::optional<ShadowEffect>> ParseShadow(QStringView text) {
    if (text.trimmed().isEmpty()) return std::optional<ShadowEffect>();
    const auto items = text.split(u',');
    // A shadow has no optional items, unlike an outline: both offsets must be given, even when one
    // is 0.
    if (items.size() != 3)
        return Wrong(
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "a shadow is COLOUR,DX,DY"), {}));
    ShadowEffect shadow;
    const Result<Colour> colour = ColourItem(items[0]);
    if (!colour) return colour.Error();
    shadow.Color = colour.Value();
    // The same limit serves both directions, so "red,3,-2" gives Dx 3 and Dy -2 as long as the
    // limit is at least 3.
    const int reach = RenderSettings::kMaxShadow;
    const Result<qint16> dx =
        Within(items[1], -reach, reach, QT_TRANSLATE_NOOP("glyphoria::Reason", "the shadow's DX"));
    if (!dx) return dx.Error();
    const Result<qint16> dy =
        Within(items[2], -reach, reach, QT_TRANSLATE_NOOP("glyphoria::Reason", "the shadow's DY"));
    if (!dy) return dy.Error();
    shadow.Dx = dx.Value();
    shadow.Dy = dy.Value();
    return std::optional(shadow);
}

std::optional<Colour> ParseColour(const QString& text) {
    // Read by hand: a regular expression is compiled on first use, which
    // costs a short command line about a tenth of a millisecond.
    QStringView digits = text;
    // One line feed may end the text, as it ends a line read from a script.
    if (digits.endsWith(u'\n')) digits.chop(1);
    const bool hash = digits.startsWith(u'#');
    if (hash) digits = digits.sliced(1);
    // Three digits count as a colour only behind "#"; bare ones are looked up as a name. A
    // six-letter name such as "orange" has the right length, but its "o" is no digit, so HexValue
    // gives -1 and the name lookup below gets its turn.
    const qint64 value = digits.size() == 6 || (hash && digits.size() == 3) ? HexValue(digits) : -1;
    if (value >= 0 && digits.size() == 6) {
        // Each channel is one byte, red on top: FF8000 gives 255, 128 and 0.
        return RgbColour(int(value >> 16), int((value >> 8) & 0xFF), int(value & 0xFF));
    }
    // Only the three-digit form is left here. Multiplying by 17 repeats a hexadecimal digit, so F
    // (15) becomes FF (255) and 8 becomes 88 (136): #F80 is 255, 136, 0, the same as #FF8800.
    if (value >= 0) {
        return RgbColour(int(value >> 8) * 17, int((value >> 4) & 0xF) * 17, int(value & 0xF) * 17);
    }
    // Names as SVG knows them; "transparent" is no colour to paint with.
    return ColourNames::Find(text);
}

}  // namespace glyphoria::LetteringText
