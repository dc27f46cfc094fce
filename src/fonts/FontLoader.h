// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "base/Result.h"
#include "fonts/FontRecord.h"
#include "fonts/LoadFailure.h"
#include "fonts/SharedState.h"

namespace glyphoria {

// Builds the font catalogue from a fonts directory: one sub-directory per font,
// each with the descriptor "font.dat" and the glyph strip "font.bmp".
namespace FontLoader {
inline constexpr int kMaxFonts = 32766;

// The fonts directory of a program in applicationDirectory: "_fonts" beside
// it, else the installed "../share/glyphoria/_fonts".
QString FindFontsDirectory(const QString& applicationDirectory);

// The entries that count as fonts, in listing order: names sorted ignoring
// letter case, hidden entries and those starting with "_" left out.
QStringList ListFontNames(const QString& fontsDirectory);

// One font's record from its descriptor; the strip is not opened.
Result<FontRecord> ReadFontDescriptor(const QString& fontsDirectory,
                                             const QString& name);
}  // namespace FontLoader

// Rebuilds state.Fonts from the directory, makes entry 1 the current font and
// gives the render settings their start values (NoIndents keeps its value).
// On failure the catalogue is left empty and the window ends the program.
std::optional<LoadFailure> LoadFonts(const QString& fontsDirectory, SharedState& state);

}  // namespace glyphoria
