// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <optional>

#include <QIODevice>
#include <QtGlobal>

#include "base/Failure.h"
#include "picturefiles/PngForm.h"

namespace glyphoria {

// Writes a PNG file while its rows are still being made, so that a picture of
// any length never stands whole in memory. libpng writes the signature and
// the header chunks (IHDR, PLTE, tRNS) and frames every chunk with its CRC;
// the image data comes as pieces of one zlib stream compressed elsewhere,
// on any number of threads (DeflatePiece), and this writer joins them: the
// zlib header, the pieces in order as IDAT chunks, the checksum of the whole.
//
// The stored rows inside the stream are those of PngForm, each after a filter
// byte 0 (none): palette and grey pictures of long runs of one colour
// compress best unfiltered, as PNG's authors advise for palette pictures.
class PngStreamWriter {
public:
    // Nothing when a PNG file can hold a picture of this size; otherwise a
    // failure saying why not.
    [[nodiscard]] static std::optional<Failure> CheckSize(qint64 width, qint64 height);

    // For a size that passed CheckSize; `level` is the pieces' zlib level.
    PngStreamWriter(QIODevice& device, qint64 width, qint64 height, const PngForm& form, int level);
    ~PngStreamWriter();
    PngStreamWriter(const PngStreamWriter&) = delete;
    PngStreamWriter& operator=(const PngStreamWriter&) = delete;

    // Bytes of the stream's rows: one filter byte and the stored row each.
    qint64 StreamRowBytes() const { return 1 + form_.RowBytes(width_); }

    // Writes the signature, IHDR and, as the form needs, PLTE and tRNS.
    [[nodiscard]] std::optional<Failure> WriteHeader();

    // Adds the next piece of the stream: `size` compressed bytes standing for
    // `inputBytes` bytes of rows whose Adler-32 checksum is `adler`; the
    // last piece is the one that ends the zlib stream.
    [[nodiscard]] std::optional<Failure> WritePiece(const uchar* bytes, qint64 size, quint32 adler,
                                                    qint64 inputBytes, bool last);

    // Ends the file; fails unless the pieces held every row.
    [[nodiscard]] std::optional<Failure> Finish();

private:
    struct Png;
    // The parts of one chunk, written one after the other.
    struct Parts {
        const char* Name;
        const uchar* Data[3];
        size_t Size[3];
    };
    // Runs libpng calls, turning its errors (a long jump) into a failure.
    [[nodiscard]] std::optional<Failure> Guarded(void (*calls)(Png&, const void*),
                                                 const void* argument);
    [[nodiscard]] std::optional<Failure> WriteChunk(const Parts& parts);
    Failure FailureOf(const char* reason) const;

    QIODevice& device_;
    qint64 width_, height_;
    PngForm form_;
    int level_;
    Png* png_;
    std::optional<Failure> writeFailure_;
    quint32 adler_ = 1;
    qint64 input_ = 0;
    bool first_ = true;  // the zlib header goes before the first piece
    bool ended_ = false;
};

}  // namespace glyphoria
