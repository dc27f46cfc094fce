// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <functional>
#include <optional>

#include <QIODevice>

#include "base/Failure.h"
#include "base/PixelImage.h"
#include "picturefiles/PngForm.h"
#include "render/BandedRender.h"
#include "render/PngWorkspace.h"

namespace glyphoria {

// A picture to be written as PNG band by band: its size, its zoom, the form
// its colours allow, and the drawing of its unmagnified rows.
struct PngPicture {
    qint64 Width = 0, Height = 0;  // the picture, magnified
    qint64 Zoom = 1;               // each drawing pixel is a Zoom x Zoom block
    PngForm Form;
    // Draws rows [top, top + band.height()) of the unmagnified drawing into
    // `band`, ceil(Width / Zoom) pixels wide, of BandFormat. Called on several
    // threads at once, each with a band of its own.
    std::function<void(PixelImage& band, qint64 top)> Draw;
    PixelImage::Format BandFormat = PixelImage::Format::Rgb32;  // or Argb32

    qint64 DrawingWidth() const { return (Width + Zoom - 1) / Zoom; }
};

struct PngOptions {
    // zlib's level, 0 (stored) to 9 (smallest). 1 is the default: on these
    // pictures it is several times faster than the higher levels and the
    // files barely larger (measured on pictures of text).
    static constexpr int kMinLevel = 0;
    static constexpr int kMaxLevel = 9;
    static constexpr int kDefaultLevel = 1;
    int Level = kDefaultLevel;
    // Threads that compress pieces while one writes: 0 as many as pay
    // (up to the processors this process may use), 1 the calling one alone.
    int Workers = 0;
    // The stored rows a piece holds, about; pieces are compressed apart.
    qint64 PieceBytes = qint64(1) << 20;
    // Hears the picture rows written and their total after each piece, on
    // the calling thread.
    std::function<void(qint64 done, qint64 total)> RowsDone;
    // The workers' streams and buffers kept from one picture to the next
    // (the caller's, for the pictures of a run); none: made for the picture.
    PngWorkspace* Workspace = nullptr;
};

// Draws a PngPicture piece by piece and writes it through PngStreamWriter.
// A piece is a run of the picture's rows worth about PngOptions::PieceBytes
// of stored rows (a picture of fewer than kMaxWorkers such pieces is cut
// into smaller ones, so that the threads share it), compressed on its own;
// the pieces do not depend on the number of threads, so the file's bytes do
// not either.
class PngBandWriter {
public:
    // The drawing is made in bands of about this many bytes.
    static constexpr qint64 kDrawBytes = 256 * 1024;
    static constexpr int kMaxWorkers = 4;
    // The least stored bytes of a piece that a small picture is cut into.
    static constexpr qint64 kMinPieceBytes = 64 * 1024;

    PngBandWriter(const PngPicture& picture, const PngOptions& options);

    // The picture drawn by `picture`, opaque, or with `mask` (drawn by the
    // same frame: TransparencyMask's colours) transparent where the mask is
    // clear; `colours` are those the picture can hold, those of transparent
    // pixels with alpha 0. The renders must outlive the result.
    static PngPicture FromBands(const BandedRender& picture, const BandedRender* mask,
                                const QList<Rgb>& colours);
    // A picture already in memory.
    static PngPicture FromImage(const PixelImage& image);

    // Nothing when the picture can be written; otherwise why not.
    [[nodiscard]] std::optional<Failure> CheckWritable() const;
    [[nodiscard]] std::optional<Failure> Write(QIODevice& device) const;

private:
    using Scratch = PngWorkspace::Worker;
    qint64 StreamRowBytes() const;
    qint64 PieceRows() const;
    int Workers() const;
    // Fills `out` with piece `piece`: its checksum, its size before
    // compression, then the compressed bytes; their total, or nothing.
    std::optional<qint64> MakePiece(Scratch& scratch, qint64 piece, uchar* out) const;
    // Encodes picture rows [first, end) into the piece.
    bool EncodeRows(Scratch& scratch, qint64 first, qint64 end) const;
    // Draws the band of drawing rows that starts at `row`.
    bool DrawRowsFrom(Scratch& scratch, qint64 row) const;
    // Adds the stored row `copies` times to the piece.
    bool Emit(Scratch& scratch, qint64 copies) const;

    const PngPicture& picture_;
    PngOptions options_;
    qint64 pieceRows_;
    qint64 pieces_;
    qint64 capacity_;  // the bytes a piece may take
};

}  // namespace glyphoria
