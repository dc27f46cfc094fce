// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#pragma once

#include <QString>
#include <QStringList>

namespace glyphoria {

// The folders the font catalogue is read from, in order. A font in a later
// folder replaces a font of the same name (letter case ignored) in an earlier
// one; a folder that does not exist adds nothing.
class FontFolders {
public:
    // One folder alone, as glyphoria-render --fonts DIR asks.
    FontFolders(QString only) : paths_{std::move(only)} {}
    explicit FontFolders(QStringList paths) : paths_(std::move(paths)) {}

    // The program's catalogue: the fonts it ships, then the user's own.
    static FontFolders ForProgram(const QString& applicationDirectory);

    // Where users keep fonts of their own, untouched by builds, installs and
    // packages: "glyphoria/_fonts" in the per-user data folder
    // ($XDG_DATA_HOME, by default ~/.local/share; on Windows the local
    // application data folder).
    static QString UserFolder();

    const QStringList& Paths() const { return paths_; }

    // The folders for a message: "A", or "A and B".
    QString Described() const;

    bool operator==(const FontFolders&) const = default;

private:
    QStringList paths_;
};

}  // namespace glyphoria
