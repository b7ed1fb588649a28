#include "core/parallel_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace sorvanta {
namespace {

struct Keyed {
    std::uint32_t key;
    std::uint32_t index; // where it was, to tell a lost or doubled item
};

// The sort by key alone against std::sort: sizes at and past the point where
// it spreads over threads and ones that split into uneven chunks (so a round
// has an odd chunk out), and orders whose merges take all from one side, go
// back and forth, or meet long runs of equal keys across chunk borders.
TEST(ParallelSort, SortsEveryItemOnceAsStdSortDoes)
{
    const struct {
        std::string name;
        std::uint32_t (*key)(std::uint32_t i, std::uint32_t n);
    } orders[] = {
        {"scrambled", [](std::uint32_t i, std::uint32_t) { return (i * 2654435761u) >> 8; }},
        {"ascending", [](std::uint32_t i, std::uint32_t) { return i; }},
        {"descending", [](std::uint32_t i, std::uint32_t n) { return n - i; }},
        {"all equal", [](std::uint32_t, std::uint32_t) { return 7u; }},
        {"three keys", [](std::uint32_t i, std::uint32_t) { return (i * 2654435761u) % 3; }},
        {"sawtooth", [](std::uint32_t i, std::uint32_t) { return i % 1000; }},
        {"halves", [](std::uint32_t i, std::uint32_t n) { return i < n / 2 ? i + n : i; }},
    };
    for (const std::uint32_t n : {65535u, 65536u, 65537u, 100003u, 300001u}) {
        for (const auto& order : orders) {
            SCOPED_TRACE(order.name + ", " + std::to_string(n) + " items");
            std::vector<Keyed> items;
            for (std::uint32_t i = 0; i < n; ++i)
                items.push_back({order.key(i, n), i});
            const auto byKey = [](const Keyed& a, const Keyed& b) { return a.key < b.key; };
            parallelSort(items.data(), items.data() + n, byKey);

            ASSERT_TRUE(std::is_sorted(items.begin(), items.end(), byKey));
            std::vector<char> seen(n, 0);
            for (const Keyed& item : items) {
                ASSERT_LT(item.index, n);
                ASSERT_EQ(item.key, order.key(item.index, n));
                ASSERT_FALSE(seen[item.index]) << "item " << item.index << " twice";
                seen[item.index] = 1;
            }
        }
    }
}

// Where a merge's output is split: the count taken from the first side,
// ties going to the first side as std::merge does.
TEST(ParallelSort, MergeSplitTakesTiesFromTheFirstSide)
{
    const std::vector<int> a = {1, 3, 3, 5}, b = {2, 3, 4};
    const auto less = [](int x, int y) { return x < y; };
    const std::size_t expected[] = {0, 1, 1, 2, 3, 3, 3, 4};
    for (std::size_t k = 0; k <= a.size() + b.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(mergeSplit(a.data(), a.size(), b.data(), b.size(), k, less), expected[k]);
    }
    EXPECT_EQ(mergeSplit(a.data(), a.size(), b.data(), 0, 3, less), 3u);
    EXPECT_EQ(mergeSplit(a.data(), 0, b.data(), b.size(), 2, less), 0u);
}

} // namespace
} // namespace sorvanta
