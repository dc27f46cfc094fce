// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "base/BoundedRead.h"
#include "base/Result.h"

namespace glyphoria {

// Reading of the text files users make by hand: font descriptors and documents.
namespace TextFile {
// Larger documents are refused rather than read, files and standard input
// alike: reading is bounded by this, whatever size a file claims.
inline constexpr qint64 kMaxBytes = qint64(64) << 20;
// A font descriptor is six short lines at most, but line 2 of a font of very
// many characters is long: every Unicode character once is 1,114,112 code
// points of up to four bytes. No more than this is read of it.
inline constexpr qint64 kMaxDescriptorBytes = qint64(5) << 20;

// The encoding a byte-order mark names (UTF-8, UTF-16 or UTF-32, either
// byte order), the mark dropped; else UTF-8 when the bytes are valid UTF-8,
// otherwise Windows-1251, the code page such files were written in before.
QString Decode(const QByteArray& bytes);

// How much of a file's start tells whether it is text.
inline constexpr qint64 kHeadBytes = 4096;
// Why a file starting with these bytes is no text (a translatable text of the
// context "glyphoria::TextFile"), or nothing when it may be text: zero bytes
// outside a UTF-16 or UTF-32 text with its byte-order mark, or the signature
// of a picture or a program.
const char* NotTextBecause(QByteArrayView head);

// CR LF, a lone CR and a lone LF each end a line; the last line needs no
// line end, so "a\r\nb" and "a\r\nb\r\n" both give two lines.
QStringList SplitLines(QStringView text);

// The whole file, decoded and split. Fails when the file is no ordinary
// file, is larger than the limit, or cannot be opened or read, with a
// description naming it.
Result<QStringList> ReadLines(const QString& path, qint64 limit = kMaxBytes);

// The first `count` lines of a file and nothing after them: reads only up to
// their end, and at most a little more than `limit` bytes; the encoding is
// decided by these lines alone. Fails like ReadLines, and when the lines are
// longer than the limit or hold zero bytes (no text).
Result<QStringList> ReadFirstLines(const QString& path, int count,
                                   qint64 limit = kMaxDescriptorBytes);

// The text in the form documents have in memory: every line followed by
// CR LF, whatever ended it (CR LF, a lone CR or a lone LF; the last line may
// have no end). The same as JoinAsDocument(SplitLines(text)), in one pass
// and in place.
QString ToDocument(QString text);

// A document read whole, decoded and in that form: from a file (an ordinary
// one only) or from a device such as standard input, at most `limit` bytes.
// `name` names the device in failures.
Result<QString> ReadDocument(const QString& path, qint64 limit = kMaxBytes,
                             const BoundedRead::Progress& progress = {});
Result<QString> ReadDocument(QIODevice& device, const QString& name, qint64 limit = kMaxBytes,
                             const BoundedRead::Progress& progress = {});

// Every line followed by CR LF: the form documents have in memory.
QString JoinAsDocument(const QStringList& lines);
}  // namespace TextFile

}  // namespace glyphoria
