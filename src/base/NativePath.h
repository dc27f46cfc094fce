// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace glyphoria {

// File names as this system stores them. On Linux a name is any bytes; names
// unpacked from archives made on Windows often are Windows-1251, not UTF-8,
// and Qt cannot open those by a QString. Such names are kept in a QString
// that still opens the real file: every byte that is no part of valid UTF-8
// is held as one of the lone surrogates U+DC80 to U+DCFF. Only the program's
// own file opening (OpenForReading) understands them; people see names
// through Shown().
namespace NativePath {

// The name or path for the system's bytes.
QString FromBytes(const QByteArray& bytes);
// The system's bytes for a name or path, held bytes given back.
QByteArray ToBytes(QStringView path);
// True when the path holds bytes that are no valid UTF-8.
bool HoldsRawBytes(QStringView path);
// The path as people read it: each part that holds raw bytes decoded as
// texts are (Windows-1251, where it is no UTF-8).
QString Shown(QStringView path);

// The text with control characters (C0, DEL, C1) shown as \x1b, so that a
// name or a font file cannot move the terminal's cursor, recolour it or
// break a message into two lines.
QString Escaped(QStringView text);

// The program's arguments (argv[0] first) as such names: on Unix each keeps
// its bytes whole, so that a file named in Latin-1 on the command line is the
// file opened and written; elsewhere as Qt gives them (Windows hands them
// over as UTF-16). QCoreApplication must exist.
QStringList Arguments(int argc, char** argv);

// Whether the name stands for anything, also a dangling link.
bool Exists(QStringView path);

}  // namespace NativePath

}  // namespace glyphoria
