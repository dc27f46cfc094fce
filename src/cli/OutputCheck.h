// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QFileDevice>
#include <QString>
#include <QTextStream>

namespace glyphoria::cli::OutputCheck {

// Why what was written to standard output through `out`, or through
// `picture` (a device of its own on the same stream, when there is one), did
// not all arrive (a full disk, a closed stream): the reason of the write or
// flush that failed; empty when everything arrived.
QString LostOutput(QTextStream& out, QFileDevice* picture = nullptr);

// The exit status a command-line program ends with: `status`, unless its
// output was lost, which is a failure (1) named on `err` as
// "program: standard output: reason".
int Finish(int status, QTextStream& out, QTextStream& err, const QString& program,
           QFileDevice* picture = nullptr);

}  // namespace glyphoria::cli::OutputCheck
