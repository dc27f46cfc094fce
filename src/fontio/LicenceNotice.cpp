// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "fontio/LicenceNotice.h"

#include <QDir>

namespace glyphoria {

// Composes a font's notice and adds it to the export's files. Empty bytes from Text() mean there
// is nothing to state, and Write() then succeeds without making a file; a foundry alone is not
// enough.
QByteArray LicenceNotice::Text(const FontShape& shape, const QString& name) {
    if (shape.Copyright.isEmpty() && shape.Notice.isEmpty()) return {};
    QString text = (shape.Family.isEmpty() ? name : shape.Family) + u'\n';
    if (!shape.Foundry.isEmpty()) text += QStringLiteral("Foundry: %1\n").arg(shape.Foundry);
    for (const QString& part : {shape.Copyright, shape.Notice}) {
        if (!part.isEmpty()) text += u'\n' + part + u'\n';
    }
    return text.toUtf8();
}

std::optional<Failure> LicenceNotice::Write(const FontShape& shape, const QString& folder,
                                            const QString& name, bool replace,
                                            OutputFileSet& files) {
    const QByteArray text = Text(shape, name);
    if (text.isEmpty()) return std::nullopt;
    const QString path = QDir(folder).filePath(name + QStringLiteral("-notice.txt"));
    if (!replace) {
        if (auto failure = OutputFileSet::RefuseExisting(path)) return failure;
    }
    return files.Write(path, text, replace);
}

}  // namespace glyphoria
