// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include <QtGlobal>

#include "picturefiles/DeflatePiece.h"

namespace glyphoria {

// Compresses a piece of a zlib stream (see DeflatePiece) with whichever of
// zlib's default matcher and its runs-only one makes it smaller. Runs win on
// pictures of few colours at zoom 1 (a 1-bit picture of text: about 13%
// smaller, and twice as fast); the default wins where rows repeat (zoomed
// pictures, blank lines). A sample from the start of the piece is compressed
// both ways first; where one is clearly smaller, the piece is compressed that
// way alone, else both ways and the smaller kept.
class DeflatePiecePair {
public:
    // The sample's size; pieces of less than twice as much are always
    // compressed both ways.
    static constexpr qint64 kSampleBytes = 16 * 1024;

    // `capacity`: what pieces may take, at least DeflatePiece::Bound of the
    // largest piece to come.
    DeflatePiecePair(int level, qint64 capacity);

    // Makes room for pieces of `capacity` (kept from one picture to the next).
    void Reserve(qint64 capacity);

    // As DeflatePiece's. The first Add chooses: it should hold the first
    // kSampleBytes * 2 bytes of the piece, or all of a smaller one.
    void Begin(uchar* out, qint64 capacity);
    bool Add(const uchar* data, qint64 size);
    // Ends the piece; the kept bytes are then at the start of `out`.
    bool End(bool last);

    qint64 OutputBytes() const { return kept_; }
    quint32 Adler() const { return Counting().Adler(); }
    qint64 InputBytes() const { return Counting().InputBytes(); }

    enum class Use { Both, Default, Runs };
    // How the current piece is compressed, once the first Add chose.
    Use Using() const { return use_; }

private:
    void Choose(const uchar* data, qint64 size);
    qint64 TrialBytes(DeflatePiece& piece, const uchar* data);
    // What the second output may take: the piece's capacity, within the room made.
    qint64 SpareCapacity() const { return std::min(capacity_, static_cast<qint64>(spare_.size())); }
    const DeflatePiece& Counting() const { return use_ == Use::Runs ? *runs_ : deflate_; }

    DeflatePiece deflate_;
    std::optional<DeflatePiece> runs_;  // none at level 0: nothing to choose
    std::vector<uchar> spare_;          // the second output, and the trials'
    uchar* out_ = nullptr;
    qint64 capacity_ = 0;
    bool chosen_ = false;
    Use use_ = Use::Both;
    qint64 kept_ = 0;
};

}  // namespace glyphoria
