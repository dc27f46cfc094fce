// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "base/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace glyphoria {

namespace {

Failure OpenFailure(const QString& path, const QFile& file) {
    const QFileInfo info(path);
    if (!info.exists()) {
        const bool folderMissing = !info.absoluteDir().exists();
        return {
            folderMissing ? kPathNotFound : kFileNotFound,
            QStringLiteral("%1: %2").arg(path, folderMissing ? QStringLiteral("folder not found")
                                                             : QStringLiteral("file not found"))};
    }
    if (info.isDir())
        return {kFileNotFound, QStringLiteral("%1: is a folder, not a file").arg(path)};
    if (!info.isFile())
        return {kBadFileName, QStringLiteral("%1: is not an ordinary file").arg(path)};
    return {kPermissionDenied, QStringLiteral("%1: %2").arg(path, file.errorString())};
}

Failure TooLarge(const QString& path) {
    return {kOutOfMemory, QStringLiteral("%1: larger than %2 MB, too large to read")
                              .arg(path, QString::number(TextFile::kMaxBytes >> 20))};
}

}  // namespace

QString TextFile::Decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    QStringDecoder cyrillic("windows-1251", QStringDecoder::Flag::Stateless);
    return cyrillic.decode(bytes);
}

QStringList TextFile::SplitLines(QStringView text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        lines.append(text.sliced(start, i - start).toString());
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < size) lines.append(text.sliced(start).toString());
    return lines;
}

Result<QStringList> TextFile::ReadLines(const QString& path) {
    QFile file(path);
    // Devices, pipes and sockets could hand out bytes without end.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return OpenFailure(path, file);
    if (file.size() > kMaxBytes) return TooLarge(path);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return Failure{kDeviceIO, QStringLiteral("%1: %2").arg(path, file.errorString())};
    }
    return SplitLines(Decode(bytes));
}

QString TextFile::JoinAsDocument(const QStringList& lines) {
    qsizetype size = 0;
    for (const QString& line : lines) size += line.size() + 2;
    QString document;
    document.reserve(size);
    for (const QString& line : lines) {
        document += line;
        document += QLatin1String("\r\n");
    }
    return document;
}

}  // namespace glyphoria
