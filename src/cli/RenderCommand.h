// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace glyphoria {

// glyphoria-render: the program's renderer on the command line. Reads a text,
// typesets it with a font of the catalogue and writes the picture as BMP or
// PNG (by the output's name, transparent if asked), exactly as the window
// would show and save it with the same settings (or, with --fit, on a picture
// sized to the text). It also checks the catalogue's glyph strips.
class RenderCommand {
public:
    enum ExitCode { kSuccess = 0, kFailure = 1, kBadUsage = 2 };

    // Window pictures larger than this (four bytes a pixel) are written band
    // by band instead of being drawn whole in memory; fitted ones always are.
    static constexpr qint64 kStreamAboveBytes = 64 * 1024 * 1024;

    // applicationDirectory is where the default fonts directory is looked for.
    explicit RenderCommand(QString applicationDirectory,
                           qint64 streamAboveBytes = kStreamAboveBytes);

    // Runs with the arguments (the program name first). standardInput is read
    // only when the text comes from it; messages go to out and err.
    int Run(const QStringList& arguments, QIODevice& standardInput, QTextStream& out,
            QTextStream& err) const;

private:
    QString applicationDirectory_;
    qint64 streamAboveBytes_;
};

}  // namespace glyphoria
