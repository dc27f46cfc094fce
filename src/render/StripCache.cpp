// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/StripCache.h"

#include <QFileInfo>

#include "render/Surface.h"

namespace glyphoria {

std::optional<StripCache::Stamp> StripCache::StampOf(const QString& path) {
    QFileInfo info(path);
    info.setCaching(false);
    if (!info.isFile()) return std::nullopt;
    return Stamp{info.absoluteFilePath(), info.size(), info.lastModified()};
}

Result<QImage> StripCache::Load(const QString& path) {
    // The stamp is taken before the file is read: a change while it is read
    // gives another stamp at the next load, so the strip is read again then.
    const std::optional<Stamp> stamp = StampOf(path);
    if (stamp && stamp == stamp_) return strip_;
    stamp_.reset();
    strip_ = QImage();
    ++decodes_;
    const QDateTime readAt = QDateTime::currentDateTimeUtc();
    Result<QImage> strip = Surface::LoadPicture(path);
    // A file changed within a tick of the file system's clock of this read
    // may change again under the same stamp (writes a few milliseconds
    // apart share a modification time): it is kept only once it is older.
    const bool settled = stamp && stamp->Modified < readAt.addSecs(-kSettledSeconds);
    if (strip && settled) {
        stamp_ = stamp;
        strip_ = strip.Value();
    }
    return strip;
}

}  // namespace glyphoria
