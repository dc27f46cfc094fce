// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <cstdio>

#include <QFile>
#include <QTextStream>

#include "base/NativePath.h"
#include "cli/OutputCheck.h"
#include "cli/ProgramStart.h"
#include "cli/RenderCommand.h"
#include "cli/StandardStreams.h"

using namespace glyphoria;
using namespace glyphoria::cli;

int main(int argc, char** argv) {
    const ProgramStart start(argc, argv);
    StandardStreams::UseBinaryMode();
    QFile standardInput;
    QFile standardOutput;
    if (!standardInput.open(stdin, QIODevice::ReadOnly) ||
        !standardOutput.open(stdout, QIODevice::WriteOnly)) {
        return RenderCommand::kFailure;
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    Progress::Settings progress;
    progress.Shown = StandardStreams::ErrorIsTerminal();
    const RenderCommand command(start.Folder(), PictureOutput::kStreamAboveBytes, progress);
    const int status =
        command.Run(NativePath::Arguments(argc, argv), standardInput, standardOutput, out, err);
    // A picture, listing or help text lost to a full disk is a failure like any other.
    return OutputCheck::Finish(status, out, err, QStringLiteral("glyphoria-render"),
                               &standardOutput);
}
