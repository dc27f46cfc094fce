// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "cli/OutputCheck.h"

#include "cli/StandardStreams.h"

namespace glyphoria::cli::OutputCheck {

QString LostOutput(QTextStream& out, QFileDevice* picture) {
    // What the picture's device still buffers fails here, when it fails,
    // and only the device knows why: the stream below it keeps no reason.
    if (picture && !picture->flush()) return picture->errorString();
    out.flush();
    // The stream's file keeps the reason of the write that failed first.
    if (out.status() != QTextStream::Ok && out.device()) return out.device()->errorString();
    if (const auto reason = StandardStreams::OutputFailure())
        return QString::fromLocal8Bit(reason->c_str());
    return {};
}

int Finish(int status, QTextStream& out, QTextStream& err, const QString& program,
           QFileDevice* picture) {
    const QString lost = LostOutput(out, picture);
    if (lost.isEmpty()) return status;
    // A run that failed has said why in a line of its own: a picture lost on
    // a full standard output is that one failure, not two.
    if (status != 0 && out.status() == QTextStream::Ok) return status;
    err << program << ": standard output: " << lost << "\n";
    err.flush();
    return status == 0 ? 1 : status;
}

}  // namespace glyphoria::cli::OutputCheck
