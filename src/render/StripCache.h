// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>
#include <span>
#include <vector>

#include <QDateTime>
#include <QHash>
#include <QString>

#include "base/PixelImage.h"
#include "base/Result.h"
#include "fonts/FontRecord.h"
#include "fonts/RenderSettings.h"
#include "render/GlyphLookup.h"
#include "render/GlyphStrip.h"
#include "render/InkKerning.h"

namespace glyphoria {

// The last glyph strip decoded, kept while its file stays the same (same
// path, size and modification time, and what no user tool can set back: the
// file's device, inode and change time, so that a strip replaced by `cp -p`,
// `rsync -t` or an archive with the same size and time still shows), so that
// a render at every keystroke
// does not decode it again, while a strip edited on disk still shows at the
// next render. The window owns one and hands it to every picture it makes.
// A file modified in the last kSettledSeconds is read at every load: its
// modification time is too coarse to tell two quick writes apart. A run of
// the command line, whose fonts do not change under it, keeps the strip it
// read without looking at the file again (OneRun).
//
// It keeps the strip painted for the last settings too, so that the
// pictures of a run, or renders at every keystroke, paint the cells and
// work out their colours once; and the pairs kerning by the ink measured,
// so that each pair is measured once.
class StripCache {
public:
    static constexpr int kSettledSeconds = 2;
    enum class Watch {
        FileChanges,  // every load looks at the file
        OneRun,       // a strip read is kept for the cache's life
    };

    explicit StripCache(Watch watch = Watch::FileChanges) : watch_(watch) {}

    // The strip of the file (PictureReader::Load), decoded again only when
    // the file changed since the strip kept. Failures are never kept.
    Result<PixelImage> Load(const QString& path);

    // The cells of the strip painted for the settings (GlyphStrip), painted
    // again only when the strip, the font, the colours or the cells differ
    // from the last time.
    GlyphStrip Painted(const PixelImage& strip, const FontRecord& font,
                       const RenderSettings& settings, std::span<const qint32> glyphs);

    // The font's character lookup (GlyphLookup), made again only when its
    // characters, their comparison, its aliases or its default character
    // differ from the last font's: the pictures of a run look their
    // characters up in one.
    const GlyphLookup& Lookup(const FontRecord& font);

    // Kerning by the ink for the strip and the font at the settings'
    // character gap, its pulls kept while the strip's pixels (a glyph edited
    // in the font editor), the font (its cells, its metrics) and the gap stay
    // the same, so that a keystroke looks pairs up instead of measuring them.
    InkKerning& Kerning(const PixelImage& strip, const FontRecord& font,
                        const RenderSettings& settings);

    // A strip not (yet) in its file, the font editor's at every stroke: Load
    // gives it for the path, without looking at the file, until released.
    void Hold(const QString& path, PixelImage strip);
    void Release(const QString& path);

    // How many times a file was decoded: for tests and benchmarks.
    int Decodes() const { return decodes_; }
    // How many times cells were painted.
    int Paintings() const { return paintings_; }
    // How many times kerning started afresh.
    int Kernings() const { return kernings_; }

private:
    struct Stamp {
        QString Path;
        qint64 Size = -1;
        QDateTime Modified;
        qint64 Device = -1, Inode = -1;
        qint64 ChangedNs = -1;  // nanoseconds since the epoch

        bool operator==(const Stamp&) const = default;
    };
    static std::optional<Stamp> StampOf(const QString& path);

    // What a painted strip was made from.
    struct PaintedFrom {
        PixelImage Strip;  // held, so that the same pixels compare at once
        FontRecord Font;
        Colour Back = 0, Fore = 0;
        std::vector<qint32> Glyphs;

        bool operator==(const PaintedFrom&) const = default;
    };

    // What a lookup was made from.
    struct LookupFrom {
        QString Charset;
        Comparison CompareMode = kBinaryCompare;
        QHash<char32_t, char32_t> Aliases;
        std::optional<char32_t> DefaultCharacter;

        bool operator==(const LookupFrom&) const = default;
    };

    // What the pulls of kerning were measured on.
    struct KernedFrom {
        PixelImage Strip;
        FontRecord Font;
        bool NoIndents = false;
        qint16 CharGap = 0;

        bool operator==(const KernedFrom&) const = default;
    };

    Watch watch_;
    std::optional<Stamp> stamp_;
    QString keptPath_;  // the path stamp_ was asked for
    PixelImage strip_;
    int decodes_ = 0;
    std::optional<PaintedFrom> paintedFrom_;
    std::optional<GlyphStrip> painted_;
    int paintings_ = 0;
    std::optional<LookupFrom> lookupFrom_;
    std::optional<GlyphLookup> lookup_;
    std::optional<KernedFrom> kernedFrom_;
    std::optional<InkKerning> kerning_;
    int kernings_ = 0;

    QString heldPath_;
    PixelImage held_;
};

}  // namespace glyphoria
