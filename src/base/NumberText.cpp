// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "base/NumberText.h"

#include "base/Excerpt.h"

namespace glyphoria {

namespace {

// Turns text into a 16-bit number by hand, without a locale or floating point. ToInt16 trims
// blanks, takes off one sign, splits at the first point and checks both halves for digits before
// RoundedMagnitude does the arithmetic on them. The sign is applied after rounding, and the range
// is checked last, on the rounded value.
bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

QStringView TrimBlanks(QStringView text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return text.sliced(first, last - first);
}

// ASCII digits only; QChar::isDigit would also accept other scripts, whose codes break the
// subtraction of u'0' in RoundedMagnitude.
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// True for empty text, which lets "5." and ".5" through; ToInt16 refuses the case where both
// halves are empty.
bool AllDigits(QStringView text) {
    for (QChar c : text) {
        if (!IsDigit(c)) return false;
    }
    return true;
}

bool AllZeros(QStringView text) {
    for (QChar c : text) {
        if (c != u'0') return false;
    }
    return true;
}

Failure TypeMismatch(QStringView text) {
    return {kTypeMismatch, Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "\"%1\" is not a number"),
                                  {Excerpt(text)})};
}

Failure Overflow(QStringView text) {
    return {kOverflow, Reason(QT_TRANSLATE_NOOP("glyphoria::Reason",
                                                "%1 is outside the range -32768 to 32767"),
                              {Excerpt(text)})};
}

// Rounds the digits "whole.fraction" to the nearest integer, halves to the even
// neighbour. Gives -1 for magnitudes far beyond the 16-bit range, so that a
// hundred-digit number costs no more than a short one.
qint64 RoundedMagnitude(QStringView whole, QStringView fraction) {
    while (!whole.isEmpty() && whole.front() == u'0') whole = whole.sliced(1);
    // Leading zeros are gone, so seven digits mean at least 1000000. Stopping here also keeps the
    // sum below from overflowing.
    if (whole.size() > 6) return -1;
    qint64 magnitude = 0;
    for (QChar c : whole) magnitude = magnitude * 10 + (c.unicode() - u'0');
    if (fraction.isEmpty()) return magnitude;
    const QChar first = fraction.front();
    // "2.5" and "2.500" are exact halves and stay at the even 2, "3.5" goes to 4, and "2.51" is
    // past the half and gives 3.
    const bool exactHalf = first == u'5' && AllZeros(fraction.sliced(1));
    if (first > u'5' || (first == u'5' && !exactHalf)) return magnitude + 1;
    if (exactHalf && magnitude % 2 == 1) return magnitude + 1;
    return magnitude;
}

}  // namespace

Result<qint16> NumberText::ToInt16(QStringView text) {
    QStringView number = TrimBlanks(text);
    bool negative = false;
    if (!number.isEmpty() && (number.front() == u'+' || number.front() == u'-')) {
        negative = number.front() == u'-';
        number = number.sliced(1);
    }
    const qsizetype point = number.indexOf(u'.');
    const QStringView whole = point < 0 ? number : number.first(point);
    const QStringView fraction = point < 0 ? QStringView() : number.sliced(point + 1);
    if (whole.isEmpty() && fraction.isEmpty()) return TypeMismatch(text);
    // A second sign, a second point or a blank inside the number ends up in one of the halves and
    // fails here.
    if (!AllDigits(whole) || !AllDigits(fraction)) return TypeMismatch(text);

    const qint64 magnitude = RoundedMagnitude(whole, fraction);
    const qint64 value = negative ? -magnitude : magnitude;
    // The magnitude needs its own test: -1 negated is 1, which would pass as a value. Since
    // rounding comes first, "32767.5" becomes 32768 and fails, while "-32768.5" rounds to -32768
    // and is accepted.
    if (magnitude < 0 || value < -32768 || value > 32767) return Overflow(TrimBlanks(text));
    return static_cast<qint16>(value);
}

}  // namespace glyphoria
