// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "cli/FontCommand.h"

#include <QCommandLineParser>
#include <QDir>

#include "base/Version.h"
#include "cli/FontConsole.h"
#include "cli/FontSubcommands.h"

namespace glyphoria::cli {

namespace {

// Picks the subcommand named by the first argument after the program's name and hands it the rest.
// Run answers help and version requests itself, without loading a font; the other known names go
// to a FontSubcommands object made for the call, whose exit code is returned as it is. Usage
// mistakes go through one FontConsole over the caller's two streams. The commands in this text and
// the comparisons in Run have to be kept alike by hand.
const QString kCommands = QStringLiteral(
    "Usage: glyphoria-font COMMAND [OPTIONS]\n"
    "Brings bitmap fonts into Glyphoria's catalogue and takes them out again.\n"
    "\n"
    "Commands:\n"
    "  import FILE          make a font folder from a BDF, PSF or BMFont text file\n"
    "  import-sheet PICTURE make a font folder from a picture of cells in a grid\n"
    "  export NAME          write a catalogue font as BMFont (--bmfont DIR) or BDF (--bdf FILE)\n"
    "  list                 print the catalogue\n"
    "  chart NAME -o FILE   draw every character of a font, captioned with its code point\n"
    "  kern NAME            work out the font's kerning by the ink once and keep it in the font\n"
    "\n"
    "glyphoria-font COMMAND --help describes a command's options.\n"
    "  -h, --help           show this help\n"
    "  -v, --version        show the version\n");

}  // namespace

FontCommand::FontCommand(QString applicationDirectory, QString importFolder)
    : applicationDirectory_(std::move(applicationDirectory)),
      importFolder_(std::move(importFolder)) {}

int FontCommand::Run(const QStringList& arguments, QTextStream& out, QTextStream& err) const {
    FontConsole console(out, err);
    // value gives an empty string where the argument is missing, so the program run alone ends in
    // the usage message and not in an access past the list.
    const QString command = arguments.value(1);
    if (command.isEmpty()) return console.Usage(QString(), QStringLiteral("no command given"));
    if (command == u"--help" || command == u"-h" || command == u"help") {
        out << kCommands;
        out.flush();
        return kSuccess;
    }
    if (command == u"--version" || command == u"-v") {
        out << "glyphoria-font " << version::kText << '\n';
        out.flush();
        return kSuccess;
    }
    const FontSubcommands subcommands(console, applicationDirectory_, importFolder_);
    QStringList rest = arguments.mid(2);
    // QCommandLineParser skips the first entry as the program's name, so it is put back in front:
    // "glyphoria-font import a.bdf" is passed on as "glyphoria-font a.bdf".
    rest.prepend(arguments.value(0));
    if (command == u"import") return subcommands.Import(rest);
    if (command == u"import-sheet") return subcommands.ImportSheet(rest);
    if (command == u"export") return subcommands.Export(rest);
    if (command == u"list") return subcommands.List(rest);
    if (command == u"chart") return subcommands.Chart(rest);
    if (command == u"kern") return subcommands.Kern(rest);
    return console.Usage(QString(), QStringLiteral("unknown command \"%1\"").arg(command));
}

}  // namespace glyphoria::cli
