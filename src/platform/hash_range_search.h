// A folder read through getdents64, and a large one kept in hash order (an
// indexed ext4 directory) read in ranges of that order side by side: one
// thread reading a million entries spends most of its time in the kernel
// walking the index, and each range's walk is as cheap as the whole one's
// share. The entries come in the order one read gives them, a share of them
// a range; a file system without hash order is read straight through.
#pragma once

#ifdef __linux__

#include "platform/folder_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace sorvanta {

// One entry as the kernel gives it.
struct RawEntry {
    std::string_view name;
    unsigned char type; // DT_*
    std::uint64_t next; // the folder's position after it
};

// An open folder, closed with its owner.
class FolderFd {
public:
    explicit FolderFd(int fd = -1) : fd_(fd) {}
    FolderFd(FolderFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FolderFd& operator=(FolderFd&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~FolderFd()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// An open folder read a buffer of entries at a time.
class EntryBatches {
public:
    // The buffer is written by the kernel before it is read: never zeroed.
    EntryBatches(int fd, std::size_t bufferBytes)
        : fd_(fd), buffer_(std::make_unique_for_overwrite<char[]>(bufferBytes)), capacity_(bufferBytes)
    {
    }
    int fd() const { return fd_; }
    // The next buffer of entries: false at the folder's end, or when the
    // read broke off (error()).
    bool read();
    int error() const { return error_; }
    bool seek(std::uint64_t position);
    // visit(RawEntry) for the buffer's entries while it returns true; false
    // when it did not.
    template <typename Visit> bool forEach(Visit visit) const
    {
        for (std::size_t at = 0; at < filled_;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer_.get() + at);
            if (!visit(RawEntry{entry->d_name, entry->d_type, static_cast<std::uint64_t>(entry->d_off)}))
                return false;
            at += entry->d_reclen;
        }
        return true;
    }

private:
    int fd_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_;
    std::size_t filled_ = 0;
    int error_ = 0;
};

// The ranges the rest of a folder is read in: from `next`, the position
// after the `seen` entries read so far, to the end. None when the folder is
// not kept in hash order, or too little of it is left to be worth a thread.
struct HashRanges {
    std::vector<std::uint64_t> starts; // starts[0] == next; range i ends where i + 1 starts
    std::vector<FolderFd> fds;         // one open read of the folder for each range after the first
};
std::optional<HashRanges> planHashRanges(int fd, std::uint64_t next, std::size_t seen, bool ascending);
// Whether the folder is still read in hash order (the kernel falls back to
// reading a damaged index straight through).
bool stillHashOrdered(int fd);

// How a search in shares ended, and each share's entries, in the folder's
// order from share to share.
template <typename Share> struct SharedSearch {
    FolderSearchEnd end;
    std::vector<Share> shares;
};

namespace hash_search_detail {

constexpr std::size_t kFirstBatchBytes = 64 * 1024;
constexpr std::size_t kRangeBatchBytes = 256 * 1024;

// Reads to the end of the folder into one share; false when stopped.
template <typename Share, typename Visit> bool readThrough(EntryBatches& batches, Share& share, Visit& visit)
{
    while (batches.read()) {
        const bool whole =
            batches.forEach([&](const RawEntry& entry) { return visit(share, entry, batches.fd()); });
        if (!whole)
            return false;
    }
    return true;
}

// One range's read, from its start up to the next range's: every entry but
// the first knows its position from the one before it. The first one's
// position is known to be inside only when the entry after it is too;
// otherwise it is held back, to be told apart from the next range's first.
struct RangeEnd {
    bool stopped = false;
    int error = 0;
    bool ascending = true;
    std::optional<std::string> firstName; // the first entry the range's read gave
    std::optional<std::pair<std::string, unsigned char>> heldBack;
    std::exception_ptr failure; // thrown on the range's thread (out of memory), thrown again by the caller
};

template <typename Share, typename Visit>
RangeEnd readRange(int fd, std::uint64_t start, std::optional<std::uint64_t> end, Share& share, Visit& visit)
{
    RangeEnd result;
    EntryBatches batches(fd, kRangeBatchBytes);
    if (!batches.seek(start)) {
        result.error = batches.error();
        return result;
    }
    std::uint64_t position = start;
    bool first = true, done = false;
    while (!done && batches.read()) {
        const bool whole = batches.forEach([&](const RawEntry& entry) {
            if (first) {
                first = false;
                result.firstName = std::string(entry.name);
                if (end && entry.next >= *end) {
                    result.heldBack = {std::string(entry.name), entry.type};
                    done = true;
                    return false;
                }
            } else if (end && position >= *end) {
                done = true;
                return false;
            }
            result.ascending = result.ascending && entry.next >= position;
            position = entry.next;
            if (!visit(share, entry, fd)) {
                result.stopped = true;
                return false;
            }
            return true;
        });
        if (!whole && !done)
            return result;
    }
    if (!done)
        result.error = batches.error();
    return result;
}

} // namespace hash_search_detail

// How a read of ranges ended; `ordered` false when an entry came out of the
// hash order the ranges stand on, so that what was read cannot be trusted.
struct RangesEnd {
    FolderSearchEnd end;
    bool ordered = true;
};

// Reads the folder's ranges side by side into one share each, appended to
// `shares` after the first: range 0 goes on with `batches` where it stands
// (its next entry at ranges.starts[0]) into shares.back(), every other one
// seeks its own open read to its start.
template <typename Share, typename MakeShare, typename Visit>
RangesEnd readHashRanges(EntryBatches& batches, HashRanges ranges, std::vector<Share>& shares,
                         MakeShare& makeShare, Visit& visit)
{
    using namespace hash_search_detail;
    const int fd = batches.fd();
    const std::size_t count = ranges.starts.size();
    const std::size_t first = shares.size() - 1;
    shares.reserve(first + count);
    while (shares.size() < first + count)
        shares.push_back(makeShare());
    std::vector<RangeEnd> ends(count);
    {
        std::vector<std::jthread> readers;
        for (std::size_t i = 1; i < count; ++i) {
            const std::optional<std::uint64_t> end =
                i + 1 < count ? std::optional<std::uint64_t>(ranges.starts[i + 1]) : std::nullopt;
            readers.emplace_back([&, i, end] {
                try {
                    ends[i] =
                        readRange(ranges.fds[i - 1].get(), ranges.starts[i], end, shares[first + i], visit);
                } catch (...) {
                    ends[i].failure = std::current_exception();
                }
            });
        }
        // Range 0 ends at range 1's start; its next entry's position is known.
        std::uint64_t position = ranges.starts[0];
        RangeEnd& own = ends[0];
        bool done = false;
        while (!done && batches.read()) {
            const bool whole = batches.forEach([&](const RawEntry& entry) {
                if (count > 1 && position >= ranges.starts[1]) {
                    done = true;
                    return false;
                }
                own.ascending = own.ascending && entry.next >= position;
                position = entry.next;
                if (!visit(shares[first], entry, fd)) {
                    own.stopped = true;
                    return false;
                }
                return true;
            });
            if (!whole && !done)
                break;
        }
        if (!done && !own.stopped)
            own.error = batches.error();
    }

    RangesEnd result;
    result.ordered = stillHashOrdered(fd);
    for (const RangeEnd& end : ends) {
        if (end.failure)
            std::rethrow_exception(end.failure);
        if (end.error != 0) {
            result.end.error = std::error_code(end.error, std::generic_category());
            return result;
        }
        if (end.stopped)
            return result;
        result.ordered = result.ordered && end.ascending;
    }
    // A range's held-back first entry is its own unless the next range's
    // read began with it too: then the range held nothing.
    for (std::size_t i = 1; i + 1 < count; ++i) {
        const auto& held = ends[i].heldBack;
        if (held && ends[i + 1].firstName != held->first &&
            !visit(shares[first + i], RawEntry{held->first, held->second, 0}, fd))
            return result;
    }
    result.end.read = true;
    return result;
}

// visit(share, entry, folderFd) for every entry of `folder`, . and .. too,
// while it returns true; visits of different shares run on different
// threads at once. Each share is made by makeShare().
template <typename MakeShare, typename Visit, typename Share = std::invoke_result_t<MakeShare>>
SharedSearch<Share> searchFolderInShares(const std::string& folder, MakeShare makeShare, Visit visit)
{
    using namespace hash_search_detail;
    const FolderFd folderFd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const int fd = folderFd.get();
    if (fd < 0)
        return {{false, std::error_code(errno, std::generic_category())}, {}};
    EntryBatches batches(fd, kFirstBatchBytes);
    SharedSearch<Share> result;
    const auto broken = [&](int error) {
        return SharedSearch<Share>{{false, std::error_code(error, std::generic_category())}, {}};
    };
    result.shares.push_back(makeShare());
    std::uint64_t last = 0;
    bool ascending = true;
    std::size_t seen = 0;
    if (batches.read()) {
        const bool whole = batches.forEach([&](const RawEntry& entry) {
            ++seen;
            ascending = ascending && entry.next >= last;
            last = entry.next;
            return visit(result.shares[0], entry, fd);
        });
        if (!whole)
            return {};
    } else if (batches.error() != 0)
        return broken(batches.error());
    else {
        result.end.read = true;
        return result;
    }

    std::optional<HashRanges> ranges = planHashRanges(fd, last, seen, ascending);
    if (!ranges) {
        if (!readThrough(batches, result.shares[0], visit))
            return {};
        if (batches.error() != 0)
            return broken(batches.error());
        result.end.read = true;
        return result;
    }

    const RangesEnd end = readHashRanges(batches, std::move(*ranges), result.shares, makeShare, visit);
    if (!end.end.read)
        return {end.end, {}};
    if (!end.ordered) {
        // Not the order the ranges were planned on: read again, straight.
        SharedSearch<Share> again;
        again.shares.push_back(makeShare());
        EntryBatches straight(fd, kRangeBatchBytes);
        if (!straight.seek(0))
            return broken(straight.error());
        if (!readThrough(straight, again.shares[0], visit))
            return {};
        if (straight.error() != 0)
            return broken(straight.error());
        again.end.read = true;
        return again;
    }
    result.end.read = true;
    return result;
}

} // namespace sorvanta

#endif
