// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace glyphoria {

// Writes the bytes; false when the file could not be written whole.
inline bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What the file holds; empty when it cannot be read.
inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace glyphoria
