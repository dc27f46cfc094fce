// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <memory>

#include <QtGlobal>

namespace glyphoria {

// Compresses one piece of a zlib stream on its own, so that the pieces of a
// long picture are compressed on several threads at once and then joined in
// order, as parallel gzip tools do: every piece but the last ends on a byte
// boundary (a sync flush), so that the pieces' bytes simply follow one
// another; the last ends the stream. The zlib header and the checksum of the
// whole are the joiner's (see PngStreamWriter); each piece gives the checksum
// of its own bytes to be combined.
class DeflatePiece {
public:
    // How matches are looked for: as zlib does by default, or only runs of
    // one byte (zlib's Z_RLE: much faster, and on pictures packed a few
    // pixels a byte often smaller too).
    enum class Strategy { Default, Runs };

    // Levels as zlib's: 0 stores, 1 is fastest, 9 smallest.
    explicit DeflatePiece(int level, Strategy strategy = Strategy::Default);
    ~DeflatePiece();
    DeflatePiece(const DeflatePiece&) = delete;
    DeflatePiece& operator=(const DeflatePiece&) = delete;

    // The most bytes a piece of `inputBytes` may become.
    static qint64 Bound(qint64 inputBytes);

    // Starts a piece written to out[0, capacity), capacity at least
    // Bound(the bytes to come).
    void Begin(uchar* out, qint64 capacity);
    // Adds bytes to the piece, and to its checksum unless `count` is false
    // (a second piece of the same bytes need not sum them again). False when
    // zlib fails (it cannot, given the capacity above, unless memory is short).
    bool Add(const uchar* data, qint64 size, bool count = true);
    // Ends the piece, the whole stream when `last`. False as for Add.
    bool End(bool last);

    qint64 OutputBytes() const;
    quint32 Adler() const { return adler_; }
    qint64 InputBytes() const { return input_; }

private:
    bool Deflate(const uchar* data, qint64 size, int flush);

    struct Stream;
    std::unique_ptr<Stream> stream_;
    uchar* out_ = nullptr;
    quint32 adler_ = 1;
    qint64 input_ = 0;
    bool ready_ = false;
};

}  // namespace glyphoria
