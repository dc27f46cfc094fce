// SPDX-License-Identifier: MIT
// Copyright The Glyphoria developers

#include "picturefiles/OrderedChunks.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "base/Processors.h"

namespace glyphoria {

namespace {

// Stands for a chunk that `make` returned nothing for, whatever the cause, both with threads and
// without.
Failure ChunkFailure() {
    return {kOutOfMemory,
            Reason(QT_TRANSLATE_NOOP("glyphoria::Reason", "not enough memory to draw the picture"),
                   {})};
}

// Each worker owns two slots, so that it draws its next chunk while the
// writer still takes the last one.
constexpr int kSlotsPerWorker = 2;

struct Slot {
    std::unique_ptr<uchar[]> Bytes;
    qint64 Chunk = -1;  // the chunk it holds, -1 when free
    // Empty when the chunk could not be made; Chunk is set even then, so that the writer wakes up
    // and reports it.
    std::optional<qint64> Size;
};

class Pipeline {
public:
    // `make` is kept by reference and has to outlive the pipeline. The slots' memory is allocated
    // here, before a thread has started.
    Pipeline(qint64 count, qint64 capacity, int workers, const OrderedChunks::Make& make)
        : count_(count), workers_(workers), make_(make), slots_(size_t(workers) * kSlotsPerWorker) {
        for (Slot& slot : slots_) slot.Bytes.reset(new uchar[static_cast<size_t>(capacity)]);
    }

    [[nodiscard]] std::optional<Failure> Run(const OrderedChunks::Take& take) {
        std::vector<std::thread> threads;
        for (int worker = 0; worker < workers_; ++worker) {
            threads.emplace_back([this, worker] { Work(worker); });
        }
        std::optional<Failure> failure;
        for (qint64 chunk = 0; chunk < count_ && !failure; ++chunk) {
            Slot& slot = SlotOf(chunk);
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return slot.Chunk == chunk; });
            const std::optional<qint64> size = slot.Size;
            // The bytes are taken without the lock, so workers can go on handing in chunks
            // meanwhile. The slot stays the writer's until its Chunk is -1 again.
            lock.unlock();
            failure = size ? take(slot.Bytes.get(), *size) : ChunkFailure();
            lock.lock();
            slot.Chunk = -1;
            // Set under the same lock that frees the slot, so a worker waiting for it sees the
            // stop before it can start another chunk.
            if (failure) stop_ = true;
            changed_.notify_all();
        }
        // The workers use this object's slots and mutex, so they must have ended before it goes.
        for (std::thread& thread : threads) thread.join();
        return failure;
    }

private:
    // With 3 workers there are 6 slots: worker 1 makes chunks 1, 4, 7, 10 in slots 1, 4, 1, 4. No
    // two workers share a slot.
    Slot& SlotOf(qint64 chunk) {
        return slots_[static_cast<size_t>(chunk % qint64(slots_.size()))];
    }

    void Work(int worker) {
        for (qint64 chunk = worker; chunk < count_; chunk += workers_) {
            Slot& slot = SlotOf(chunk);
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return stop_ || slot.Chunk == -1; });
                if (stop_) return;
            }
            // Made without the lock: a free slot belongs to its one worker until Chunk is set
            // below.
            const std::optional<qint64> size = make_(worker, chunk, slot.Bytes.get());
            std::lock_guard lock(mutex_);
            slot.Size = size;
            slot.Chunk = chunk;
            // Writer and workers wait on one condition, so waking a single thread could wake one
            // that has nothing to do.
            changed_.notify_all();
        }
    }

    const qint64 count_;
    const int workers_;
    const OrderedChunks::Make& make_;
    std::vector<Slot> slots_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stop_ = false;
};

}  // namespace

std::optional<Failure> OrderedChunks::Run(qint64 count, qint64 capacity, int workers,
                                          const Make& make, const Take& take) {
    if (workers < 2) {
        std::unique_ptr<uchar[]> bytes(new uchar[static_cast<size_t>(capacity)]);
        for (qint64 chunk = 0; chunk < count; ++chunk) {
            const std::optional<qint64> size = make(0, chunk, bytes.get());
            if (!size) return ChunkFailure();
            // The one buffer is filled again for the next chunk, so `take` must be done with the
            // bytes when it returns.
            if (auto failure = take(bytes.get(), *size)) return failure;
        }
        return std::nullopt;
    }
    return Pipeline(count, capacity, workers, make).Run(take);
}

int OrderedChunks::WorkersFor(qint64 count, int cap) {
    // A worker is worth its start and its slots' fresh memory only when it
    // makes many chunks: small pictures are made faster on one thread.
    constexpr qint64 chunksPerWorker = 32;
    const auto cores = static_cast<qint64>(UsableProcessors());
    // On 8 cores, 100 chunks give 3 workers, and 20 chunks give 0, raised to 1, which Run handles
    // on the calling thread. `cap` must be at least 1.
    return static_cast<int>(
        std::clamp<qint64>(std::min<qint64>(cores, count / chunksPerWorker), 1, cap));
}

}  // namespace glyphoria
