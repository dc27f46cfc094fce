// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QIODevice>
#include <QString>
#include <QTextStream>

namespace glyphoria::cli::OutputCheck {

// Why what was written to standard output through `out` did not all arrive
// (a full disk, a closed stream); empty when it did.
QString LostOutput(QTextStream& out);

// The exit status a command-line program ends with: `status`, unless its
// output was lost, which is a failure (1) named on `err` as
// "program: standard output: reason".
int Finish(int status, QTextStream& out, QTextStream& err, const QString& program);

}  // namespace glyphoria::cli::OutputCheck
