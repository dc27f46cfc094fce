// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <functional>
#include <optional>

#include <QIODevice>
#include <QString>

#include "base/Failure.h"
#include "cli/RenderRequest.h"
#include "fonts/FontRecord.h"
#include "fonts/RenderSettings.h"

namespace glyphoria {

// Writes the picture of a text as the request asks: the window's picture at
// the asked size or one fitted to the text, BMP or PNG, transparent if asked,
// into a file (under a temporary name, renamed over the target when
// complete) or to standard output ("-").
class PictureOutput {
public:
    // Window pictures larger than this (four bytes a pixel) are drawn band by
    // band instead of whole in memory; fitted ones always are.
    static constexpr qint64 kStreamAboveBytes = 64 * 1024 * 1024;

    PictureOutput(const RenderRequest& request, QIODevice& standardOutput,
                  qint64 streamAboveBytes = kStreamAboveBytes);

    // A failure's Path is the file it concerns (the output, or the strip).
    std::optional<Failure> Write(const QString& text, const FontRecord& font,
                                 const RenderSettings& settings, const QString& path) const;

private:
    struct Bands;
    bool Banded() const;
    std::optional<Failure> WriteBanded(const Bands& bands, const QString& path) const;
    std::optional<Failure> WriteWhole(const QString& text, const FontRecord& font,
                                      const RenderSettings& settings, QIODevice& device) const;
    std::optional<Failure> WriteTo(const QString& path,
                                   const std::function<std::optional<Failure>(QIODevice&)>& write,
                                   const std::optional<Failure>& refusal) const;

    const RenderRequest& request_;
    QIODevice& standardOutput_;
    qint64 streamAboveBytes_;
};

}  // namespace glyphoria
