// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include <cstdio>

#include <QCoreApplication>
#include <QTextStream>

#include "cli/FontCommand.h"
#include "fonts/FontFolders.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Fonts come as BMP and PNG pictures, which Qt reads itself.
    QCoreApplication::setLibraryPaths({});
    QTextStream out(stdout);
    QTextStream err(stderr);
    const glyphoria::FontCommand command(QCoreApplication::applicationDirPath(),
                                         glyphoria::FontFolders::UserFolder());
    return command.Run(QCoreApplication::arguments(), out, err);
}
