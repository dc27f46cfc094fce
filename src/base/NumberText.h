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
}  // namespace NumberText

}  // namespace glyphoria
