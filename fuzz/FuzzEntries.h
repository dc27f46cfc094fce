// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace glyphoria {

// The core's entry points for untrusted bytes, each with the properties its
// result must have. The fuzzers and the regression test drive the same code:
// every entry returns what went wrong, or nothing when the input was handled
// (a picture or a clear failure).
class FuzzEntries {
public:
    FuzzEntries();

    // The bytes as a font's descriptor, read through the font loader.
    std::optional<QString> Descriptor(const QByteArray& bytes);
    // The bytes as a text file: decoded and split into lines.
    std::optional<QString> TextFile(const QByteArray& bytes);
    // The first bytes choose a font and render settings; the rest is the
    // font's glyph strip, loaded and drawn with.
    std::optional<QString> Strip(const QByteArray& bytes);
    // The bytes, as UTF-8, typed into a setting box.
    std::optional<QString> Number(const QByteArray& bytes);
    // Like Strip, with a transparent picture: the mask must match the
    // picture's size whatever cell sizes the font declares.
    std::optional<QString> Mask(const QByteArray& bytes);
    // Like Strip, through the font check.
    std::optional<QString> FontCheck(const QByteArray& bytes);
    // The first byte (times 16) is the limit, the rest a document read
    // through it: refused exactly when longer.
    std::optional<QString> TextLimit(const QByteArray& bytes);
    // Six bytes choose a picture's size and zoom, the rest are its pixels,
    // streamed as a BMP file that must read back the same.
    std::optional<QString> BmpStream(const QByteArray& bytes);
    // The bytes, as UTF-8, typed into the spacing box, for two fonts.
    std::optional<QString> Spacing(const QByteArray& bytes);
    // The bytes, split at zero bytes, as glyphoria-render's arguments (with
    // --list-fonts, so that nothing is written).
    std::optional<QString> CommandLine(const QByteArray& bytes);

    // The bytes as a font file to import (FontFileEntries.cpp): a BDF font,
    // a PSF font (gzipped or not), a BMFont text file beside a page picture,
    // and six bytes of cell layout followed by a grid sheet's picture file.
    std::optional<QString> Bdf(const QByteArray& bytes);
    std::optional<QString> Psf(const QByteArray& bytes);
    std::optional<QString> BmFont(const QByteArray& bytes);
    std::optional<QString> Sheet(const QByteArray& bytes);

    // The bytes as a BMP, PNG or GIF file (PictureFileEntries.cpp), through
    // its decoder: a picture that agrees with what its header told, or a
    // failure naming the file.
    std::optional<QString> Bmp(const QByteArray& bytes);
    std::optional<QString> Png(const QByteArray& bytes);
    std::optional<QString> Gif(const QByteArray& bytes);

    // Every target by name, for the fuzzers and the regression test.
    using Entry = std::optional<QString> (FuzzEntries::*)(const QByteArray&);
    static const std::vector<std::pair<QString, Entry>>& Targets();

    // Bytes Strip() takes for the font and settings before the strip's own.
    static constexpr int kStripSettingsBytes = 32;

    // Where a strip input's text begins: past the strip file's own length
    // (the size in its header), so that the text can be as long as wanted
    // and inputs without text keep their meaning.
    static qsizetype TextStart(const QByteArray& bytes);

private:
    struct Drawn;
    Drawn FontAndSettings(const QByteArray& bytes) const;
    QString FontFolder() const;
    bool WriteFile(const QString& path, const QByteArray& bytes) const;

    QTemporaryDir fonts_;
};

}  // namespace glyphoria
