// A read's entries counted for whoever follows it, and its cancel taken.
#pragma once

#include "core/folder_reader.h"

#include <cstddef>
#include <utility>

namespace sorvanta {

// Counted in batches: one atomic add a name would cost more than the read.
// Any number of counters may count into one progress, one a thread.
class ReadCounter {
public:
    explicit ReadCounter(ReadProgress* progress) : progress_(progress) {}
    ~ReadCounter() { flush(); }
    ReadCounter(ReadCounter&& other) noexcept
        : progress_(other.progress_), pending_(std::exchange(other.pending_, 0))
    {
    }
    ReadCounter& operator=(ReadCounter&&) = delete;
    ReadCounter(const ReadCounter&) = delete;
    ReadCounter& operator=(const ReadCounter&) = delete;
    // False when the read is to stop.
    bool next()
    {
        if (!progress_)
            return true;
        if (++pending_ == kBatch)
            flush();
        return !progress_->cancelled.load(std::memory_order_relaxed);
    }

private:
    static constexpr std::size_t kBatch = 64;
    void flush()
    {
        if (progress_ && pending_ != 0)
            progress_->entries.fetch_add(pending_, std::memory_order_relaxed);
        pending_ = 0;
    }
    ReadProgress* progress_;
    std::size_t pending_ = 0;
};

} // namespace sorvanta
