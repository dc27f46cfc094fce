// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QString>
#include <QStringList>

#include <string>

namespace glyphoria {

// The lines of a UTF-8 text file, without their line ends (LF or CR LF).
// Throws StripError when the file cannot be read or is not valid UTF-8.
QStringList ReadSourceLines(const QString& path);

// How a character is shown in messages: quoted, or as U+XXXX when it would
// not be visible.
QString ShowCharacter(char32_t character);

// A string as a sequence of Unicode code points.
std::u32string CodePoints(QStringView text);

}  // namespace glyphoria
