/*
 * Runs folder reads on a pool of threads that share one queue, one mutex and one condition
 * variable. A request queues a slot; a pool thread, or the taker if none has begun it, claims the
 * slot by setting its started flag under the mutex, so no slot is read twice. The read itself runs
 * unlocked, and a pool thread hands its result back through the slot.
 */
#include "core/read_ahead.h"

#include <algorithm>

namespace sorvanta {

struct ReadAhead::Slot {
    std::string nativeFolder;
    bool started = false;
    bool done = false;
    TreeFolderRead read;
};

ReadAhead::ReadAhead(const TreeReader& reader, ReadProgress* progress, unsigned threads)
    : reader_(reader), progress_(progress), threadCount_(threads)
{
}

ReadAhead::~ReadAhead()
{
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
        queue_.clear();
    }
    changed_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

ReadAhead::Ticket ReadAhead::request(std::string nativeFolder)
{
    auto slot = std::make_shared<Slot>();
    slot->nativeFolder = std::move(nativeFolder);
    if (threadCount_ == 0)
        return slot;
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(slot);
        if (threads_.size() < threadCount_)
            threads_.emplace_back([this] { serve(); });
    }
    changed_.notify_one();
    return slot;
}

// Call once for a ticket: a read made here never sets done, and a finished one is moved out of its
// slot.
TreeFolderRead ReadAhead::take(const Ticket& ticket)
{
    std::unique_lock lock(mutex_);
    if (!ticket->started) {
        // Nobody has begun it: read here rather than wait for a reader.
        ticket->started = true;
        std::erase(queue_, ticket);
        lock.unlock();
        return reader_.readTreeFolder(ticket->nativeFolder, progress_);
    }
    changed_.wait(lock, [&] { return ticket->done; });
    return std::move(ticket->read);
}

void ReadAhead::serve()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return closing_ || !queue_.empty(); });
        if (closing_)
            return;
        const Ticket slot = queue_.front();
        queue_.pop_front();
        slot->started = true;
        lock.unlock();
        TreeFolderRead read = reader_.readTreeFolder(slot->nativeFolder, progress_);
        lock.lock();
        slot->read = std::move(read);
        slot->done = true;
        // Takers and idle readers wait on the same condition, so all are woken.
        changed_.notify_all();
    }
}

unsigned readAheadThreads()
{
    return std::min(3u, std::max(1u, std::thread::hardware_concurrency()) - 1);
}

} // namespace sorvanta
