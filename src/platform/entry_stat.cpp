/*
 * Looks up one entry's size and last write time in the file system and pairs the time with the
 * local UTC offset in force at that moment. Both platforms reduce the time to whole seconds since
 * 1970 before asking for the offset. A failed lookup returns the facts as default-constructed.
 */
#include "platform/entry_stat.h"

#include "core/path_functions.h"

#include <ctime>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace sorvanta {

namespace {

#ifdef _WIN32
std::wstring widen(const std::string& utf8)
{
    // With no buffer the first call only measures; the explicit length leaves out a terminator.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}
#endif

} // namespace

std::int32_t localUtcOffset(std::int64_t secondsSinceEpoch)
{
    const auto t = static_cast<std::time_t>(secondsSinceEpoch);
#ifdef _WIN32
    std::tm local{};
    if (localtime_s(&local, &t) != 0)
        return 0;
    // _mkgmtime reads the local fields as if they were UTC, so a zone nine hours ahead gives
    // 32400.
    return static_cast<std::int32_t>(_mkgmtime(&local) - t);
#else
    std::tm local{};
    if (!localtime_r(&t, &local))
        return 0;
    return static_cast<std::int32_t>(local.tm_gmtoff);
#endif
}

EntryFacts FileSystemFacts::factsOf(std::string_view nativeFolder, std::string_view nativeName) const
{
    EntryFacts facts;
#ifdef _WIN32
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(widen(joinPath(nativeFolder, nativeName, '\\')).c_str(), GetFileExInfoStandard,
                              &data))
        return facts;
    facts.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    // 100 ns ticks since 1601.
    const std::uint64_t ticks = (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                                data.ftLastWriteTime.dwLowDateTime;
    // Ticks become whole seconds, then move from 1601 to 1970: 116444736000000000 ticks give 0.
    const auto seconds = static_cast<std::int64_t>(ticks / 10000000) - 11644473600LL;
#else
    struct stat st;
    if (lstat(joinPath(nativeFolder, nativeName, '/').c_str(), &st) != 0)
        return facts;
    facts.size = static_cast<std::uint64_t>(st.st_size);
    const auto seconds = static_cast<std::int64_t>(st.st_mtime);
#endif
    facts.modified = EntryTime{seconds, localUtcOffset(seconds)};
    return facts;
}

} // namespace sorvanta
