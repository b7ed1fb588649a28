// The settings and listing files on disk, by the native bytes of their paths
// (as the folder reader takes them). A write replaces the file whole or
// leaves it as it was, and says honestly which; a path that is not a regular
// file (a device node such as /dev/null, a FIFO, a socket, a folder) is never
// opened blocking, read, written or replaced.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace sorvanta {

// Writes `bytes` to a temporary file beside the target (the target's real
// folder when the path is a symbolic link: one that belongs to this
// process's user or to the target's owner; another user's link is refused
// as a denied write is), checks every write, flushes it to
// the disk and renames it over the target. When no temporary file can be made
// there (a read-only folder) an existing regular file is overwritten in place
// instead, after its room has been reserved. False on any failure; the earlier
// file is then whole, except where an in-place write itself fails midway.
bool writeFileSafely(const std::string& nativePath, std::string_view bytes);

// The same write, saying why it failed: the system's reason ("No space left
// on device", "File name too long"), or FileStoreError::NotARegularFile for
// a device, FIFO or socket in the file's place. Empty on success.
std::error_code writeFileOrWhy(const std::string& nativePath, std::string_view bytes);

enum class FileStoreError { NotARegularFile = 1 };
const std::error_category& fileStoreCategory();

// At most `limit` bytes of a regular file; nothing when the path is anything
// else or cannot be read.
std::optional<std::string> readRegularFile(const std::string& nativePath, std::size_t limit);

// Removes the temporary files that writeFileSafely leaves beside `nativePath`
// when the program is killed between making and renaming one.
void removeLeftoverTemporaries(const std::string& nativePath);

} // namespace sorvanta
