// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include <cstdio>

#include <QTextStream>

#include "base/NativePath.h"
#include "cli/FontCommand.h"
#include "cli/OutputCheck.h"
#include "cli/ProgramStart.h"
#include "fonts/FontFolders.h"

int main(int argc, char** argv) {
    const glyphoria::cli::ProgramStart start(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const glyphoria::cli::FontCommand command(start.Folder(), glyphoria::FontFolders::UserFolder());
    const int status = command.Run(glyphoria::NativePath::Arguments(argc, argv), out, err);
    // Help or a list lost to a full disk is a failure like any other.
    return glyphoria::cli::OutputCheck::Finish(status, out, err, QStringLiteral("glyphoria-font"));
}
