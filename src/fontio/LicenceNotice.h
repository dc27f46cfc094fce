// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "base/Failure.h"
#include "files/OutputFileSet.h"
#include "fonts/FontShape.h"

namespace glyphoria {

// The licence travels with an exported font: the font's copyright and
// licence notice in a text file beside the export.
namespace LicenceNotice {
// The file's text; empty when the font names neither.
QByteArray Text(const FontShape& shape, const QString& name);

// Writes `folder`/NAME-notice.txt into the set when the font has a notice;
// an existing file is refused unless `replace`.
[[nodiscard]] std::optional<Failure> Write(const FontShape& shape, const QString& folder,
                                           const QString& name, bool replace, OutputFileSet& files);
}  // namespace LicenceNotice

}  // namespace glyphoria
