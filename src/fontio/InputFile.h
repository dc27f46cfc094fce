// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <QByteArray>
#include <QString>

#include "base/Failure.h"
#include "base/Result.h"

namespace glyphoria {

// Reading the font files users bring from elsewhere, and the one form every
// reader's failure takes: the file in the failure's Path, the description
// "line 12: what is wrong" (or "offset 16: ..."), so that WithPath() gives
// "<file>: line 12: what is wrong".
namespace InputFile {
// Larger files, and gzip streams that inflate to more, are refused: the
// largest real bitmap fonts are far smaller (unifont's BDF, of every glyph of
// the Basic Multilingual Plane, is 9.4 MB; a PSF holds at most a few hundred
// KB), and the readers need memory of a few times the file's size.
inline constexpr qint64 kMaxBytes = qint64(64) << 20;

// The file's bytes, in a buffer of the file's size; a gzip file (by its first
// two bytes) inflated through zlib.
Result<QByteArray> Read(const QString& path);
Result<QByteArray> Inflate(const QByteArray& gzip, const QString& path);

Failure Whole(const QString& path, Reason what, int code = kInvalidArgument);
Failure AtLine(const QString& path, qint64 line, Reason what);
Failure AtOffset(const QString& path, qint64 offset, Reason what);
}  // namespace InputFile

}  // namespace glyphoria
