// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <memory>
#include <vector>

#include <QtGlobal>

#include "base/PixelImage.h"
#include "picturefiles/DeflatePiecePair.h"

namespace glyphoria {

// What the PNG band writer's workers keep from one piece to the next and,
// where a caller that writes many pictures hands one to the writer
// (PngOptions::Workspace), from one picture to the next: the zlib streams and
// the buffers of the drawing and of the stored rows. Made afresh for every
// picture they cost more than a small picture itself: the system hands out
// their pages and takes them back each time (a run of a thousand captions
// spent two fifths of its time there). One picture at a time.
class PngWorkspace {
public:
    // What one worker keeps.
    struct Worker {
        explicit Worker(int level) : Level(level), Deflate(level, 0) {}

        // The drawing band of `rows` rows of `width` pixels, over the
        // worker's pixels (grown when too few); null when memory fails.
        PixelImage& DrawingOf(int width, int rows, PixelImage::Format format);

        const int Level;
        DeflatePiecePair Deflate;
        PixelImage Drawing;      // drawing rows [DrawingTop, DrawingTop + Rows)
        qint64 DrawingTop = -1;  // -1: nothing drawn yet
        qint64 Rows = 0;
        std::vector<uchar> Row;  // one stored row, after its filter byte
        std::vector<uchar> Run;  // stored rows not yet handed to zlib
        qint64 RunBytes = 0;     // how many of them are handed on at a time
        qint64 Used = 0;

    private:
        std::unique_ptr<uchar[]> pixels_;
        qint64 pixelBytes_ = 0;
    };

    // Workers 0 to workers - 1, for a picture compressed at `level` into
    // pieces of at most `capacity` bytes, with nothing of the last picture
    // drawn; on the calling thread, before they start.
    void Prepare(int workers, int level, qint64 capacity);
    // Each worker takes its own only.
    Worker& Of(int worker) { return *workers_[static_cast<size_t>(worker)]; }

private:
    std::vector<std::unique_ptr<Worker>> workers_;
};

}  // namespace glyphoria
