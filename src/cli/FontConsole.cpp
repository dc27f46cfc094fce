// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "cli/FontConsole.h"

#include "base/NativePath.h"
#include "cli/FontCommand.h"

namespace glyphoria::cli {

// Writes one line for a mistake and returns the exit code that belongs to it, so a command can
// report and return in one statement. Line breaks in a failure's text become spaces to keep it on
// one line.
int FontConsole::Fail(const QString& text) const {
    QString line = text;
    line.replace(u'\n', u' ');
    err_ << "glyphoria-font: " << NativePath::Escaped(line) << '\n';
    err_.flush();
    return FontCommand::kFailure;
}

int FontConsole::Fail(const Failure& failure) const {
    if (failure.Code != kFileExists) return Fail(failure.WithPath());
    return Fail(failure.WithPath() + QStringLiteral(" (--force replaces it)"));
}

int FontConsole::Usage(const QString& command, const QString& text) const {
    const QString prefix = command.isEmpty() ? QString() : command + QStringLiteral(": ");
    const QString help = command.isEmpty() ? QString() : u' ' + command;
    // For example: "glyphoria-font: chart: -o FILE is needed (glyphoria-font chart --help tells
    // more)".
    err_ << "glyphoria-font: " << prefix << text << " (glyphoria-font" << help
         << " --help tells more)\n";
    err_.flush();
    return FontCommand::kBadUsage;
}

}  // namespace glyphoria::cli
