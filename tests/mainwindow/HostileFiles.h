// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <QString>
#include <QStringList>

#include "mainwindow/frmMain.h"

namespace glyphoria::mainwindow {

// What the hostile-input tests share: copying folders, looking at pictures and
// mixed text files (files are written with TestFiles.h, controls found with
// the window harness's Find).
namespace hostile {

// Copies a folder and everything in it; false at the first failure.
bool CopyTree(const QString& from, const QString& to);

int PixelsUnlike(const QImage& image, QRgb background);

// A text file as users bring them: numbered lines with capitals, digits and
// Cyrillic words, blank lines now and then, ended in turn by LF, CR LF and a
// lone CR; the last line has no line end. At least `minBytes` long.
struct MixedTextFile {
    QStringList lines;  // what the file holds, line by line
    QByteArray bytes;   // the file, in UTF-8
};
// minBytes must be at least 1.
MixedTextFile MakeMixedTextFile(qsizetype minBytes);

}  // namespace hostile

}  // namespace glyphoria::mainwindow
