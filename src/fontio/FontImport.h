// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <QString>

#include "base/Result.h"
#include "fontio/GlyphSet.h"

namespace glyphoria {

// Reads a font file of any format the program imports, the format told by the
// file's content, never by its name: BDF, PSF 1 or 2 (gzipped or not) or
// BMFont text with its page pictures.
namespace FontImport {
Result<GlyphSet> Read(const QString& path);

// The file's name without its folder and its font extensions
// ("Lat15-Fixed16.psf.gz" gives "Lat15-Fixed16").
QString BaseName(const QString& path);
}  // namespace FontImport

}  // namespace glyphoria
