// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QStringView>

#include "base/Result.h"

namespace glyphoria {

// The one conversion of typed or read text to a 16-bit signed number: blanks
// around it, an optional sign, digits with an optional "." fraction rounded to
// the nearest integer (halves to the even neighbour). Anything else fails as a
// type mismatch; a value outside -32768..32767 fails as an overflow.
namespace NumberText {
Result<qint16> ToInt16(QStringView text);

// The value of one hexadecimal digit (either letter case), -1 for any other
// character.
constexpr int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}
}  // namespace NumberText

}  // namespace glyphoria
