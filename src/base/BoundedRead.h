// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>

#include "base/Failure.h"
#include "base/Result.h"

namespace glyphoria {

// Reading files whose size cannot be trusted: a "regular file" of size 0 in
// /proc can yield gigabytes, a pipe or a device any amount. Reads stop at
// what they were allowed, whatever a file claims.
namespace BoundedRead {

// Told how many bytes were read so far and how many the file claims (0 when
// it claims nothing); false stops the read as cancelled.
using Progress = std::function<bool(qint64 done, qint64 claimed)>;

// Opens an ordinary file for reading, also one whose name holds raw bytes
// (NativePath). Devices, pipes, sockets and folders are refused without
// being opened for good: they could hand out bytes without end, or never
// answer. Failures name the path as people read it.
[[nodiscard]] std::optional<Failure> OpenForReading(const QString& path, QFile& file);

// Reads at most limit + 1 bytes: more than limit is a failure saying that
// `name` is too large. Memory grows with what is read, never with what the
// device claims. A progress that returns false ends it with kCancelled.
Result<QByteArray> ReadAtMost(QIODevice& device, qint64 limit, const QString& name,
                              const Progress& progress = {});

// "<name>: larger than <limit>, too large to read"
Failure TooLarge(const QString& name, qint64 limit);

// The limit in words: "64 MB", "64 KB" or "100 bytes".
Reason SizeInWords(qint64 bytes);

}  // namespace BoundedRead

}  // namespace glyphoria
