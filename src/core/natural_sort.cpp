#include "core/natural_sort.h"

#include "core/natural_order.h"
#include "core/parallel_sort.h"
#include "core/utf.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>

namespace sorvanta {

namespace {

// Sixteen key bytes from `depth` on as two big-endian numbers, zeros past
// the end of the key: comparing heads compares those bytes. Sixteen tell
// apart names like track0012345.mp3 at the first level, so the sort rarely
// goes back to the keys themselves, which lie all over memory.
struct Item {
    std::uint64_t high;
    std::uint64_t low;
    std::uint32_t index;
};

// A type of its own, not a function's address, so the sorts inline it.
struct HeadLess {
    bool operator()(const Item& a, const Item& b) const
    {
        return a.high != b.high ? a.high < b.high : a.low < b.low;
    }
};

bool sameHead(const Item& a, const Item& b)
{
    return a.high == b.high && a.low == b.low;
}

// Runs of the items at or above this size sort on all the cores.
constexpr std::ptrdiff_t kSpreadRun = 65536;

// Whether every byte is below 0x80, eight looked at together.
bool isAscii(std::string_view bytes)
{
    std::uint64_t any = 0;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, sizeof word);
        any |= word;
    }
    for (; i < bytes.size(); ++i)
        any |= static_cast<unsigned char>(bytes[i]);
    return (any & 0x8080808080808080u) == 0;
}

// What the sorter needs of a name in each of its two forms: the room for its
// key, its key, and the order of names whose keys are equal.
struct Utf16Names {
    using Name = std::u16string_view;
    static std::size_t keyRoom(Name name) { return maxNaturalKeySize(name.size()); }
    struct KeyWriter {
        char* operator()(char* out, Name name) { return writeNaturalKey(out, name); }
    };
    static bool tieLess(Name a, Name b) { return a < b; }
};

struct Utf8Names {
    using Name = std::string_view;
    // A name never has more UTF-16 units than bytes.
    static std::size_t keyRoom(Name name) { return maxNaturalKeySize(name.size()); }
    // Each name decoded into one buffer, reused for every name of a block;
    // an ASCII name, nearly every one, keyed from its bytes.
    struct KeyWriter {
        std::u16string units;
        char* operator()(char* out, Name name)
        {
            if (isAscii(name))
                return writeAsciiNaturalKey(out, name);
            if (units.size() < name.size())
                units.resize(name.size());
            const char16_t* end = writeUtf8AsUtf16(units.data(), name);
            return writeNaturalKey(out, {units.data(), static_cast<std::size_t>(end - units.data())});
        }
    };
    // By the decoded code units, as the UTF-16 names go; names that decode
    // alike (bytes that are not UTF-8) by their bytes. Rare: only names equal
    // but for case, leading zeros or digit width get here.
    static bool tieLess(Name a, Name b)
    {
        const std::u16string ua = utf8ToUtf16(a), ub = utf8ToUtf16(b);
        return ua != ub ? ua < ub : a < b;
    }
};

template <typename Names> class KeySorter {
public:
    using Name = typename Names::Name;
    explicit KeySorter(std::span<const Name> names)
        : names_(names), key_(std::make_unique_for_overwrite<const char*[]>(names.size())),
          size_(std::make_unique_for_overwrite<std::uint32_t[]>(names.size())),
          items_(std::make_unique_for_overwrite<Item[]>(names.size()))
    {
        // Blocks of names, one a thread, each with one buffer of its own,
        // room enough for its keys; then every key, its size and its head.
        const unsigned blocks = sortingThreads(names.size());
        keys_.resize(blocks);
        auto writeBlock = [this, blocks](unsigned b) {
            std::size_t room = 0;
            for (std::size_t i = first(b, blocks); i < first(b + 1, blocks); ++i)
                room += Names::keyRoom(names_[i]);
            keys_[b] = std::make_unique_for_overwrite<char[]>(room);
            char* at = keys_[b].get();
            typename Names::KeyWriter writeKey;
            for (std::size_t i = first(b, blocks); i < first(b + 1, blocks); ++i) {
                key_[i] = at;
                at = writeKey(at, names_[i]);
                size_[i] = static_cast<std::uint32_t>(at - key_[i]);
                // The head while the key is still in the cache.
                items_[i] = withHead(static_cast<std::uint32_t>(i), 0);
            }
        };
        runShares(blocks, writeBlock);
    }

    std::vector<std::uint32_t> order()
    {
        const std::size_t n = names_.size();
        sortRange(items_.get(), items_.get() + n, 0, sortingThreads(n));
        std::vector<std::uint32_t> order(n);
        for (std::size_t i = 0; i < n; ++i)
            order[i] = items_[i].index;
        return order;
    }

private:
    std::size_t first(unsigned block, unsigned blocks) const { return names_.size() * block / blocks; }
    std::size_t keySize(std::uint32_t i) const { return size_[i]; }

    Item withHead(std::uint32_t i, std::size_t depth) const
    {
        const std::size_t size = keySize(i);
        const unsigned char* key = reinterpret_cast<const unsigned char*>(key_[i]);
        std::uint64_t high = 0, low = 0;
        for (std::size_t k = depth; k < depth + 8; ++k)
            high = (high << 8) | (k < size ? key[k] : 0u);
        for (std::size_t k = depth + 8; k < depth + 16; ++k)
            low = (low << 8) | (k < size ? key[k] : 0u);
        return {high, low, i};
    }

    // The items agree on every key byte before `depth`. Sorting by heads,
    // then each run of equal heads sixteen bytes further on, is a radix sort
    // in sixteen-byte digits: names sharing a long prefix are told apart by
    // plain number comparisons on a compact array, not by chasing keys from
    // one name to the next. With more than one core, the runs of at least
    // kSpreadRun items go one after another, each on all the cores, and the
    // smaller ones in shares of about equal size, one share a thread and
    // each run on one: never more threads at once than `cores`.
    void sortRange(Item* first, Item* last, std::size_t depth, unsigned cores)
    {
        if (cores > 1)
            parallelSort(first, last, HeadLess{});
        else
            std::sort(first, last, HeadLess{});

        std::vector<std::pair<Item*, Item*>> runs;
        std::size_t inRuns = 0;
        for (Item* run = first; run != last;) {
            Item* end = run + 1;
            while (end != last && sameHead(*end, *run))
                ++end;
            if (end - run >= kSpreadRun && cores > 1)
                sortRun(run, end, depth + 16, cores);
            else if (end - run > 1) {
                runs.emplace_back(run, end);
                inRuns += static_cast<std::size_t>(end - run);
            }
            run = end;
        }
        const unsigned threads = std::min<std::size_t>(cores, runs.size());
        if (threads < 2) {
            for (auto [a, b] : runs)
                sortRun(a, b, depth + 16, 1);
            return;
        }
        // Runs up to each thread's share of the items in runs.
        std::vector<std::size_t> firstRun(threads + 1, runs.size());
        firstRun[0] = 0;
        std::size_t counted = 0;
        for (std::size_t r = 0, t = 1; r < runs.size() && t < threads; ++r) {
            counted += static_cast<std::size_t>(runs[r].second - runs[r].first);
            while (t < threads && counted >= inRuns * t / threads)
                firstRun[t++] = r + 1;
        }
        runShares(threads, [&](unsigned t) {
            for (std::size_t r = firstRun[t]; r < firstRun[t + 1]; ++r)
                sortRun(runs[r].first, runs[r].second, depth + 16, 1);
        });
    }

    void sortRun(Item* first, Item* last, std::size_t depth, unsigned cores)
    {
        const std::size_t n = static_cast<std::size_t>(last - first);
        const unsigned shares = std::min(cores, sortingThreads(n));
        // Whether any key goes on past `depth`, and the next heads, in shares.
        std::vector<char> longer(shares, 0);
        runShares(shares, [&](unsigned t) {
            for (Item* it = first + n * t / shares; it != first + n * (t + 1) / shares; ++it)
                longer[t] = longer[t] || keySize(it->index) > depth;
        });
        if (std::find(longer.begin(), longer.end(), 1) == longer.end()) {
            // Keys equal as far as the longest goes: a shorter key is a prefix
            // of a longer one (the rest being zero bytes) and comes first; then
            // names equal but for case or leading zeros go by code units.
            const auto tie = [&](const Item& a, const Item& b) {
                const std::size_t sa = keySize(a.index), sb = keySize(b.index);
                return sa != sb ? sa < sb : Names::tieLess(names_[a.index], names_[b.index]);
            };
            if (shares > 1)
                parallelSort(first, last, tie);
            else
                std::sort(first, last, tie);
            return;
        }
        runShares(shares, [&](unsigned t) {
            for (Item* it = first + n * t / shares; it != first + n * (t + 1) / shares; ++it)
                *it = withHead(it->index, depth);
        });
        sortRange(first, last, depth, shares);
    }

    std::span<const Name> names_;
    std::vector<std::unique_ptr<char[]>> keys_; // a block's keys each
    std::unique_ptr<const char*[]> key_;
    std::unique_ptr<std::uint32_t[]> size_;
    std::unique_ptr<Item[]> items_; // filled as the keys are written
};

} // namespace

std::vector<std::uint32_t> naturalSortOrder(std::span<const std::u16string_view> names)
{
    if (names.size() < 2)
        return std::vector<std::uint32_t>(names.size(), 0);
    return KeySorter<Utf16Names>(names).order();
}

std::vector<std::uint32_t> naturalSortOrder(std::span<const std::string_view> utf8Names)
{
    if (utf8Names.size() < 2)
        return std::vector<std::uint32_t>(utf8Names.size(), 0);
    return KeySorter<Utf8Names>(utf8Names).order();
}

} // namespace sorvanta
