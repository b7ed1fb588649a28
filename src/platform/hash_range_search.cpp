#include "platform/hash_range_search.h"

#ifdef __linux__

#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include <algorithm>
#include <cerrno>

namespace sorvanta {

bool EntryBatches::read()
{
    const ssize_t n = getdents64(fd_, buffer_.get(), capacity_);
    if (n < 0) {
        error_ = errno;
        filled_ = 0;
        return false;
    }
    filled_ = static_cast<std::size_t>(n);
    return n > 0;
}

bool EntryBatches::seek(std::uint64_t position)
{
    filled_ = 0;
    if (lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0) {
        error_ = errno;
        return false;
    }
    return true;
}

namespace {

// ext4 gives a 64-bit reader positions of the hash order up to this one,
// which stands for the end.
constexpr std::uint64_t kHashEnd = 0x7fffffffffffffffULL;
// Ranges of fewer entries than this are not worth a thread of their own.
constexpr std::uint64_t kEntriesPerRange = 16384;
constexpr unsigned kMostRanges = 8;

} // namespace

bool stillHashOrdered(int fd)
{
    int flags = 0;
    return ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_INDEX_FL) != 0;
}

std::optional<HashRanges> planHashRanges(int fd, std::uint64_t next, std::size_t seen, bool ascending)
{
    // Only a 64-bit reader gets positions spread over the whole hash order.
    if constexpr (sizeof(off_t) < 8 || sizeof(void*) < 8)
        return std::nullopt;
    if (!ascending || next == 0 || next >= kHashEnd || seen == 0)
        return std::nullopt;
    struct statfs system;
    if (fstatfs(fd, &system) != 0 || system.f_type != EXT4_SUPER_MAGIC || !stillHashOrdered(fd))
        return std::nullopt;
    // A folder read straight through has positions within its own size; the
    // hash order's are spread far beyond it.
    struct stat folder;
    if (fstat(fd, &folder) != 0 || next <= static_cast<std::uint64_t>(folder.st_size))
        return std::nullopt;

    // The hash spreads the entries evenly, so the share of the order read so
    // far tells how many are left.
    const long double left = static_cast<long double>(seen) * (kHashEnd - next) / next;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const auto count = static_cast<unsigned>(std::min<long double>(
        {left / kEntriesPerRange, static_cast<long double>(std::min(cores, kMostRanges))}));
    if (count < 2)
        return std::nullopt;

    HashRanges ranges;
    for (unsigned i = 0; i < count; ++i)
        ranges.starts.push_back(
            next + static_cast<std::uint64_t>(static_cast<long double>(kHashEnd - next) * i / count));
    for (unsigned i = 1; i < count; ++i) {
        // The same folder, not whatever now has its name.
        FolderFd again(openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (again.get() < 0)
            return std::nullopt;
        ranges.fds.push_back(std::move(again));
    }
    return ranges;
}

} // namespace sorvanta

#endif
