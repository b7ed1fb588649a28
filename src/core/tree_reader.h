// What a walk down sub-folders needs of the file system beyond a flat read:
// every entry with its kind, whether it is a link (a junction on Windows)
// and whether the system calls it hidden, and a folder's identity, so that
// no folder is entered twice and another file system is told apart.
#pragma once

#include "core/folder_reader.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace sorvanta {

// Device and inode on POSIX, volume serial and file ID on Windows.
struct FolderIdentity {
    std::uint64_t volume = 0;
    std::uint64_t node = 0;
    auto operator<=>(const FolderIdentity&) const = default;
};

enum class TreeEntryKind : std::uint8_t { Folder, File, Other };

struct TreeEntry {
    std::uint32_t offset = 0; // of the native name in TreeFolderRead::names
    std::uint32_t length = 0;
    TreeEntryKind kind = TreeEntryKind::Other; // a link's is its target's
    bool link = false;
    bool hidden = false; // a dot name on POSIX, the hidden attribute on Windows
};

// One folder's entries, their names in one buffer: a million entries cost
// two allocations. Part of a folder is never taken for the whole of it.
struct TreeFolderRead {
    bool read = false;
    std::string names;
    std::vector<TreeEntry> entries;
    std::error_code reason; // why it was not read, when the system said

    std::string_view nameOf(const TreeEntry& entry) const
    {
        return {names.data() + entry.offset, entry.length};
    }
};

struct IdentityRead {
    std::optional<FolderIdentity> identity;
    std::error_code reason;
};

class TreeReader {
public:
    virtual ~TreeReader() = default;
    // Every entry of the folder but . and .., hidden ones included. The
    // entries seen are added to `progress`, and its cancel is honoured.
    // Called from several threads at once: sibling folders are read ahead.
    virtual TreeFolderRead readTreeFolder(std::string_view nativeFolder, ReadProgress* progress) const = 0;
    // The folder's identity, a link followed to its target.
    virtual IdentityRead folderIdentity(std::string_view nativeFolder) const = 0;
};

} // namespace sorvanta
