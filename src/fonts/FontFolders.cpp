// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fonts/FontFolders.h"

#include <QDir>
#include <QStandardPaths>

#include "fonts/FontLoader.h"

namespace glyphoria {

FontFolders FontFolders::ForProgram(const QString& applicationDirectory) {
    return FontFolders(
        QStringList{FontLoader::FindFontsDirectory(applicationDirectory), UserFolder()});
}

QString FontFolders::UserFolder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Without a home there is no user folder; an empty path lists nothing.
    if (base.isEmpty()) return QString();
    return QDir::cleanPath(base + QStringLiteral("/glyphoria/_fonts"));
}

QString FontFolders::Described() const {
    QStringList shown;
    for (const QString& path : paths_) {
        if (!path.isEmpty()) shown.append(QDir::toNativeSeparators(path));
    }
    return shown.join(QStringLiteral(" and "));
}

}  // namespace glyphoria
