// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "base/Result.h"

namespace glyphoria {

// Reading of the text files users make by hand: font descriptors and documents.
namespace TextFile {
// Larger files are refused rather than read.
inline constexpr qint64 kMaxBytes = qint64(256) << 20;

// UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark dropped),
// otherwise Windows-1251, the code page such files were written in before.
QString Decode(const QByteArray& bytes);

// CR LF, a lone CR and a lone LF each end a line; the last line needs no
// line end, so "a\r\nb" and "a\r\nb\r\n" both give two lines.
QStringList SplitLines(QStringView text);

// The whole file, decoded and split. Fails when the file is no ordinary
// file, is larger than kMaxBytes, or cannot be opened or read, with a
// description naming it.
Result<QStringList> ReadLines(const QString& path);

// Every line followed by CR LF: the form documents have in memory.
QString JoinAsDocument(const QStringList& lines);
}  // namespace TextFile

}  // namespace glyphoria
