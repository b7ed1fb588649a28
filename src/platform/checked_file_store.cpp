#include "platform/checked_file_store.h"

#include "platform/bounded_call.h"
#include "platform/file_store.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace sorvanta {

bool CheckedFileStore::isFile(const std::string& nativePath) const
{
#ifdef _WIN32
    // Native paths are the UTF-8 of the wide path.
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, nativePath.data(), static_cast<int>(nativePath.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, nativePath.data(), static_cast<int>(nativePath.size()), wide.data(), n);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
#else
    // The settings folder may be on a mount that does not answer.
    return callWithin(kRemoteCallBound,
                      [nativePath] {
                          struct stat st;
                          return ::stat(nativePath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
                      })
        .value_or(false);
#endif
}

std::optional<std::string> CheckedFileStore::readStart(const std::string& nativePath, std::size_t limit) const
{
    return readRegularFile(nativePath, limit);
}

std::error_code CheckedFileStore::write(const std::string& nativePath, std::string_view bytes) const
{
    return writeFileOrWhy(nativePath, bytes);
}

void CheckedFileStore::removeLeftovers(const std::string& nativePath) const
{
    removeLeftoverTemporaries(nativePath);
}

} // namespace sorvanta
