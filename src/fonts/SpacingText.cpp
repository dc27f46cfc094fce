// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "fonts/SpacingText.h"

#include <QString>

#include "base/NumberText.h"

namespace glyphoria {

namespace {

// An item converted, or its failure with the item named.
Result<qint16> ConvertItem(QStringView item, QStringView letter, qint16 letterValue,
                           const char* what) {
    // Only a lower-case letter on its own matches, so "H" or "h2" goes on to the number
    // conversion.
    if (item.trimmed() == letter) return letterValue;
    Result<qint16> value = NumberText::ToInt16(item);
    if (value) return value;
    // The number's failure code is kept and only its reason is wrapped, so the text reads like
    // "line gap: ..." with the cause after the colon.
    return Failure{value.Error().Code, Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "%1: %2"),
                                              {Reason(what, {}), value.Error().Why})};
}

}  // namespace

// Must split and trim as ParseSpacing does, or the two disagree about the same text. "3,w" gives
// true and "w,h" false, since each letter counts on its own side only. The other item is not
// checked, so true does not mean the text converts.
bool SpacingUsesFontSize(QStringView text) {
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0) return false;
    return text.first(comma).trimmed() == u"h" || text.sliced(comma + 1).trimmed() == u"w";
}

Result<std::pair<qint16, qint16>> ParseSpacing(QStringView text, const FontRecord& font) {
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0) {
        return Failure{
            kInvalidArgument,
            Reason(QT_TRANSLATE_NOOP(
                       "glyphoria::Reason",
                       "spacing \"%1\" has no comma: write the line gap, a comma and the "
                       "character gap, for example \"h,1\""),
                   {text.toString()})};
    }
    // With a GlyphHeight of 16, "h,1" gives {16, 1}. The line gap is converted first, so when both
    // items are wrong only that one is reported.
    const Result<qint16> lineGap = ConvertItem(text.first(comma), u"h", font.GlyphHeight,
                                               QT_TRANSLATE_NOOP("glyphoria::Reason", "line gap"));
    if (!lineGap) return lineGap.Error();
    const Result<qint16> charGap =
        ConvertItem(text.sliced(comma + 1), u"w", font.GlyphWidth,
                    QT_TRANSLATE_NOOP("glyphoria::Reason", "character gap"));
    if (!charGap) return charGap.Error();
    return std::pair{lineGap.Value(), charGap.Value()};
}

}  // namespace glyphoria
