// One folder's entries, as both folder readers take them: through readdir,
// or FindFirstFileW with an empty drive root read as empty; and the folder's
// end told apart from a read the system broke off.
#pragma once

#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <dirent.h>
#endif

namespace sorvanta {

// How a search ended: the whole folder seen, stopped by its visitor (read
// false, no error), or broken off by the system.
struct FolderSearchEnd {
    bool read = false;
    std::error_code error;
};

#ifndef _WIN32

// visit(entry, folderFd) for every entry of `folder`, . and .. too, while it
// returns true.
template <typename Visit> FolderSearchEnd searchFolder(const std::string& folder, Visit visit)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return {false, std::error_code(errno, std::generic_category())};
    const int fd = dirfd(dir);
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir);
        if (!entry) {
            // readdir's null is the end only while errno stays 0; otherwise
            // the read broke off (EIO, ENOTCONN).
            const int error = errno;
            closedir(dir);
            if (error != 0)
                return {false, std::error_code(error, std::generic_category())};
            return {true, {}};
        }
        if (!visit(*entry, fd)) {
            closedir(dir);
            return {};
        }
    }
}

#else

inline bool isDotEntry(const wchar_t* name)
{
    return name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0));
}

// visit(found) for every entry of `folder`, . and .. too, while it returns
// true.
template <typename Visit> FolderSearchEnd searchFolder(std::wstring folder, Visit visit)
{
    if (!folder.empty() && folder.back() != L'\\')
        folder += L'\\';
    folder += L'*';
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(folder.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) // an empty drive root lists nothing
            return {true, {}};
        return {false, std::error_code(static_cast<int>(error), std::system_category())};
    }
    do {
        if (!visit(found)) {
            FindClose(search);
            return {};
        }
    } while (FindNextFileW(search, &found));
    // The end of the folder is ERROR_NO_MORE_FILES; anything else broke the
    // read off (a network share that went away).
    const DWORD error = GetLastError();
    FindClose(search);
    if (error != ERROR_NO_MORE_FILES)
        return {false, std::error_code(static_cast<int>(error), std::system_category())};
    return {true, {}};
}

#endif

} // namespace sorvanta
