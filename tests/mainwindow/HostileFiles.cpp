// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "HostileFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace glyphoria::mainwindow {

namespace hostile {

bool CopyTree(const QString& from, const QString& to) {
    if (!QDir().mkpath(to)) return false;
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(source);
        const bool copied =
            it.fileInfo().isDir() ? QDir().mkpath(target) : QFile::copy(source, target);
        if (!copied) return false;
    }
    return true;
}

int PixelsUnlike(const QImage& image, QRgb background) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) count += (row[x] | 0xFF000000u) != background;
    }
    return count;
}

namespace {

// Blank lines end with CR LF only: after a lone CR, an LF would join the two
// line ends into one.
QByteArray LineEnd(qsizetype line) {
    static const QByteArray ends[] = {"\n", "\r\n", "\r"};
    return ends[line % 3];
}

bool IsBlank(qsizetype line) { return line % 9 == 1; }

}  // namespace

MixedTextFile MakeMixedTextFile(qsizetype minBytes) {
    const QString words = QString::fromUtf8(" THE QUICK BROWN FOX 0123456789 ПРИВЕТ МИР ЁЖ ");
    MixedTextFile file;
    file.bytes.reserve(minBytes + 128);
    // A blank last line would have no line end and so be no line at all.
    for (qsizetype i = 0; file.bytes.size() < minBytes || file.lines.last().isEmpty(); ++i) {
        const QString line =
            IsBlank(i) ? QString() : QString::number(i).rightJustified(7, u'0') + words;
        if (i > 0) file.bytes += LineEnd(i - 1);
        file.bytes += line.toUtf8();
        file.lines.append(line);
    }
    return file;
}

}  // namespace hostile

}  // namespace glyphoria::mainwindow
