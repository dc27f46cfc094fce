// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "files/PendingDevice.h"

namespace glyphoria {

// Gathers small writes and passes them on to the pending file in the caller's order, until a
// failed write stops all further ones.
qint64 PendingDevice::writeData(const char* data, qint64 size) {
    // Flushes before a large write as well, or its bytes would overtake the gathered ones.
    if (qint64(gathered_.size()) + size > kBufferBytes) Flush();
    if (size >= kBufferBytes) {
        Put(data, size);
    } else if (!problem_) {
        gathered_.insert(gathered_.end(), data, data + size);
    }
    if (problem_ && afterFailure_ == AfterFailure::Refuse) return -1;
    return size;
}

void PendingDevice::Flush() {
    Put(gathered_.data(), qint64(gathered_.size()));
    gathered_.clear();
}

void PendingDevice::Put(const char* data, qint64 size) {
    if (problem_ || size == 0) return;
    problem_ = file_.Write(data, static_cast<std::size_t>(size));
    if (problem_) setErrorString(QString::fromStdString(problem_->Reason));
}

}  // namespace glyphoria
