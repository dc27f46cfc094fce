#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "FontFolders.h"
#include "FontRecord.h"
#include "LoadFailure.h"
#include "Result.h"
#include "SharedState.h"

// One entry of a fonts folder that counts as a font.
struct FontEntry {
    QString Name;    // the font's name, as listed
    QString Folder;  // the fonts folder it is in
    QString Path;    // the font's own folder
};

// Builds the font catalogue from fonts folders: one sub-folder per font, each
// with the descriptor "font.dat" and the glyph strip "font.bmp".
class FontLoader {
public:
    static constexpr int kMaxFonts = 32766;

    // The fonts directory of a program in applicationDirectory: "_fonts" beside
    // it, else the installed "../share/glyphoria/_fonts".
    static QString FindFontsDirectory(const QString& applicationDirectory);

    // The entries that count as fonts, in listing order: names sorted ignoring
    // letter case, hidden entries and those starting with "_" left out.
    static QStringList ListFontNames(const QString& fontsDirectory);
    static QList<FontEntry> ListFonts(const QString& fontsDirectory);

    // The fonts of all the folders, in listing order: a font of a later
    // folder replaces one of the same name (letter case ignored) of an
    // earlier folder.
    static QList<FontEntry> ListFonts(const glyphoria::FontFolders& folders);

    // One font's record from its descriptor; the strip is not opened.
    static Result<FontRecord> ReadFontDescriptor(const QString& fontsDirectory,
                                                 const QString& name);
    static Result<FontRecord> ReadFontDescriptor(const FontEntry& entry);
};

// Rebuilds state.Fonts from the folders, makes entry 1 the current font and
// gives the render settings their start values (NoIndents keeps its value).
// On failure the catalogue is left empty and the window ends the program.
std::optional<LoadFailure> LoadFonts(const glyphoria::FontFolders& folders, SharedState& state);
