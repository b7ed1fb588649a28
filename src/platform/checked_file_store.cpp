/*
 * Answers what a path is and hands reads and writes to the file functions of the platform layer.
 * Calls that go through callWithin run on their own thread and give up after kRemoteCallBound; the
 * others block the caller for as long as the system takes. The bounded calls capture copies, since
 * an abandoned thread can outlive the caller's strings.
 */
#include "platform/checked_file_store.h"

#include "platform/bounded_call.h"
#include "platform/file_store.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace sorvanta {

namespace {

// Any failure to query the path counts as Gone, a denied one included. What exists and is not a
// folder counts as File, so on POSIX a device or a pipe does too.
PathKind kindOf(const std::string& nativePath)
{
#ifdef _WIN32
    // Native paths are the UTF-8 of the wide path.
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, nativePath.data(), static_cast<int>(nativePath.size()), nullptr, 0);
    // The length is passed without a terminator, so n counts only the text; the wstring supplies
    // the closing null that GetFileAttributesW needs.
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, nativePath.data(), static_cast<int>(nativePath.size()), wide.data(), n);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return PathKind::Gone;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::Folder : PathKind::File;
#else
    struct stat st;
    if (::stat(nativePath.c_str(), &st) != 0)
        return PathKind::Gone;
    return S_ISDIR(st.st_mode) ? PathKind::Folder : PathKind::File;
#endif
}

#ifndef _WIN32
// Stricter than kindOf: a pipe or a device is refused. stat follows links, so a link to a regular
// file is accepted.
bool isRegularFile(const std::string& nativePath)
{
    struct stat st;
    return ::stat(nativePath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
#endif

} // namespace

std::optional<PathKind> CheckedFileStore::boundedKindOf(const std::string& nativePath) const
{
    // An empty result means no answer in time, which callers can tell apart from Gone.
    return callWithin(kRemoteCallBound, [nativePath] { return kindOf(nativePath); });
}

bool CheckedFileStore::isFile(const std::string& nativePath) const
{
#ifdef _WIN32
    return kindOf(nativePath) == PathKind::File;
#else
    // The settings folder may be on a mount that does not answer.
    return callWithin(kRemoteCallBound, [nativePath] { return isRegularFile(nativePath); }).value_or(false);
#endif
}

std::optional<std::string> CheckedFileStore::readStart(const std::string& nativePath, std::size_t limit) const
{
    return readRegularFile(nativePath, limit);
}

std::error_code CheckedFileStore::write(const std::string& nativePath, std::string_view bytes) const
{
    // Runs on the caller's thread with no time limit, unlike boundedWrite.
    return writeFileOrWhy(nativePath, bytes);
}

std::error_code CheckedFileStore::boundedWrite(const std::string& nativePath, std::string_view bytes) const
{
    // A write on a mount that went away fails; the thread left on it owns
    // its copy of the bytes.
    return callWithin(kRemoteCallBound,
                      [nativePath, text = std::string(bytes)] { return writeFileOrWhy(nativePath, text); })
        .value_or(std::make_error_code(std::errc::timed_out));
}

void CheckedFileStore::removeLeftovers(const std::string& nativePath) const
{
    removeLeftoverTemporaries(nativePath);
}

} // namespace sorvanta
