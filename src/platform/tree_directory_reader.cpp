/*
 * Lists one folder for the tree walk and reads the identity that tells folders apart. The names
 * lie end to end in one string, and each entry points into it by offset and size. A search calls
 * back for the entries it finds, the callback asks the ReadCounter whether to go on and then adds
 * the entry, and the result is marked as read once the search reports success. On Linux the
 * entries arrive in several shares that are joined afterwards; the other builds fill one result
 * directly.
 */
#include "platform/tree_directory_reader.h"

#include "platform/folder_search.h"
#include "platform/hash_range_search.h"
#include "platform/read_counter.h"

#include <cerrno>
#include <string>

#ifdef _WIN32
#include "core/utf.h"

#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace sorvanta {

namespace {

// The offset must be taken before the name is appended: with "src" already in names, "a.txt" gets
// offset 3 and size 5. No separator is stored, so the size is the only thing that ends a name.
void add(TreeFolderRead& read, std::string_view name, TreeEntryKind kind, bool link, bool hidden)
{
    const auto offset = static_cast<std::uint32_t>(read.names.size());
    read.names += name;
    read.entries.push_back({offset, static_cast<std::uint32_t>(name.size()), kind, link, hidden});
}

} // namespace

#ifndef _WIN32

namespace {

// Devices, sockets and pipes are neither folder nor regular file and become Other.
TreeEntryKind kindOf(mode_t mode)
{
    return S_ISDIR(mode) ? TreeEntryKind::Folder
                         : (S_ISREG(mode) ? TreeEntryKind::File : TreeEntryKind::Other);
}

struct Kind {
    TreeEntryKind kind;
    bool link;
};

// Works out the kind from the type the folder listing gave, where that is enough. DT_LNK needs one
// stat to learn what the link leads to; DT_UNKNOWN needs one for the entry itself and a second if
// that turns out to be a link. Names are looked up relative to dirFd, so the open folder is used
// even if its path is renamed meanwhile.
Kind kindOf(int dirFd, unsigned char type, const char* name)
{
    switch (type) {
    case DT_DIR:
        return {TreeEntryKind::Folder, false};
    case DT_REG:
        return {TreeEntryKind::File, false};
    case DT_LNK:
    case DT_UNKNOWN: {
        struct stat st;
        bool link = type == DT_LNK;
        if (!link) {
            // The entry may have been deleted since it was listed; it is then kept as Other rather
            // than failing the whole read.
            if (fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                return {TreeEntryKind::Other, false};
            link = S_ISLNK(st.st_mode);
            if (!link)
                return {kindOf(st.st_mode), false};
        }
        // A link is what it leads to; one that leads nowhere is no entry.
        if (fstatat(dirFd, name, &st, 0) != 0)
            return {TreeEntryKind::Other, true};
        return {kindOf(st.st_mode), true};
    }
    default:
        return {TreeEntryKind::Other, false};
    }
}

// Takes one entry; false when the read is to stop.
bool take(TreeFolderRead& read, ReadCounter& counter, int fd, unsigned char type, const char* name)
{
    // Comes before the test for dot entries, so a "." or ".." that arrives here is counted too.
    if (!counter.next())
        return false;
    // Skips exactly "." and ".."; names such as ".git" or "..a" are kept and marked hidden.
    if (!(name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))) {
        const Kind kind = kindOf(fd, type, name);
        add(read, name, kind.kind, kind.link, name[0] == '.');
    }
    return true;
}

} // namespace

#ifdef __linux__

namespace {

// What one share of the search gathers. Each has its own names, entries and counter, so adding an
// entry touches no other share's lists.
struct TreeShare {
    TreeFolderRead read;
    ReadCounter counter;
};

// The shares one after another, in the folder's order.
TreeFolderRead joined(std::vector<TreeShare>& shares)
{
    // A single share already has the right offsets and is moved out without copying its names.
    if (shares.size() == 1)
        return std::move(shares[0].read);
    TreeFolderRead all;
    std::size_t bytes = 0, entries = 0;
    for (const TreeShare& share : shares) {
        bytes += share.read.names.size();
        entries += share.read.entries.size();
    }
    all.names.reserve(bytes);
    all.entries.reserve(entries);
    for (const TreeShare& share : shares) {
        // A share's offsets count from the start of its own names. If the shares before it hold 10
        // bytes, its entry at offset 3 must point to 13.
        const auto shift = static_cast<std::uint32_t>(all.names.size());
        all.names += share.read.names;
        for (TreeEntry entry : share.read.entries) {
            entry.offset += shift;
            all.entries.push_back(entry);
        }
    }
    return all;
}

} // namespace

TreeFolderRead readTreeFolderEntries(std::string_view nativeFolder, ReadProgress* progress)
{
    auto search = searchFolderInShares(
        std::string(nativeFolder),
        [progress] {
            return TreeShare{{}, ReadCounter(progress)};
        },
        [](TreeShare& share, const RawEntry& entry, int fd) {
            // take reads the name as a C string, so the bytes behind entry.name must end with a
            // null.
            return take(share.read, share.counter, fd, entry.type, entry.name.data());
        });
    // A failed search drops what was gathered and returns the error alone, so a partial list is
    // not mistaken for the folder.
    if (!search.end.read)
        return {false, {}, {}, search.end.error};
    TreeFolderRead result = joined(search.shares);
    // Set after joining, since joined builds a new result from names and entries only.
    result.read = true;
    return result;
}

#else

TreeFolderRead readTreeFolderEntries(std::string_view nativeFolder, ReadProgress* progress)
{
    TreeFolderRead result;
    ReadCounter counter(progress);
    const FolderSearchEnd end = searchFolder(std::string(nativeFolder), [&](const dirent& entry, int fd) {
        return take(result, counter, fd, entry.d_type, entry.d_name);
    });
    if (!end.read)
        return {false, {}, {}, end.error};
    result.read = true;
    return result;
}

#endif

// stat follows links, so a link and the folder it leads to have the same identity. The inode
// number is unique only within its device, which is why both are kept.
IdentityRead folderIdentityOf(std::string_view nativeFolder)
{
    struct stat st;
    if (stat(std::string(nativeFolder).c_str(), &st) != 0)
        return {std::nullopt, std::error_code(errno, std::generic_category())};
    return {FolderIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)}, {}};
}

#else

namespace {

std::wstring wide(std::string_view utf8)
{
    const std::u16string text = utf8ToUtf16(utf8);
    return std::wstring(text.begin(), text.end());
}

// Must be called straight after the failed call, before another Windows call can replace the
// error.
std::error_code lastError()
{
    return std::error_code(static_cast<int>(GetLastError()), std::system_category());
}

// A symbolic link or a junction: a reparse point that names another place.
bool isLink(const WIN32_FIND_DATAW& found)
{
    // dwReserved0 holds the reparse tag only when the attribute is set, so the attribute is tested
    // first. Reparse points with other tags count as ordinary entries.
    return (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
           (found.dwReserved0 == IO_REPARSE_TAG_SYMLINK || found.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT);
}

} // namespace

TreeFolderRead readTreeFolderEntries(std::string_view nativeFolder, ReadProgress* progress)
{
    TreeFolderRead result;
    ReadCounter counter(progress);
    const FolderSearchEnd end = searchFolder(wide(nativeFolder), [&](const WIN32_FIND_DATAW& found) {
        if (!counter.next())
            return false;
        const wchar_t* name = found.cFileName;
        if (!isDotEntry(name)) {
            // The attributes are those of the entry itself, so a link keeps its kind even when its
            // target is gone. Other is not used here.
            const TreeEntryKind kind = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                                           ? TreeEntryKind::Folder
                                           : TreeEntryKind::File;
            const std::u16string text(name, name + wcslen(name));
            add(result, utf16ToUtf8(text), kind, isLink(found),
                (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0);
        }
        return true;
    });
    if (!end.read)
        return {false, {}, {}, end.error};
    result.read = true;
    return result;
}

IdentityRead folderIdentityOf(std::string_view nativeFolder)
{
    // Backup semantics open a folder; a link or junction is followed.
    const HANDLE handle = CreateFileW(wide(nativeFolder).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {std::nullopt, lastError()};
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = GetFileInformationByHandle(handle, &info);
    // Read before CloseHandle, which could change the last error.
    const std::error_code reason = known ? std::error_code() : lastError();
    CloseHandle(handle);
    if (!known)
        return {std::nullopt, reason};
    // The high half is widened before the shift, or its bits would be lost: high 1 and low 2 give
    // 0x100000002.
    return {FolderIdentity{info.dwVolumeSerialNumber,
                           (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow},
            {}};
}

#endif

} // namespace sorvanta
