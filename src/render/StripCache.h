// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>

#include <QDateTime>
#include <QImage>
#include <QString>

#include "base/Result.h"

namespace glyphoria {

// The last glyph strip decoded, kept while its file stays the same (same
// path, size and modification time), so that a render at every keystroke
// does not decode it again, while a strip edited on disk still shows at the
// next render. The window owns one and hands it to every picture it makes.
// A file modified in the last kSettledSeconds is read at every load: its
// modification time is too coarse to tell two quick writes apart.
class StripCache {
public:
    static constexpr int kSettledSeconds = 2;

    // The strip of the file (Surface::LoadPicture), decoded again only when
    // the file changed since the strip kept. Failures are never kept.
    Result<QImage> Load(const QString& path);

    // A strip not (yet) in its file, the font editor's at every stroke: Load
    // gives it for the path, without looking at the file, until released.
    void Hold(const QString& path, QImage strip);
    void Release(const QString& path);

    // How many times a file was decoded: for tests and benchmarks.
    int Decodes() const { return decodes_; }

private:
    struct Stamp {
        QString Path;
        qint64 Size = -1;
        QDateTime Modified;

        bool operator==(const Stamp&) const = default;
    };
    static std::optional<Stamp> StampOf(const QString& path);

    std::optional<Stamp> stamp_;
    QImage strip_;
    int decodes_ = 0;
    QString heldPath_;
    QImage held_;
};

}  // namespace glyphoria
