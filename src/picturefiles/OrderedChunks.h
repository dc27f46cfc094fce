// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#pragma once

#include <functional>
#include <optional>

#include <QtGlobal>

#include "base/Failure.h"

namespace glyphoria {

// Makes chunks 0 to count - 1 of an output on worker threads, several at a
// time, and hands them to the caller's thread strictly in order: drawing a
// picture's bands runs on all cores while one thread writes the file.
namespace OrderedChunks {

// Fills `out` (at most the capacity given to Run) with chunk `chunk` and
// returns its length in bytes, or nothing when it could not be made. It
// runs on worker thread `worker` (0-based), never on two threads with the
// same worker number at once, so it may keep scratch space per worker.
using Make = std::function<std::optional<qint64>(int worker, qint64 chunk, uchar* out)>;
// Takes the chunks in order; a failure stops the run.
using Take = std::function<std::optional<Failure>(const uchar* bytes, qint64 size)>;

// With fewer than two workers everything runs on the calling thread.
[[nodiscard]] std::optional<Failure> Run(qint64 count, qint64 capacity, int workers,
                                         const Make& make, const Take& take);

// The workers worth starting on this machine, at most `cap`.
int WorkersFor(qint64 count, int cap);
}  // namespace OrderedChunks

}  // namespace glyphoria
