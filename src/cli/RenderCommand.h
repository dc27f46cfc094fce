// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include "cli/PictureOutput.h"
#include "cli/Progress.h"

namespace glyphoria {
struct Failure;
struct RenderSettings;
struct SharedState;
class StripCache;
}  // namespace glyphoria

namespace glyphoria::cli {

struct PictureTask;
struct RenderRequest;

// glyphoria-render: the program's renderer on the command line. Reads texts,
// typesets them with a font of the catalogue and writes the pictures as BMP
// or PNG, exactly as the window would show and save them with the same
// settings (or, with --fit, on pictures sized to the text). It also lists
// and checks the catalogue.
class RenderCommand {
public:
    enum ExitCode { kSuccess = 0, kFailure = 1, kBadUsage = 2 };

    // applicationDirectory is where the default fonts directory is looked for.
    // `progress` says whether long runs show a progress line on err.
    explicit RenderCommand(QString applicationDirectory,
                           qint64 streamAboveBytes = PictureOutput::kStreamAboveBytes,
                           Progress::Settings progress = {});

    // Runs with the arguments (the program name first). standardInput is read
    // only when a text comes from it, standardOutput written only when the
    // picture goes there ("-o -"); messages go to out and err.
    int Run(const QStringList& arguments, QIODevice& standardInput, QIODevice& standardOutput,
            QTextStream& out, QTextStream& err) const;

    // The one line an error takes: "glyphoria-render: <file>: <what is wrong>".
    static QString ErrorLine(const Failure& failure);

private:
    int RunRequest(const RenderRequest& request, QIODevice& standardInput,
                   QIODevice& standardOutput, QTextStream& out, QTextStream& err) const;
    int MakePictures(const RenderRequest& request, const SharedState& state,
                     const RenderSettings& settings, QIODevice& standardInput,
                     QIODevice& standardOutput, QTextStream& err) const;
    [[nodiscard]] std::optional<Failure> MakePicture(
        const PictureTask& task, const RenderRequest& request, const SharedState& state,
        const RenderSettings& settings, PictureOutput& output, StripCache& strips,
        QIODevice& standardInput, QTextStream& err, Progress& progress) const;

    QString applicationDirectory_;
    qint64 streamAboveBytes_;
    Progress::Settings progress_;
};

}  // namespace glyphoria::cli
