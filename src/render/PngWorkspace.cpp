// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "render/PngWorkspace.h"

#include <new>

namespace glyphoria {

// Keeps each worker's streams and pixel memory for reuse. Prepare resets the workers before a
// picture; DrawingOf then lays a band over pixels that grow but never shrink, so a band may start
// with old contents.
PixelImage& PngWorkspace::Worker::DrawingOf(int width, int rows, PixelImage::Format format) {
    const qint64 bytesPerLine = qint64(width) * 4;
    const qint64 bytes = bytesPerLine * rows;
    if (bytes > pixelBytes_) {
        // Zeroed once, as new pictures are; drawing a band fills all of it.
        pixels_.reset(new (std::nothrow) uchar[static_cast<size_t>(bytes)]());
        pixelBytes_ = pixels_ ? bytes : 0;
    }
    Drawing =
        pixels_ ? PixelImage::Over(pixels_.get(), width, rows, bytesPerLine, format) : PixelImage();
    return Drawing;
}

void PngWorkspace::Prepare(int workers, int level, qint64 capacity) {
    if (workers_.size() < static_cast<size_t>(workers))
        workers_.resize(static_cast<size_t>(workers));
    for (int k = 0; k < workers; ++k) {
        std::unique_ptr<Worker>& worker = workers_[static_cast<size_t>(k)];
        // Level is const and was given to Deflate when the worker was made, so another level takes
        // a new worker, without the old buffers.
        if (!worker || worker->Level != level) worker = std::make_unique<Worker>(level);
        worker->Deflate.Reserve(capacity);
        worker->Drawing = PixelImage();
        worker->DrawingTop = -1;
        worker->Rows = 0;
        worker->Used = 0;
    }
}

}  // namespace glyphoria
