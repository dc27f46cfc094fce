// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/StripCache.h"

#include <QFileInfo>

#include "base/NativePath.h"
#include "picturefiles/PictureReader.h"
#include "render/GlyphLookup.h"
#include "render/Surface.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace glyphoria {

std::optional<StripCache::Stamp> StripCache::StampOf(const QString& path) {
#ifdef Q_OS_UNIX
    // stat, not QFileInfo: also for a font folder named in bytes that are no
    // UTF-8, and for what QFileInfo does not tell.
    struct stat info {};
    if (::stat(NativePath::ToBytes(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    const qint64 modified = qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
    return Stamp{path,
                 qint64(info.st_size),
                 QDateTime::fromMSecsSinceEpoch(modified, Qt::UTC),
                 qint64(info.st_dev),
                 qint64(info.st_ino),
                 qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
#else
    QFileInfo info(path);
    info.setCaching(false);
    if (!info.isFile()) return std::nullopt;
    return Stamp{info.absoluteFilePath(),
                 info.size(),
                 info.lastModified(),
                 -1,
                 -1,
                 info.metadataChangeTime().toMSecsSinceEpoch() * 1000000};
#endif
}

void StripCache::Hold(const QString& path, PixelImage strip) {
    heldPath_ = path;
    held_ = std::move(strip);
}

void StripCache::Release(const QString& path) {
    if (path != heldPath_) return;
    heldPath_.clear();
    held_ = PixelImage();
}

Result<PixelImage> StripCache::Load(const QString& path) {
    if (!heldPath_.isEmpty() && path == heldPath_) return held_;
    // The stamp is taken before the file is read: a change while it is read
    // gives another stamp at the next load, so the strip is read again then.
    if (watch_ == Watch::OneRun && stamp_ && keptPath_ == path) return strip_;
    const std::optional<Stamp> stamp = StampOf(path);
    if (stamp && stamp == stamp_) return strip_;
    stamp_.reset();
    strip_ = PixelImage();
    ++decodes_;
    const QDateTime readAt = QDateTime::currentDateTimeUtc();
    // Kept as decoded: a strip of one bit a pixel stays so (GlyphStrip).
    Result<PixelImage> strip = PictureReader::Load(path, PictureReader::Pixels::AsDecoded);
    // A file changed within a tick of the file system's clock of this read
    // may change again under the same stamp (writes a few milliseconds
    // apart share a modification time): it is kept only once it is older.
    const bool settled = stamp && stamp->Modified < readAt.addSecs(-kSettledSeconds);
    if (strip && (settled || (stamp && watch_ == Watch::OneRun))) {
        keptPath_ = path;
        stamp_ = stamp;
        strip_ = strip.Value();
    }
    return strip;
}

GlyphStrip StripCache::Painted(const PixelImage& strip, const FontRecord& font,
                               const RenderSettings& settings, std::span<const qint32> glyphs) {
    PaintedFrom from{strip, font, settings.BackColor, settings.ForeColor,
                     std::vector<qint32>(glyphs.begin(), glyphs.end())};
    if (painted_ && paintedFrom_ == from) return *painted_;
    painted_.emplace(strip, font, settings, glyphs);
    paintedFrom_ = std::move(from);
    ++paintings_;
    return *painted_;
}

InkKerning& StripCache::Kerning(const PixelImage& strip, const FontRecord& font,
                                const RenderSettings& settings) {
    KernedFrom from{strip, font, settings.NoIndents, settings.CharGap};
    if (kerning_ && kernedFrom_ == from) return *kerning_;
    // The measure holds the strip and the font it reads: the pulls outlive
    // the picture they were measured for.
    kerning_.emplace(
        [strip, font](qint32 glyph) { return GlyphStrip::InkRowsOf(strip, font, glyph); },
        GlyphLookup(font).Size());
    kernedFrom_ = std::move(from);
    ++kernings_;
    return *kerning_;
}

const GlyphLookup& StripCache::Lookup(const FontRecord& font) {
    LookupFrom from{font.Charset, font.CompareMode, font.Shape.Aliases,
                    font.Shape.DefaultCharacter};
    if (!lookup_ || lookupFrom_ != from) {
        lookup_.emplace(font);
        lookupFrom_ = std::move(from);
    }
    return *lookup_;
}

}  // namespace glyphoria
