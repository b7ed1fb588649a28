#include "platform/tree_directory_reader.h"

#include "platform/folder_search.h"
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

void add(TreeFolderRead& read, std::string_view name, TreeEntryKind kind, bool link, bool hidden)
{
    const auto offset = static_cast<std::uint32_t>(read.names.size());
    read.names += name;
    read.entries.push_back({offset, static_cast<std::uint32_t>(name.size()), kind, link, hidden});
}

} // namespace

#ifndef _WIN32

namespace {

TreeEntryKind kindOf(mode_t mode)
{
    return S_ISDIR(mode) ? TreeEntryKind::Folder
                         : (S_ISREG(mode) ? TreeEntryKind::File : TreeEntryKind::Other);
}

struct Kind {
    TreeEntryKind kind;
    bool link;
};

Kind kindOf(int dirFd, const dirent* entry)
{
    switch (entry->d_type) {
    case DT_DIR:
        return {TreeEntryKind::Folder, false};
    case DT_REG:
        return {TreeEntryKind::File, false};
    case DT_LNK:
    case DT_UNKNOWN: {
        struct stat st;
        bool link = entry->d_type == DT_LNK;
        if (!link) {
            if (fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                return {TreeEntryKind::Other, false};
            link = S_ISLNK(st.st_mode);
            if (!link)
                return {kindOf(st.st_mode), false};
        }
        // A link is what it leads to; one that leads nowhere is no entry.
        if (fstatat(dirFd, entry->d_name, &st, 0) != 0)
            return {TreeEntryKind::Other, true};
        return {kindOf(st.st_mode), true};
    }
    default:
        return {TreeEntryKind::Other, false};
    }
}

} // namespace

TreeFolderRead readTreeFolderEntries(std::string_view nativeFolder, ReadProgress* progress)
{
    TreeFolderRead result;
    ReadCounter counter(progress);
    const FolderSearchEnd end = searchFolder(std::string(nativeFolder), [&](const dirent& entry, int fd) {
        if (!counter.next())
            return false;
        const char* name = entry.d_name;
        if (!(name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))) {
            const Kind kind = kindOf(fd, &entry);
            add(result, name, kind.kind, kind.link, name[0] == '.');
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

std::error_code lastError()
{
    return std::error_code(static_cast<int>(GetLastError()), std::system_category());
}

// A symbolic link or a junction: a reparse point that names another place.
bool isLink(const WIN32_FIND_DATAW& found)
{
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
    const std::error_code reason = known ? std::error_code() : lastError();
    CloseHandle(handle);
    if (!known)
        return {std::nullopt, reason};
    return {FolderIdentity{info.dwVolumeSerialNumber,
                           (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow},
            {}};
}

#endif

} // namespace sorvanta
