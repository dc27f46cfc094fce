// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include <cstdio>

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include "cli/RenderCommand.h"
#include "cli/StandardStreams.h"

using namespace glyphoria;

namespace {

// Why what was written to standard output did not all arrive; empty when it did.
QString LostOutput(QTextStream& out) {
    out.flush();
    // The stream's file keeps the reason of the write that failed first.
    if (out.status() != QTextStream::Ok && out.device()) return out.device()->errorString();
    if (const auto reason = StandardStreams::OutputFailure())
        return QString::fromLocal8Bit(reason->c_str());
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Strips are BMP files, which Qt reads itself; looking through the image
    // plugins for other formats would cost more than a whole small picture.
    QCoreApplication::setLibraryPaths({});
    StandardStreams::UseBinaryMode();
    QFile standardInput;
    if (!standardInput.open(stdin, QIODevice::ReadOnly)) return RenderCommand::kFailure;
    QTextStream out(stdout);
    QTextStream err(stderr);
    const RenderCommand command(QCoreApplication::applicationDirPath());
    const int status = command.Run(QCoreApplication::arguments(), standardInput, out, err);
    // A listing or help text lost to a full disk is a failure like any other.
    const QString lost = LostOutput(out);
    if (lost.isEmpty()) return status;
    err << "glyphoria-render: standard output: " << lost << "\n";
    return status == RenderCommand::kSuccess ? RenderCommand::kFailure : status;
}
