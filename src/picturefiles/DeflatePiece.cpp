// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "picturefiles/DeflatePiece.h"

#include <algorithm>
#include <limits>

#include <zlib.h>

namespace glyphoria {

struct DeflatePiece::Stream {
    z_stream Z{};
};

namespace {

// A raw stream (no zlib header or checksum of its own), with the window and
// memory zlib uses by default.
constexpr int kRawWindowBits = -15;
constexpr int kMemLevel = 8;
// zlib takes at most 4 GB a call.
constexpr qint64 kMaxCall = std::numeric_limits<uInt>::max();

}  // namespace

DeflatePiece::DeflatePiece(int level, Strategy strategy) : stream_(std::make_unique<Stream>()) {
    ready_ =
        deflateInit2(&stream_->Z, std::clamp(level, 0, 9), Z_DEFLATED, kRawWindowBits, kMemLevel,
                     strategy == Strategy::Runs ? Z_RLE : Z_DEFAULT_STRATEGY) == Z_OK;
}

DeflatePiece::~DeflatePiece() {
    if (ready_) deflateEnd(&stream_->Z);
}

qint64 DeflatePiece::Bound(qint64 inputBytes) {
    // zlib's own bound for stored blocks, the worst case of every level
    // (5 bytes a block of at most 16 KB), and room for the flush's marker.
    return inputBytes + (inputBytes >> 12) * 5 + (inputBytes >> 14) * 5 + 64;
}

void DeflatePiece::Begin(uchar* out, qint64 capacity) {
    if (ready_) ready_ = deflateReset(&stream_->Z) == Z_OK;
    out_ = out;
    stream_->Z.next_out = out;
    stream_->Z.avail_out = static_cast<uInt>(std::min(capacity, kMaxCall));
    adler_ = static_cast<quint32>(adler32(0, Z_NULL, 0));
    input_ = 0;
}

bool DeflatePiece::Add(const uchar* data, qint64 size, bool count) {
    if (count) adler_ = static_cast<quint32>(adler32_z(adler_, data, static_cast<z_size_t>(size)));
    input_ += size;
    return Deflate(data, size, Z_NO_FLUSH);
}

bool DeflatePiece::End(bool last) { return Deflate(nullptr, 0, last ? Z_FINISH : Z_SYNC_FLUSH); }

qint64 DeflatePiece::OutputBytes() const { return stream_->Z.next_out - out_; }

bool DeflatePiece::Deflate(const uchar* data, qint64 size, int flush) {
    if (!ready_) return false;
    if (size == 0 && flush == Z_NO_FLUSH) return true;  // zlib calls that no progress
    z_stream& z = stream_->Z;
    do {
        const qint64 part = std::min(size, kMaxCall);
        z.next_in = const_cast<uchar*>(data);  // zlib's interface is not const
        z.avail_in = static_cast<uInt>(part);
        const int mode = part == size ? flush : Z_NO_FLUSH;
        const int status = deflate(&z, mode);
        // Output room running out would leave input or the flush behind.
        const bool done = mode == Z_FINISH
                              ? status == Z_STREAM_END
                              : status == Z_OK && (mode == Z_NO_FLUSH || z.avail_out > 0);
        if (!done || z.avail_in != 0) return false;
        data += part;
        size -= part;
    } while (size > 0);
    return true;
}

}  // namespace glyphoria
