// The tree reader of the walk down sub-folders: readdir with d_type (a stat
// only for a link or a file system that gives no type) and stat's device
// and inode on POSIX; the wide Win32 calls with the hidden and reparse-point
// attributes, and the volume serial and file ID, on Windows.
#pragma once

#include "core/tree_reader.h"

namespace sorvanta {

TreeFolderRead readTreeFolderEntries(std::string_view nativeFolder, ReadProgress* progress);
IdentityRead folderIdentityOf(std::string_view nativeFolder);

class TreeDirectoryReader : public TreeReader {
public:
    TreeFolderRead readTreeFolder(std::string_view nativeFolder, ReadProgress* progress) const override
    {
        return readTreeFolderEntries(nativeFolder, progress);
    }
    IdentityRead folderIdentity(std::string_view nativeFolder) const override
    {
        return folderIdentityOf(nativeFolder);
    }
};

} // namespace sorvanta
