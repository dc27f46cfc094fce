// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "picturefiles/DeflatePiecePair.h"

#include <cstring>

namespace glyphoria {

namespace {

// One way is chosen alone when its sample is at least this much smaller
// (in twentieths): 19 is 5%, well below the 13% runs win by on text...
constexpr qint64 kClearlySmaller = 19;
// ... and by at least this many bytes: a sample of blank rows (a margin, the
// gap between lines) is tiny either way, and says nothing of the text below.
constexpr qint64 kLeastGain = DeflatePiecePair::kSampleBytes / 64;

bool ClearlySmaller(qint64 bytes, qint64 than) {
    return bytes * 20 <= than * kClearlySmaller && than - bytes >= kLeastGain;
}

}  // namespace

DeflatePiecePair::DeflatePiecePair(int level, qint64 capacity) : deflate_(level) {
    if (level > 0) runs_.emplace(level, DeflatePiece::Strategy::Runs);
    Reserve(capacity);
}

void DeflatePiecePair::Reserve(qint64 capacity) {
    if (runs_ && static_cast<qint64>(spare_.size()) < capacity)
        spare_.resize(static_cast<size_t>(capacity));
}

void DeflatePiecePair::Begin(uchar* out, qint64 capacity) {
    out_ = out;
    capacity_ = capacity;
    chosen_ = false;
    use_ = runs_ ? Use::Both : Use::Default;
    kept_ = 0;
}

qint64 DeflatePiecePair::TrialBytes(DeflatePiece& piece, const uchar* data) {
    piece.Begin(spare_.data(), SpareCapacity());
    if (!piece.Add(data, kSampleBytes, false) || !piece.End(true)) return -1;
    return piece.OutputBytes();
}

void DeflatePiecePair::Choose(const uchar* data, qint64 size) {
    chosen_ = true;
    if (runs_ && size >= 2 * kSampleBytes) {
        const qint64 byDefault = TrialBytes(deflate_, data);
        const qint64 byRuns = TrialBytes(*runs_, data);
        if (byDefault >= 0 && byRuns >= 0) {
            if (ClearlySmaller(byRuns, byDefault)) use_ = Use::Runs;
            if (ClearlySmaller(byDefault, byRuns)) use_ = Use::Default;
        }
    }
    // The one used alone, or the default of both, writes to `out`.
    if (use_ != Use::Runs) deflate_.Begin(out_, capacity_);
    if (use_ == Use::Runs) runs_->Begin(out_, capacity_);
    if (use_ == Use::Both) runs_->Begin(spare_.data(), SpareCapacity());
}

bool DeflatePiecePair::Add(const uchar* data, qint64 size) {
    if (!chosen_) Choose(data, size);
    switch (use_) {
        case Use::Default:
            return deflate_.Add(data, size);
        case Use::Runs:
            return runs_->Add(data, size);
        case Use::Both:
            break;
    }
    return deflate_.Add(data, size) && runs_->Add(data, size, false);
}

bool DeflatePiecePair::End(bool last) {
    if (!chosen_) Choose(nullptr, 0);
    switch (use_) {
        case Use::Default:
            if (!deflate_.End(last)) return false;
            kept_ = deflate_.OutputBytes();
            return true;
        case Use::Runs:
            if (!runs_->End(last)) return false;
            kept_ = runs_->OutputBytes();
            return true;
        case Use::Both:
            break;
    }
    if (!deflate_.End(last) || !runs_->End(last)) return false;
    kept_ = deflate_.OutputBytes();
    if (runs_->OutputBytes() < kept_) {
        kept_ = runs_->OutputBytes();
        std::memcpy(out_, spare_.data(), static_cast<size_t>(kept_));
    }
    return true;
}

}  // namespace glyphoria
