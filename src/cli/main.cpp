// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <cstdio>

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include "cli/RenderCommand.h"

using namespace glyphoria;

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Strips are BMP files, which Qt reads itself; looking through the image
    // plugins for other formats would cost more than a whole small picture.
    QCoreApplication::setLibraryPaths({});
    QFile standardInput;
    if (!standardInput.open(stdin, QIODevice::ReadOnly)) return RenderCommand::kFailure;
    QTextStream out(stdout);
    QTextStream err(stderr);
    const RenderCommand command(QCoreApplication::applicationDirPath());
    return command.Run(QCoreApplication::arguments(), standardInput, out, err);
}
