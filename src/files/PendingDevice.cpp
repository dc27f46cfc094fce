// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers
#include "files/PendingDevice.h"

namespace glyphoria {

qint64 PendingDevice::writeData(const char* data, qint64 size) {
    if (!problem_) {
        problem_ = file_.Write(data, static_cast<std::size_t>(size));
        if (problem_) setErrorString(QString::fromStdString(problem_->Reason));
    }
    if (problem_ && afterFailure_ == AfterFailure::Refuse) return -1;
    return size;
}

}  // namespace glyphoria
