// std::sort spread over the machine's cores for large ranges: sorted chunks,
// then merged pairwise. A million names sort in a fraction of the time one
// core takes; small ranges stay on the calling thread.
#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

namespace sorvanta {

// How many threads sorting n items is worth: one below 64k items, else up to
// eight cores.
inline unsigned sortingThreads(std::size_t n)
{
    return n < 65536 ? 1u : std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
}

// work(0) to work(shares - 1), each on a thread of its own, the first on
// the calling thread; returns when all are done.
template <typename Work> void runShares(unsigned shares, Work work)
{
    std::vector<std::thread> workers;
    for (unsigned share = 1; share < shares; ++share)
        workers.emplace_back(work, share);
    work(0u);
    for (auto& w : workers)
        w.join();
}

template <typename It, typename Less> void parallelSort(It first, It last, Less less)
{
    const std::size_t n = static_cast<std::size_t>(last - first);
    const unsigned cores = sortingThreads(n);
    if (cores < 2) {
        std::sort(first, last, less);
        return;
    }
    std::vector<It> bounds;
    for (unsigned i = 0; i <= cores; ++i)
        bounds.push_back(first + static_cast<std::ptrdiff_t>(n * i / cores));

    std::vector<std::thread> workers;
    for (unsigned i = 0; i < cores; ++i)
        workers.emplace_back([&, i] { std::sort(bounds[i], bounds[i + 1], less); });
    for (auto& w : workers)
        w.join();

    while (bounds.size() > 2) {
        std::vector<It> merged;
        workers.clear();
        for (std::size_t i = 0; i + 2 < bounds.size(); i += 2) {
            workers.emplace_back(
                [&, i] { std::inplace_merge(bounds[i], bounds[i + 1], bounds[i + 2], less); });
            merged.push_back(bounds[i]);
        }
        if (bounds.size() % 2 == 0) // an odd chunk out waits for the next round
            merged.push_back(bounds[bounds.size() - 2]);
        merged.push_back(bounds.back());
        for (auto& w : workers)
            w.join();
        bounds = std::move(merged);
    }
}

} // namespace sorvanta
