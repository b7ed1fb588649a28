// Sibling folders read ahead on a few threads while the walk sorts and
// writes the one before: with a warm cache the reads are most of a walk's
// time, and reads of different folders run side by side in the kernel.
// Taken in the order asked; one no thread has begun is read by the taker.
#pragma once

#include "core/tree_reader.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sorvanta {

class ReadAhead {
public:
    struct Slot;
    using Ticket = std::shared_ptr<Slot>;

    // `threads` readers at most, started at the first request; 0 reads each
    // folder when it is taken.
    ReadAhead(const TreeReader& reader, ReadProgress* progress, unsigned threads);
    // Waits for the reads under way (each honours the cancel), drops the rest.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    Ticket request(std::string nativeFolder);
    TreeFolderRead take(const Ticket& ticket);

private:
    void serve();

    const TreeReader& reader_;
    ReadProgress* progress_;
    unsigned threadCount_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Ticket> queue_;
    bool closing_ = false;
    std::vector<std::thread> threads_;
};

// The readers a walk uses beside its own thread: a few, where the machine
// has the cores for them.
unsigned readAheadThreads();

} // namespace sorvanta
