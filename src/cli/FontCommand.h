// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace glyphoria::cli {

// glyphoria-font: brings fonts of other formats into the catalogue (BDF, PSF,
// BMFont text, grid sheets) and takes the catalogue's fonts out (BMFont, BDF),
// lists the catalogue and charts a font's characters.
class FontCommand {
public:
    enum ExitCode { kSuccess = 0, kFailure = 1, kBadUsage = 2 };

    // applicationDirectory is where the default fonts directory is looked
    // for; importFolder is where imports go without --to (empty: --to is needed).
    FontCommand(QString applicationDirectory, QString importFolder);

    // Runs with the arguments (the program name first); messages go to out and err.
    int Run(const QStringList& arguments, QTextStream& out, QTextStream& err) const;

private:
    QString applicationDirectory_;
    QString importFolder_;
};

}  // namespace glyphoria::cli
