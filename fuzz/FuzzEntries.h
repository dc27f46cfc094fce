// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>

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

    // Bytes Strip() takes for the font and settings before the strip's own.
    static constexpr int kStripSettingsBytes = 32;

private:
    QString FontFolder() const;
    bool WriteFile(const QString& path, const QByteArray& bytes) const;

    QTemporaryDir fonts_;
};

}  // namespace glyphoria
