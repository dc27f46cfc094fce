// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <optional>

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include "base/Result.h"
#include "cli/FontConsole.h"
#include "fontio/GlyphSet.h"
#include "fontio/SheetReader.h"
#include "fonts/FontFolders.h"
#include "fonts/FontRecord.h"

namespace glyphoria::cli {

// The commands of glyphoria-font, each given its arguments with the program
// name first and the command's name taken out; each gives the exit status.
class FontSubcommands {
public:
    FontSubcommands(const FontConsole& console, QString applicationDirectory, QString importFolder);

    int Import(const QStringList& arguments) const;
    int ImportSheet(const QStringList& arguments) const;
    int Export(const QStringList& arguments) const;
    int List(const QStringList& arguments) const;
    int Chart(const QStringList& arguments) const;
    int Kern(const QStringList& arguments) const;

private:
    // Parses; gives an exit status when the command is done already (its
    // help shown, or a usage mistake reported).
    std::optional<int> Parse(QCommandLineParser& parser, const QStringList& arguments,
                             const QString& command, int positionals) const;
    // The catalogue: --fonts DIR alone, else the program's (shipped and user fonts).
    FontFolders Catalogue(const QCommandLineParser& parser) const;
    // Where an import goes: --to, else the user's fonts folder.
    std::optional<QString> Destination(const QCommandLineParser& parser,
                                       const QString& command) const;

    // Writes the imported set as a font folder and says what was made.
    // `note`, when there is one, follows the report of what was imported.
    int Finish(const QCommandLineParser& parser, const QString& command, const GlyphSet& font,
               const QString& note = QString()) const;
    // The catalogue's font of that name or position; nothing once the failure is told.
    std::optional<FontRecord> CatalogueFont(const QCommandLineParser& parser,
                                            const QString& wanted) const;
    // The sheet's number pairs, and its key colour and type, into `layout`;
    // false after a usage error.
    bool SheetPairs(const QCommandLineParser& parser, const QString& command,
                    SheetReader::Layout& layout) const;
    bool SheetColours(const QCommandLineParser& parser, const QString& command,
                      SheetReader::Layout& layout) const;
    // exitCode: 2 for a fault of the usage, 1 for a file that cannot be read.
    std::optional<SheetReader::Layout> SheetLayout(const QCommandLineParser& parser,
                                                   const QString& command, int& exitCode) const;
    std::optional<QList<char32_t>> SheetCharacters(const QCommandLineParser& parser,
                                                   const QString& command, int& exitCode) const;
    // The usage failure of "-" given where a file is written.
    int RefuseStandardOutput(const QString& command, const QString& option) const;
    // The shipped 5x7 font charts are captioned in.
    Result<GlyphSet> CaptionFont() const;

    const FontConsole& console_;
    QString applicationDirectory_;
    QString importFolder_;
};

}  // namespace glyphoria::cli
