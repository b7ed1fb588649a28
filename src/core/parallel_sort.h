// std::sort spread over the machine's cores for large ranges: sorted chunks,
// then merged pairwise, every round of merges split over all the cores. A
// million names sort in a fraction of the time one core takes; small ranges
// stay on the calling thread.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <thread>
#include <utility>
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

// How many of the first k items of the stable merge of a[0, m) and b[0, n)
// come from a (a's items first among equals).
template <typename T, typename Less>
std::size_t mergeSplit(const T* a, std::size_t m, const T* b, std::size_t n, std::size_t k, Less less)
{
    std::size_t lo = k > n ? k - n : 0, hi = std::min(k, m);
    while (lo < hi) {
        const std::size_t i = lo + (hi - lo) / 2, j = k - i;
        // Is b[j - 1] already before a[i]? Then no more of a is needed.
        if (j == 0 || less(b[j - 1], a[i]))
            hi = i;
        else
            lo = i + 1;
    }
    return lo;
}

template <typename T, typename Less> void parallelSort(T* first, T* last, Less less)
{
    const std::size_t n = static_cast<std::size_t>(last - first);
    const unsigned cores = sortingThreads(n);
    if (cores < 2) {
        std::sort(first, last, less);
        return;
    }
    std::vector<std::size_t> bounds;
    for (unsigned i = 0; i <= cores; ++i)
        bounds.push_back(n * i / cores);
    runShares(cores, [&](unsigned i) { std::sort(first + bounds[i], first + bounds[i + 1], less); });

    // Each round merges neighbouring chunks from one buffer into the other;
    // every thread writes an equal share of the output, wherever the chunks'
    // borders fall, so the last round keeps all the cores too.
    const auto other = std::make_unique_for_overwrite<T[]>(n);
    T* from = first;
    T* to = other.get();
    while (bounds.size() > 2) {
        runShares(cores, [&](unsigned t) {
            const std::size_t outFirst = n * t / cores, outLast = n * (t + 1) / cores;
            for (std::size_t c = 0; c + 1 < bounds.size(); c += 2) {
                const std::size_t lo = bounds[c], mid = bounds[c + 1];
                const std::size_t hi = c + 2 < bounds.size() ? bounds[c + 2] : mid; // an odd chunk out
                if (hi <= outFirst || lo >= outLast)
                    continue;
                const std::size_t k0 = std::max(lo, outFirst) - lo, k1 = std::min(hi, outLast) - lo;
                const T* a = from + lo;
                const T* b = from + mid;
                const std::size_t m = mid - lo, bn = hi - mid;
                const std::size_t i0 = mergeSplit(a, m, b, bn, k0, less);
                const std::size_t i1 = mergeSplit(a, m, b, bn, k1, less);
                std::merge(a + i0, a + i1, b + (k0 - i0), b + (k1 - i1), to + lo + k0, less);
            }
        });
        std::vector<std::size_t> merged;
        for (std::size_t c = 0; c < bounds.size(); c += 2)
            merged.push_back(bounds[c]);
        if (merged.back() != n)
            merged.push_back(n);
        bounds = std::move(merged);
        std::swap(from, to);
    }
    if (from != first)
        runShares(cores, [&](unsigned t) {
            std::copy(from + n * t / cores, from + n * (t + 1) / cores, first + n * t / cores);
        });
}

} // namespace sorvanta
