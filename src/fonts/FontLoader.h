// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "base/Result.h"
#include "fonts/FontFolders.h"
#include "fonts/FontRecord.h"
#include "fonts/SharedState.h"

namespace glyphoria {

// One entry of a fonts folder that counts as a font.
struct FontEntry {
    QString Name;    // the font's name, as listed
    QString Folder;  // the fonts folder it is in
    QString Path;    // the font's own folder
};

// Builds the font catalogue from fonts folders: one sub-folder per font, each
// with the descriptor "font.dat" and the glyph strip "font.bmp".
namespace FontLoader {
inline constexpr int kMaxFonts = 32766;

// The fonts directory of a program in applicationDirectory: "_fonts" beside
// it, else the installed "../share/glyphoria/_fonts".
QString FindFontsDirectory(const QString& applicationDirectory);

// The entries that count as fonts, in listing order: names sorted ignoring
// letter case, hidden entries and those starting with "_" left out.
QStringList ListFontNames(const QString& fontsDirectory);
QList<FontEntry> ListFonts(const QString& fontsDirectory);

// The fonts of all the folders, in listing order: a font of a later folder
// replaces one of the same name (letter case ignored) of an earlier folder.
QList<FontEntry> ListFonts(const FontFolders& folders);

// One font's record from its descriptor; the strip is not opened.
Result<FontRecord> ReadFontDescriptor(const QString& fontsDirectory, const QString& name);
Result<FontRecord> ReadFontDescriptor(const FontEntry& entry);
}  // namespace FontLoader

// Rebuilds state.Fonts from the folders, makes entry 1 the current font and
// gives the render settings their start values (NoIndents keeps its value).
// On failure the catalogue is left empty and the window ends the program; a
// scan that finds no font at all is a kNoFonts failure.
[[nodiscard]] std::optional<Failure> LoadFonts(const FontFolders& folders, SharedState& state);

}  // namespace glyphoria
