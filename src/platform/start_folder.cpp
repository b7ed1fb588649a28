/*
 * Tries the process's current folder, then the user's home folder, and returns the first that
 * proves to be an existing folder, with a fixed root as the last resort. Both builds take the same
 * steps; the Windows one turns its wide paths into UTF-8 at the end.
 */
#include "platform/start_folder.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#else
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sorvanta {

#ifndef _WIN32

namespace {

// The leading slash is required because Linux can report a current folder outside the process's
// root with "(unreachable)" in front.
bool isFolder(const std::string& path)
{
    struct stat st;
    return !path.empty() && path[0] == '/' && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

std::string startFolder()
{
    // With a null buffer getcwd allocates the text itself, so it is copied and then freed here.
    if (char* current = ::getcwd(nullptr, 0)) {
        std::string path(current);
        std::free(current);
        if (isFolder(path))
            return path;
    }
    if (const char* home = std::getenv("HOME"); home && isFolder(home))
        return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir && isFolder(user->pw_dir))
        return user->pw_dir;
    return "/";
}

#else

namespace {

std::string narrow(const wchar_t* wide)
{
    // The length -1 makes the count include the ending null: "C:\" gives 4, empty text 1 and a
    // failure 0.
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1)
        return {};
    std::string bytes(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, bytes.data(), n, nullptr, nullptr);
    bytes.pop_back();
    return bytes;
}

bool isFolder(const wchar_t* path)
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

std::string startFolder()
{
    const DWORD length = GetCurrentDirectoryW(0, nullptr);
    if (length > 0) {
        std::wstring current(length, L'\0');
        // The first call's length counts the ending null and this one's does not. They disagree
        // when the folder changed to one of another length in between, and the profile folder is
        // tried instead.
        if (GetCurrentDirectoryW(length, current.data()) == length - 1 && isFolder(current.c_str()))
            return narrow(current.c_str());
    }
    if (const wchar_t* profile = _wgetenv(L"USERPROFILE"); profile && isFolder(profile))
        return narrow(profile);
    return "C:\\";
}

#endif

} // namespace sorvanta
