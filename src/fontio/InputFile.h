// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <QByteArray>
#include <QString>

#include "base/Failure.h"
#include "base/Result.h"

namespace glyphoria {

// Reading the font files users bring from elsewhere, and the one form every
// reader's failure takes: "<file>: line 12: what is wrong" (or "offset").
class InputFile {
public:
    // Larger files, and gzip streams that inflate to more, are refused.
    static constexpr qint64 kMaxBytes = qint64(256) << 20;

    // The file's bytes; a gzip file (by its first two bytes) inflated through zlib.
    static Result<QByteArray> Read(const QString& path);
    static Result<QByteArray> Inflate(const QByteArray& gzip, const QString& path);

    static Failure Whole(const QString& path, const QString& what, int code = kInvalidArgument);
    static Failure AtLine(const QString& path, qint64 line, const QString& what);
    static Failure AtOffset(const QString& path, qint64 offset, const QString& what);
};

}  // namespace glyphoria
