// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>

#include <QIODevice>
#include <QList>
#include <QString>

#include "base/Failure.h"
#include "base/Result.h"
#include "cli/RenderRequest.h"

namespace glyphoria::cli {

// One picture a command line asks for: where its text comes from, what
// messages call it and the file it is written to.
struct PictureTask {
    enum class Source { File, StandardInput, Text };
    Source From = Source::Text;
    QString Input;                 // the file, or the text itself
    QString Name;                  // the input as messages name it
    QString Output;                // the picture's file, "-" for standard output
    std::optional<Failure> Fault;  // why the task cannot be made at all
};

namespace PictureTasks {

// The pictures of a request, in order: one for a single input or --text,
// one per input, one per line of --lines that is not empty. Fails when the
// --lines file cannot be read.
Result<QList<PictureTask>> Of(const RenderRequest& request, QIODevice& standardInput);

// The output pattern with {name} and {n} filled in.
QString OutputName(const QString& pattern, const QString& name, qint64 n);

// The task's text as a document (lines, each followed by CR LF).
Result<QString> ReadText(const PictureTask& task, QIODevice& standardInput);

}  // namespace PictureTasks

}  // namespace glyphoria::cli
