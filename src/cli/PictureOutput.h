// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QIODevice>
#include <QString>

#include "base/Failure.h"
#include "cli/RenderRequest.h"
#include "files/OutputBatch.h"
#include "render/PictureFile.h"
#include "render/PictureJob.h"
#include "render/PngWorkspace.h"

namespace glyphoria::cli {

// Writes pictures as the request asks: BMP or PNG, transparent if asked,
// into a file (under a temporary name, renamed over the target when
// complete), to standard output ("-", or a name that stands for it, such
// as /dev/stdout), or into the null device (made, and kept nowhere).
class PictureOutput {
public:
    // Window pictures up to this size (four bytes a pixel) are drawn whole
    // in memory, as the window draws them; larger ones and fitted ones band
    // by band.
    static constexpr qint64 kStreamAboveBytes = 64 * 1024 * 1024;

    // Hears the rows of a picture drawn band by band as they are written.
    using RowsDone = std::function<void(qint64 done, qint64 total)>;

    PictureOutput(const RenderRequest& request, QIODevice& standardOutput,
                  qint64 streamAboveBytes = kStreamAboveBytes, RowsDone rowsDone = {});

    // The frame the request asks for: the window's picture or one fitted.
    PictureFrame Frame() const;

    // A failure's Path is the file it concerns (the output, or the strip).
    // The pictures of a run are written one at a time, through the same
    // buffers.
    [[nodiscard]] std::optional<Failure> Write(const PictureJob& job, const QString& path);

private:
    bool Whole(const PictureJob& job) const;
    [[nodiscard]] std::optional<Failure> WriteToStandardOutput(const PictureJob& job) const;
    // Straight into the device the path names (the null device).
    [[nodiscard]] std::optional<Failure> WriteToDevice(const PictureJob& job,
                                                       const QString& path) const;

    const RenderRequest& request_;
    QIODevice& standardOutput_;
    qint64 streamAboveBytes_;
    std::unique_ptr<PngWorkspace> png_;
    std::unique_ptr<OutputBatch> files_;
    PictureFileOptions options_;
};

}  // namespace glyphoria::cli
